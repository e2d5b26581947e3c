#pragma once
// The folder picker of the directory panel: a folder tree, the folder taken
// (Text3), a new folder made and named in place; 确定 hands the folder to the
// box it was opened for, when the caller's rule lets it.

#include "shell/panel.h"
#include "ui_tax_items_folder_picker.h"

#include <functional>
#include <optional>

namespace invoicing {

class TaxItemsFolderPicker : public shell::Panel, public Ui::TaxItemsFolderPickerPanelForm {
public:
    explicit TaxItemsFolderPicker(QWidget* parent = nullptr);

    // Opened for box `box` under its caption: Text3 emptied, the tree moved to
    // `folder` when that is an existing folder (Text3 then names it).
    void browse(int box, const QString& title, const QString& folder);
    // The box it was last opened for.
    int box() const { return m_box; }

    // Why the box may not take the folder, or none.
    std::function<std::optional<QString>(int box, const QString& path)> refusal;
    // The box takes the folder.
    std::function<void(int box, const QString& path)> accepted;
    // The host hides the picker's frame.
    std::function<void()> closed;

    void Command7_Click(); // 确定
    void Command8_Click(); // 取消
    void Command9_Click(); // 新建文件夹
    void Image3_Click();
    void Text4_Enter();    // the new folder renamed

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void treeMoved(const QString& path);

    int m_box = 0;
    QString m_newFolder; // the folder the name box renames
};

} // namespace invoicing
