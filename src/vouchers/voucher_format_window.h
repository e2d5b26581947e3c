#pragma once
// 自定义凭证格式设置: the print format of the financial voucher. On the left
// the property grids of lines, texts and data fields and the page-size
// frame, on a five-tab strip; on the right the page at its size in mm with
// its elements. The grids and the page are two views of one element list per
// kind; 保存格式 writes the page size and every element, then reads all again.

#include "platform/record_grid.h"
#include "shell/settings_form.h"
#include "shell/window_boxes.h"
#include "ui_voucher_format_window.h"
#include "vouchers/designer_act_rules.h"
#include "vouchers/page_element_rules.h"
#include "vouchers/voucher_format_records.h"

#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class QLineEdit;
class QListWidget;

namespace vouchers {

class frm自定义凭证格式 : public shell::SettingsForm, public Ui::VoucherFormatForm {
public:
    using enum LineCol;
    using enum TextCol;
    using enum FieldCol;

    explicit frm自定义凭证格式(QWidget* parent = nullptr);
    ~frm自定义凭证格式() override;
    static QString windowName() { return QStringLiteral("frm自定义凭证格式"); }

    void onLoad() override;

    // The format row as the window keeps it.
    double PageHeight = 0;
    double PageWidth = 0;
    QString FormatCode;
    qint64 FormatId = 0;

    void 纸张尺寸调整();
    void 清除格式();
    void 图片列表();

    void Command10_Click(); // 确定: the page size
    void Command13_Click(); // 保存格式
    void Command14_Click(); // 退出
    void Check1_Click();
    void TabStrip1_Click();

    // Selecting: a grid click marks its row's element and floats its editor.
    void MSFlexGrid1_Click();
    void MSFlexGrid2_Click();
    void MSFlexGrid3_Click();
    void Picture4_Click(); // the empty page: no marks, no editors
    // Adding and deleting.
    void Command1_Click(); // 画线
    void Command2_Click(); // 删除线
    void Command3_Click(); // 添加 (文字)
    void Command4_Click(); // 删除 (文字)
    void Command5_Click(); // 添加 (凭证内容)
    void Command6_Click(); // 删除 (凭证内容)
    // Dragging: label offsets in twips from the label's corner, handle
    // offsets in mm from the handle's corner; index from 1 (a handle's 0 or 1).
    void Label2_MouseDown(int index, double x, double y);
    void Label2_MouseMove(int index, double x, double y);
    void Label2_MouseUp(int index);
    void Label4_MouseDown(int index, double x, double y);
    void Label4_MouseMove(int index, double x, double y);
    void Label4_MouseUp(int index);
    void Picture5_MouseDown(int index, double x, double y);
    void Picture5_MouseMove(int index, double x, double y);
    void Picture5_MouseUp(int index);
    // The in-place editor of a text (Text7), opened by a double click.
    void Label2_DblClick(int index);
    void Text7_Change();
    void Text7_KeyPress(int key);
    QLineEdit* Text7 = nullptr;
    // Field names and fonts.
    void Command15_Click(); // font of the current text
    void Command16_Click(); // font or name of the current field
    void List1_Click();

    bool Dragging = false;
    double DragOffsetX = 0;
    double DragOffsetY = 0;

    QListWidget* List1 = nullptr;

    PageElements& elements() { return m_elements; }
    PageView* page() const { return Picture3; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The page's 高 and 宽 as the number rule takes them (as QSizeF width,
    // height); nullopt after saying which box is refused, the focus in it.
    std::optional<QSizeF> pageSizeTyped();

    void 刷新格式();
    void loadElements();
    // After another user's change: the format row read again (the page size,
    // the ID), the elements' edits kept.
    void readStoredFormat();
    void readFormatAgain();
    void keepFormat(const VoucherFormat& f);
    // After another user's change to an element: the stale box naming it,
    // then that element read again (gone when its row is).
    void staleElement(ElementKind kind, int index);
    void placeText7();
    void raisePanel(int tab);
    void layOut();
    void setUpEditors();
    bool enterCell(ElementKind kind, int row, int col);
    template <class E>
    void dragLabel(platform::RecordList<E>& list, int index, double x, double y);
    // The handles on the chosen line's ends.
    void placeHandles();
    void closeEditors();
    template <class E>
    static void showCurrentCellInEditor(const platform::RecordGrid<E>& records);
    void editorKeys(platform::FlexGrid* grid);
    void font(bool field);

    // Notices with the information icon and the program title; a failure
    // shows its description alone.
    shell::WindowBoxes m_boxes = shell::WindowBoxes::informing();
    PageElements m_elements;
    std::unique_ptr<platform::RecordGrid<LineElement>> m_lines;
    std::unique_ptr<platform::RecordGrid<TextElement>> m_texts;
    std::unique_ptr<platform::RecordGrid<FieldElement>> m_fields;
    // The format row as last read or written: what a write of the page size
    // expects to find.
    std::optional<VoucherFormat> m_format;
    // The element chosen of each kind, by its key: the marks, the handles,
    // the deletes, the font and name buttons and Text7 follow it.
    ChosenElements m_chosen{m_elements};
    // The chosen element's row (from 1); where none is (gone after another
    // user's delete), the grid's current row or the first. 0 when the kind
    // has no element.
    int chosenRow(ElementKind kind) const;
};

} // namespace vouchers
