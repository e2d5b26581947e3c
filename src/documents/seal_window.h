#pragma once
// 印章设置: the seal register. A grid of seals with filters, the seal shown
// or being added below it with its picture at natural size, retirement.

#include "documents/seal_records.h"
#include "platform/record_grid.h"
#include "shell/box_bindings.h"
#include "shell/editor_controller.h"
#include "shell/settings_form.h"
#include "ui_seal_window.h"

#include <QPixmap>
#include <QString>

#include <memory>
#include <optional>

namespace organisation {
class DepartmentTreeLoader;
}

namespace documents {

class frm印章设置 : public shell::SettingsForm, public Ui::SealForm {
public:
    // What the fields hold, read from the editor: Initial no seal; Add a new
    // seal (Command5 "取消新增"); Showing a stored seal, which 确定 updates.
    enum class Mode { Initial, Add, Showing };
    enum Col { ColNo, ColName, ColHeight, ColWidth, ColDepartment, ColPost, ColHolder, ColId };
    // Which box the department panel fills.
    enum class PanelTarget { Keeper, Filter };

    explicit frm印章设置(QWidget* parent = nullptr);
    ~frm印章设置() override;
    static QString windowName() { return QStringLiteral("frm印章设置"); }

    void onLoad() override;

    void 印章列表();
    void 新增状态();
    void 初始状态();

    void MSFlexGrid1_Click();
    void Command1_Click(); // department panel for Text5
    void Command9_Click(); // department panel for Text10
    void Command10_Click(); // take the department
    void Command11_Click();
    void Command2_Click(); // post list
    void List1_Click();
    void Command5_Click(); // 新增 / 取消新增
    void Command6_Click(); // 确定
    void Command7_Click(); // 终止使用
    void Command13_Click(); // retire
    void Command14_Click();
    void Command8_Click();
    void Command12_Click() { 印章列表(); }
    void Label2_Click(); // choose the new seal's picture

    Mode mode() const;
    const std::optional<Seal>& shown() const { return m_editor.shown(); }
    // The folder seal pictures are written to (Temp under the program folder).
    static QString pictureFolder();

    // Lays out the viewer for Picture3's size and the window for its size.
    void layoutViewer();
    void layoutWindow();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enterState(bool add);
    void showInFields(const Seal& seal);
    // The keeper (while its pickers are open) and a new seal's picture into
    // the edit; false when refused (its box shown).
    bool readKeeperAndPicture(SealEdit& edit);
    // Whether 确定 writes the keeper, and its pickers are enabled.
    bool keeperOpen() const;
    void showPicture(const QPixmap& picture);
    void fillPosts(const QString& department);

    std::unique_ptr<organisation::DepartmentTreeLoader> m_loader;
    platform::RecordGrid<Seal> m_grid;
    shell::BoxBindings<SealEdit> m_boxes;
    shell::EditorController<Seal, SealEdit> m_editor;
    PanelTarget m_target = PanelTarget::Keeper;
    QString m_keeperDepartment; // code behind Text5
    QString m_keeperPost;       // code behind Text6
    QString m_picturePath;      // the new seal's chosen file
    // The filter's department picked from the tree; nullopt once typed over.
    std::optional<QString> m_filterDepartment;
    // The keeper's pickers (Command1, Command2) are open from an add state
    // until the next initial state; only then does 确定 change the keeper.
    bool m_keeperOpen = false;
};

} // namespace documents
