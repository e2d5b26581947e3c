#pragma once
// 管理项目设置: the register of management offices. The live offices in a
// list, the office clicked in the boxes above it, 新增/保存/删除 on the office
// the boxes show, the property-information lock and the interface flag
// written at once by their boxes, the department picked from the tree, and
// the list handed to the grid export.

#include "offices/office_records.h"
#include "organisation/department_post_picker.h"
#include "platform/record_grid.h"
#include "shell/box_bindings.h"
#include "shell/editor_controller.h"
#include "shell/settings_form.h"
#include "ui_office_window.h"

#include <QString>

#include <optional>

namespace offices {

class frm管理处设置 : public shell::SettingsForm, public Ui::OfficeForm {
public:
    // Browse ("新增"): 保存 changes the office shown; Add ("取消"): 保存 adds one.
    using Mode = shell::EditMode;
    enum Col { ColNo, ColCode, ColName, ColAddress, ColDepartment, ColHead, ColPhone, ColRepairPhone, ColFax,
               ColContact1, ColContact2, ColId };
    static constexpr int kBoxes = 20;

    explicit frm管理处设置(QWidget* parent = nullptr);
    static QString windowName() { return QStringLiteral("frm管理处设置"); }

    void onLoad() override;
    void FillOfficeList();

    void Grid6_Click();
    void Command1_Click();    // 新增 / 取消
    void Command3D20_Click(); // 保存
    void Command3D22_Click(); // 删除
    void Check1_Click();      // 产业信息锁定, a user's click
    void Check2_Click();      // 允许接口调用, a user's click
    void Command5_Click();    // the department tree, shown or hidden
    void TreeView1_DblClick();
    void Command3D8_Click();  // 输出至Excel
    void Command2_Click();    // 退出

    Mode mode() const { return m_editor.mode(); }
    const std::optional<Office>& shown() const { return m_editor.shown(); }
    // Text9(0)..Text9(19); Text9(10) holds several lines.
    QString boxText(int index) const;
    void setBoxText(int index, const QString& text);

    // The boxes, as the design indexes them (Text9[10] is the multi-line Text9_10_).
    QLineEdit* Text9[kBoxes] = {};

private:
    // Each box once: its member, its column, how it is read.
    void bindBoxes();
    // What a shown office shows beside its bound boxes.
    void showOwn(const Office& office);
    void ClearOfficeFields();
    void readListAgain();
    // The office's lock row read again and shown.
    void loadLock(const QString& officeCode);
    void showLock();
    void setChecksLive(bool live);
    // The lock and interface boxes act now: an office loaded, not 新增.
    bool checksLive() const { return m_checksLive && m_editor.hasShown() && !m_editor.adding(); }
    void updateButtons();

    platform::RecordGrid<Office> m_grid;
    shell::BoxBindings<Office> m_boxes;
    shell::EditorController<Office, Office> m_editor;
    organisation::DepartmentPostPicker m_picker;
    // The lock row of the office loaded last (none: it has none).
    std::optional<PropertyLock> m_lock;
    // The lock and interface boxes act on the office loaded; from 新增 or a
    // delete until the next office is loaded there is none.
    bool m_checksLive = false;
};

} // namespace offices
