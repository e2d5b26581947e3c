#pragma once
// 房屋性质设置: the housing natures, one list box of "code nature" entries,
// the code and nature of the entry chosen in two boxes, and 新增/取消,
// 确定 and 删除. Each entry is its row: the boxes load, 确定 changes and
// 删除 deletes the row of the entry chosen by its ID, never by the code in
// its text.

#include "offices/housing_nature_records.h"
#include "platform/record_list.h"
#include "platform/record_list_box.h"
#include "shell/editor_controller.h"
#include "shell/settings_form.h"
#include "ui_housing_nature_window.h"

#include <QString>

#include <optional>

namespace offices {

class frm房屋性质设置 : public shell::SettingsForm, public Ui::HousingNatureForm {
public:
    // Browse ("新增"): 确定 changes the nature chosen; Add ("取消"): 确定 adds one.
    using Mode = shell::EditMode;

    explicit frm房屋性质设置(QWidget* parent = nullptr);
    static QString windowName() { return QStringLiteral("frm房屋性质设置"); }

    void onLoad() override;
    // Every nature again, the first one chosen.
    void FWXZCL();

    void List9_Click();
    void Command3D16_Click(); // 新增 / 取消
    void SSCommand2_Click();  // 确定
    void Command3D18_Click(); // 删除

    Mode mode() const { return m_editor.mode(); }
    const std::optional<HousingNature>& shown() const { return m_editor.shown(); }
    // The entry chosen in List9, or -1.
    int selectedIndex() const { return m_listBox.selectedIndex(); }
    const platform::RecordList<HousingNature>& natures() const { return m_natures; }

    // The code box and the nature box, as the design indexes them.
    QLineEdit* Text7[2] = {};

private:
    // The entry chosen as its row now stands; false when the row is gone.
    bool loadChosen();
    // Every nature as stored now, in one reset; false when the read failed.
    bool readList();
    // After another user's change: the list as stored now, the nature shown
    // chosen again where it is still listed.
    void readAgain();

    platform::RecordList<HousingNature> m_natures;
    platform::RecordListBox<HousingNature> m_listBox;
    shell::BoxBindings<HousingNature> m_boxes;
    shell::EditorController<HousingNature> m_editor;
};

} // namespace offices
