#pragma once
// 票据类型设置: the bill types in a grid (ordered by code when opened, then
// following each change row by row) and an editor below it.

#include "charges/bill_type_records.h"
#include "platform/record_grid.h"
#include "shell/editor_controller.h"
#include "shell/input_rules.h"
#include "shell/settings_form.h"
#include "ui_bill_type_window.h"

#include <QString>

#include <optional>

namespace charges {

class frm票据类型设置 : public shell::SettingsForm, public Ui::BillTypeForm {
public:
    // Browse: the editor shows a type, 确定 updates it ("新增"); Add: 确定
    // inserts ("取消新增").
    using Mode = shell::EditMode;
    enum Col { ColNo, ColCode, ColName, ColFixed, ColFace, ColCopies, ColMax, ColKind, ColPurpose, ColLines,
               ColNoNumbers, ColId };

    explicit frm票据类型设置(QWidget* parent = nullptr);
    static QString windowName() { return QStringLiteral("frm票据类型设置"); }

    void onLoad() override;
    void LoadBillTypeGrid();

    void MSFlexGrid1_Click();
    void Command1_Click(); // 新增 / 取消新增
    void Command2_Click(); // 确定
    void Command3_Click(); // 删除
    void Command4_Click(); // 退出
    void Check1_Click();
    void Text3_Change();

    Mode mode() const { return m_editor.mode(); }
    const std::optional<BillType>& loaded() const { return m_editor.shown(); }

private:
    void bindBoxes();

    platform::RecordGrid<BillType> m_grid;
    shell::BoxBindings<BillTypeEdit> m_boxes;
    shell::EditorController<BillType, BillTypeEdit> m_editor;
};

} // namespace charges
