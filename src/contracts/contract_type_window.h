#pragma once
// 合同类型设置: the contract types in a grid and the editor above it. The
// type shown opens its using departments and its countersign paths.

#include "contracts/contract_type_records.h"
#include "platform/record_grid.h"
#include "shell/box_bindings.h"
#include "shell/editor_controller.h"
#include "shell/hand_over.h"
#include "shell/settings_form.h"
#include "ui_contract_type_window.h"

#include <QPair>

#include <functional>
#include <optional>

namespace contracts {

// What 确定 writes, with the picked subject's name the list shows beside it.
struct TypeEdit : ContractTypeEdit {
    QString subjectName;
};

class frm合同类型设置 : public shell::SettingsForm, public Ui::ContractTypeForm {
public:
    // Browse: a stored type is shown, 确定 updates it ("新增"); Add: 确定
    // inserts ("取消新增").
    using Mode = shell::EditMode;
    enum Col { ColNo, ColCode, ColName, ColCategory, ColWord, ColSubject, ColCommon, ColId };

    explicit frm合同类型设置(QWidget* parent = nullptr);
    static QString windowName() { return QStringLiteral("frm合同类型设置"); }

    void onLoad() override;
    void MSFlexGrid1_Click();
    void Command2_Click();  // 新增 / 取消新增
    void Command1_Click();  // 确定
    void Command3_Click();  // 删除
    void Command4_Click();  // 关闭
    void Command5_Click();  // the subject picker
    void Check6_Click();
    void Command11_Click(); // 使用部门
    void Command6_Click();  // 设置覆盖范围及审批（会签）路径详细

    Mode mode() const { return m_editor.mode(); }
    const std::optional<ContractType>& shown() const { return m_editor.shown(); }
    // What each sub-window button hands over (window, the type's code and
    // the caption), or nothing while no stored type is shown (using
    // departments: none for a common type).
    std::optional<shell::HandOver> usingDepartmentsHandOver() const;
    std::optional<shell::HandOver> pathsHandOver() const;

private:
    void fillGrid();
    void readGrid();
    void startAdding();
    // Each box once: its member, its column and its checks.
    void bindBoxes();
    std::optional<ContractType> typeForSubWindows() const;

    platform::RecordGrid<ContractType> m_grid;
    shell::BoxBindings<TypeEdit> m_boxes;
    shell::EditorController<ContractType, TypeEdit> m_editor;
    // A new type was just saved: it is shown, but its flag box and the
    // sub-window buttons wait until a row is shown again.
    bool m_savedNew = false;
};

} // namespace contracts

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(contracts::TypeEdit, Q_RELOCATABLE_TYPE);
