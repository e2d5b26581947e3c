#pragma once
// The status bar of a settings window: a row of sunken panels, numbered from
// 1 as the layouts count them. Texts are fixed captions or values the window
// sets; date and time panels keep the current date and time themselves.

#include <QStatusBar>
#include <QStringList>

class QLabel;
class QTimer;

namespace shell {

class StatusPanels : public QStatusBar {
public:
    // Kinds of panels: a text, the current date, the current time.
    enum Kind { Text, Date, Time };
    // A panel's size as a window's design gives it: fitted to its text
    // (stretch 0), at least minTwips wide however short its text, sharing
    // the width the fitted ones leave by its stretch.
    struct Panel {
        Kind kind = Text;
        QString text;
        int stretch = 0;
        int minTwips = 0;
    };
    // The usual panels (departmentPostDateTime()), as a form places the bar;
    // setPanels replaces them.
    explicit StatusPanels(QWidget* parent = nullptr);
    explicit StatusPanels(const QList<Panel>& panels, QWidget* parent = nullptr);

    // Replaces the panels; a panel's text given here is shown whole.
    void setPanels(const QList<Panel>& panels);

    // The usual "部门", department, "岗位", post panels, then date and time.
    static QList<Panel> departmentPostDateTime(bool emptyPanelBeforeDate = false);
    // The same with the user's department and post names (each after a blank).
    void showUserDepartmentAndPost();

    int panelCount() const { return int(m_labels.size()); }
    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);

private:
    void refreshClock();

    QList<QLabel*> m_labels;
    QList<Kind> m_kinds;
    QTimer* m_clock = nullptr;
};

} // namespace shell
