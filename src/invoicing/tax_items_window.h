#pragma once
// 开票项目设置: every live charge item in one grid and, for the management
// office chosen, the office's tax-control items in the same rows, edited in
// their cells (the subjects picked from the subject panel) and saved in one
// batch. The link bar opens the panels over the grid, each following the
// office chosen: the apply panel, the directory panel with its folder
// picker, and the numbering panel.

#include "invoicing/tax_item_rules.h"
#include "invoicing/tax_items_apply_panel.h"
#include "invoicing/tax_items_directory_panel.h"
#include "invoicing/tax_items_folder_picker.h"
#include "invoicing/tax_items_numbering_panel.h"
#include "platform/record_grid.h"
#include "platform/record_list.h"
#include "shell/edited_rows.h"
#include "shell/panel.h"
#include "shell/settings_form.h"
#include "ui_tax_items_window.h"

#include <QLabel>
#include <QString>

namespace invoicing {

class frm开票项目设置 : public shell::SettingsForm, public Ui::TaxItemsForm {
public:
    using Row = shell::EditedRow<TaxItemLine>;
    enum Col { ColNo, ColItem, ColDisplay, ColSubject, ColTaxSubject, ColSkdh, ColSkxm, ColRate, ColId };

    explicit frm开票项目设置(QWidget* parent = nullptr);
    ~frm开票项目设置() override;
    static QString windowName() { return QStringLiteral("frm开票项目设置"); }

    void onLoad() override;

    void Form_Resize();
    void Combo1_Click();       // an office chosen: its items loaded
    void MSFlexGrid1_Click();  // the editor opened on the current cell
    void MSFlexGrid1_Scroll();
    void Command3_Click();     // the subject panel beside the cell, shown or hidden
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void Command11_Click();    // 确定: the subject picked into the cell
    void Command12_Click();    // 关闭
    void Image5_Click();
    void Command1_Click();     // 保存
    void Command2_Click();     // 退出
    void Command16_Click();    // 导出Excel: the grid as a new workbook
    // A link of the link bar: its panel opened below its frame, the grid
    // taking no clicks while it is open.
    void Label2_Click(int index);

    // The code of the office chosen; empty while none is.
    QString officeCode() const { return m_office.shown() ? m_office.shown()->code : QString(); }
    const Row* row(int gridRow) const { return m_grid.record(gridRow); }

    // Label2(0)..Label2(2), Shape1(0)..Shape1(2).
    QLabel* Label2[3] = {};
    QFrame* Shape1[3] = {};

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillOffices();
    void fillItems();
    // The editor over the cell, as a click opens it.
    void openEditor(int row, int col);
    // After Enter (or 确定) wrote the cell of `col`: on to the next column.
    void entered(int row, int col);
    void save();
    // The office's stored rows applied to every row, each row first back to
    // its charge item's own subjects.
    bool loadOffice(const OfficeEntry& office);
    // The office's name as the messages name it: its first word.
    QString officeName() const;
    // A panel of the link bar shut: the grid takes clicks again, whatever
    // else is still shown.
    void closeLinkPanel(QWidget* frame);
    void setLinkPressed(int index, bool pressed);
    // Text6 shows `text`, naming the subject `code` (none: empty).
    void offerSubject(const QString& code, const QString& name, const QString& text);
    // The folder picker below box i of the directory panel, shown or hidden.
    void placePicker(int box);

    platform::RecordGrid<Row> m_grid;
    shell::EditedRows<TaxItemLine> m_rows;
    // Every office of the office box, and the one chosen, which the panels follow.
    platform::RecordList<OfficeEntry> m_offices{[](const OfficeEntry& o) { return QVariant(o.code); }};
    shell::PanelContext<OfficeEntry> m_office;
    // The office's stored rows as read, the grid's and the rest (ended
    // items, older twins): what an apply checks is still stored.
    QList<TaxItemSetting> m_officeRows;
    // The cell the subject panel was opened for (its row's item code and its
    // column): 确定 writes there, and the panel goes when another cell
    // becomes current.
    QVariant m_subjectItem;
    int m_subjectCol = -1;
    // The subject last put into Text6 (the row's, or a node clicked), and
    // its name as the cell shows it.
    QString m_offeredCode;
    QString m_offeredName;
    bool m_filling = false; // the rows refilled for an office
};

} // namespace invoicing
