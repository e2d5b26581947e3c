#pragma once
// 自定义凭证格式设置: the print format of the financial voucher. On the left
// the property grids of lines, texts and data fields and the page-size
// frame, on a five-tab strip; on the right the page at its size in mm with
// its elements. The grids and the page are two views of one element list per
// kind; 保存格式 writes the page size and every element, then reads all again.

#include "platform/record_grid.h"
#include "shell/settings_form.h"
#include "ui_voucher_format_window.h"
#include "vouchers/page_element_rules.h"
#include "vouchers/voucher_format_records.h"

#include <QString>

#include <memory>
#include <optional>

class QMdiSubWindow;

namespace vouchers {

class frm自定义凭证格式 : public shell::SettingsForm, public Ui::VoucherFormatForm {
public:
    enum LineCol { LineNo, LineX1, LineY1, LineX2, LineY2, LineW, LineId };
    enum TextCol { TextNo, TextContent, TextL, TextT, TextFont, TextSize, TextBold, TextId };
    enum FieldCol { FieldNo, FieldContent, FieldL, FieldT, FieldW, FieldRows, FieldFont, FieldSize, FieldBold, FieldId };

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

    void Form_Activate();
    void Command10_Click(); // 确定: the page size
    void Command13_Click(); // 保存格式
    void Command14_Click(); // 退出
    void Check1_Click();
    void TabStrip1_Click();

    PageElements& elements() { return m_elements; }
    PageView* page() const { return Picture3; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void 刷新格式();
    void loadElements();
    void saveElements();
    void raisePanel(int tab);
    void layOut();

    PageElements m_elements;
    std::unique_ptr<platform::RecordGrid<LineElement>> m_lines;
    std::unique_ptr<platform::RecordGrid<TextElement>> m_texts;
    std::unique_ptr<platform::RecordGrid<FieldElement>> m_fields;
    // The format row as last read or written: what a write of the page size
    // expects to find.
    std::optional<VoucherFormat> m_format;
    QMdiSubWindow* m_hookedFrame = nullptr;
    QMdiSubWindow* m_lastActive = nullptr;
};

} // namespace vouchers
