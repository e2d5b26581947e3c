#include "documents/document_type_window.h"

#include "shell/window_kit.h"

namespace documents {

FrmXZ文件类型及名称设置::FrmXZ文件类型及名称设置(QWidget* parent) : shell::SettingsForm(parent)
{
    setupUi(this);
    setObjectName(windowName());

    types->join(this, m_typeShown);
    kinds->join(this, m_typeShown, m_kindShown);
    templates->join(this, m_kindShown);

    // The kinds' frame opens with a type shown and closes when the types are
    // read again; the templates' frame waits while a new kind is typed.
    connect(&m_typeShown, &shell::PanelContextBase::shownChanged, this, [this] {
        if (m_typeShown.shown())
            Frame1_1_->setEnabled(true);
    });
    connect(&m_typeShown, &shell::PanelContextBase::readAgainRequested, this,
            [this] { Frame1_1_->setEnabled(m_typeShown.shown().has_value()); });
    connect(&m_kindShown, &shell::PanelContextBase::enteringChanged, this,
            [this](bool entering) { Frame4->setEnabled(!entering); });
    Frame4->setEnabled(!m_kindShown.entering());

    // The design state is in place: from here on every change of the box is
    // a change the handler writes, the window's own included.
    connect(Check5, &QCheckBox::toggled, this, [this] { Check5_Click(); });
}

void FrmXZ文件类型及名称设置::onLoad()
{
    shell::centreInMainWindowSoon(this);
    types->load();
    shell::guarded([this] { Check5->setChecked(DocumentTypeRecords::customDocumentsAllowed()); },
                   shell::ErrorBox::descriptionOnly());
    kinds->load();
    templates->load();
}

void FrmXZ文件类型及名称设置::Check5_Click()
{
    const bool allowed = Check5->isChecked();
    shell::guarded([&] { DocumentTypeRecords::setCustomDocuments(allowed); }, shell::ErrorBox::descriptionOnly());
}

} // namespace documents
