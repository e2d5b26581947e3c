#pragma once
// 预算调整科目类别设置: the adjustment subject categories an adjustment path
// names as its scope. The budget plan window opens it by name and fills its
// category list again once it has closed.

#include "budget/adjustment_records.h"
#include "platform/record_grid.h"
#include "shell/box_bindings.h"
#include "shell/editor_controller.h"
#include "shell/hand_over.h"
#include "shell/settings_form.h"
#include "ui_adjustment_category_window.h"

#include <QLineEdit>
#include <QString>

#include <array>

namespace budget {

class frm预算调整科目类别设置 : public shell::SettingsForm,
                              public Ui::AdjustmentCategoriesForm,
                              public shell::HandOverDialog {
public:
    // Browse ("新增"): 确定 writes the boxes into the category shown. Add
    // ("取消"): 确定 inserts a new category.
    using Mode = shell::EditMode;
    enum Col { ColNo, ColName, ColRemark, ColId };

    explicit frm预算调整科目类别设置(QWidget* parent = nullptr);
    static QString windowName() { return QStringLiteral("frm预算调整科目类别设置"); }

    // Nothing is handed over: the dialog lists every category.
    void handOver(const shell::HandOver&) override {}
    void onLoad() override;

    std::array<QLineEdit*, 2> Text1{};

    void MSFlexGrid1_Click();
    void Command1_Click(); // 新增 / 取消
    void Command2_Click(); // 确定
    void Command3_Click(); // 退出
    void Command4_Click(); // 删除

    Mode mode() const { return m_editor.mode(); }

private:
    void fill();

    platform::RecordGrid<AdjustmentCategory> m_grid;
    shell::BoxBindings<AdjustmentCategory> m_boxes;
    shell::EditorController<AdjustmentCategory> m_editor;
};

} // namespace budget
