#pragma once
// The directory panel of the tax-control items window: the four interface
// folders of the office chosen, read from its file in the program folder,
// each browsed in the folder picker, written back by 保存 with the folders
// that do not exist yet.

#include "invoicing/interface_directory_records.h"
#include "invoicing/tax_item_records.h"
#include "shell/panel.h"
#include "ui_tax_items_directory_panel.h"

#include <functional>

class QLineEdit;
class QToolButton;

namespace invoicing {

class TaxItemsFolderPicker;

class TaxItemsDirectoryPanel : public shell::FollowingPanel<OfficeEntry>, public Ui::TaxItemsDirectoryPanelForm {
public:
    explicit TaxItemsDirectoryPanel(QWidget* parent = nullptr);

    // The host, the office chosen, and the picker its browse buttons open.
    void join(QWidget* host, shell::PanelContext<OfficeEntry>& office, TaxItemsFolderPicker& picker);
    // The host places the picker below box i (or hides it) before it browses.
    std::function<void(int box)> placePicker;
    // The host hides the panel and the picker and lets the grid take clicks.
    std::function<void()> closed;

    // The office's folders into the boxes; false, its box shown, when its
    // file cannot be named or read (the panel stays shut).
    bool readFile();
    void Command5_Click();  // 保存
    void Command15_Click(); // 关闭
    void Image2_Click();
    void Command6_Click(int box); // browse for box i

    // Text2(0)..Text2(3), Command6(0)..Command6(3), their captions Label1(4),
    // Label1(5), Label1(6), Label1(13).
    QLineEdit* Text2[4] = {};
    QToolButton* Command6[4] = {};
    QLabel* Captions[4] = {};

protected:
    void recordShown(const OfficeEntry&) override {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList paths() const;
    std::optional<QString> fileName();

    TaxItemsFolderPicker* m_picker = nullptr;
    // The office's file as the boxes were filled from it; 保存 writes only
    // over that.
    DirectoryFile m_read;
};

} // namespace invoicing
