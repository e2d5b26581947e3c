#pragma once
// Base of the settings windows: the window's load runs once, when the window
// is first shown, unless a caller ran it before (the menu only creates the
// default instance; tests and other windows may load it explicitly). Before
// the window's own load, Tab is set to leave every multi-line box.

#include "shell/input_boxes.h"

#include <QWidget>

namespace shell {

class SettingsForm : public QWidget {
public:
    using QWidget::QWidget;

    void load()
    {
        m_loaded = true;
        tabLeavesMultiLineBoxes(this);
        onLoad();
    }
    bool isLoaded() const { return m_loaded; }

protected:
    // The window's own load: fills its lists and trees, centres it.
    virtual void onLoad() = 0;

    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        if (!m_loaded)
            load();
    }

private:
    bool m_loaded = false;
};

} // namespace shell
