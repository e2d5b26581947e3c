#include "platform/ui.h"

#include "platform/box_owner.h"
#include "platform/user_warning.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QHash>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QSpacerItem>
#include <QStyle>
#include <QUrl>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

QPointer<QWidget> g_dialogParent;
// Innermost last; an owner closed meanwhile is null or hidden.
QList<QPointer<QWidget>> g_boxOwners;
QPointer<QWidget> g_lastBoxParent;

QWidget* dialogParent()
{
    return boxParent();
}

QHash<QString, QString>& lastFolders()
{
    static QHash<QString, QString> folders;
    return folders;
}

QString dialogKey(const QString& caption, const QString& filter)
{
    return caption + QChar(0x1f) + filter;
}

// The dialog's answer, its folder remembered.
QString chosen(const QString& caption, const QString& filter, const QString& path)
{
    rememberFileDialogFolder(caption, filter, path);
    return path;
}

// A box sized to a short text ("数据已保存！") is narrower than its title, which
// the window frame then cuts ("系… 示"). Room for the title in a frame's font
// (taken as half again the box's) beside the frame's icon and buttons.
void holdTitleWhole(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const int bar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    const int room = box.fontMetrics().horizontalAdvance(box.windowTitle()) * 3 / 2 + 5 * bar;
    grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

class QtUi final : public Ui {
public:
    Answer message(const QString& text, Buttons buttons, Icon icon, const QString& title) override
    {
        return detailedMessage(text, QString(), buttons, icon, title);
    }

    Answer detailedMessage(const QString& text, const QString& detail, Buttons buttons, Icon icon,
                           const QString& title) override
    {
        QMessageBox box(dialogParent());
        box.setWindowTitle(title.isEmpty() ? programTitle() : title);
        box.setText(text);
        if (!detail.isEmpty())
            box.setDetailedText(detail);
        switch (icon) {
        case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
        case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
        }
        QMessageBox::StandardButtons std;
        switch (buttons) {
        case Buttons::Ok: std = QMessageBox::Ok; break;
        case Buttons::OkCancel: std = QMessageBox::Ok | QMessageBox::Cancel; break;
        case Buttons::YesNo: std = QMessageBox::Yes | QMessageBox::No; break;
        case Buttons::YesNoCancel: std = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
        case Buttons::RetryCancel: std = QMessageBox::Retry | QMessageBox::Cancel; break;
        }
        box.setStandardButtons(std);
        holdTitleWhole(box);
        const bool wasBusy = QApplication::overrideCursor() != nullptr;
        if (wasBusy)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
        const int r = box.exec();
        if (wasBusy)
            QApplication::restoreOverrideCursor();
        switch (r) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Cancel: return Answer::Cancel;
        case QMessageBox::Retry: return Answer::Retry;
        default: return buttons == Buttons::Ok ? Answer::Ok
                        : (buttons == Buttons::YesNo ? Answer::No : Answer::Cancel);
        }
    }

    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override
    {
        bool ok = false;
        const QString text = QInputDialog::getText(dialogParent(),
                                                   title.isEmpty() ? programTitle() : title, prompt,
                                                   QLineEdit::Normal, defaultText, &ok);
        if (!ok)
            return std::nullopt;
        return text;
    }

    QString openFileName(const QString& caption, const QString& dir, const QString& filter) override
    {
        return chosen(caption, filter,
                      QFileDialog::getOpenFileName(dialogParent(), caption,
                                                   fileDialogFolder(caption, filter, dir), filter));
    }

    QString saveFileName(const QString& caption, const QString& dir, const QString& filter) override
    {
        return chosen(caption, filter,
                      QFileDialog::getSaveFileName(dialogParent(), caption,
                                                   fileDialogFolder(caption, filter, dir), filter, nullptr,
                                                   QFileDialog::DontConfirmOverwrite));
    }

    QString chooseFileName(const QString& caption, const QString& dir, const QString& filter) override
    {
        QFileDialog dialog(dialogParent(), caption, fileDialogFolder(caption, filter, dir), filter);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return chosen(caption, filter, dialog.selectedFiles().constFirst());
    }

    QString directory(const QString& caption, const QString& dir) override
    {
        const QString folder = QFileDialog::getExistingDirectory(
            dialogParent(), caption, fileDialogFolder(caption, QStringLiteral("/"), dir));
        if (!folder.isEmpty())
            lastFolders().insert(dialogKey(caption, QStringLiteral("/")), folder);
        return folder;
    }

    bool startProgram(const QString& program, const QStringList& args) override
    {
        return QProcess::startDetached(program, args);
    }

    bool openWithDesktop(const QString& pathOrUrl) override
    {
        const QUrl url = QFileInfo::exists(pathOrUrl) ? QUrl::fromLocalFile(pathOrUrl)
                                                      : QUrl::fromUserInput(pathOrUrl);
        return QDesktopServices::openUrl(url);
    }

    bool activateWindow(const QString& title) override
    {
        // Windows of this process can be raised directly; another program's
        // window is raised through the desktop's window-control tool.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->windowTitle() == title) {
                w->raise();
                w->activateWindow();
                return true;
            }
        }
        // -F: the whole title, exactly; without it any window whose title
        // contains the text, in any letter case, would do.
        return QProcess::startDetached(QStringLiteral("wmctrl"),
                                       {QStringLiteral("-F"), QStringLiteral("-a"), title});
    }

    void endProgram(int code) override
    {
        m_endRequested = true;
        m_code = code;
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        // Leaves every running event loop, modal ones included.
        QCoreApplication::exit(code);
    }

    void beep() override { QApplication::beep(); }

    void setBusy(bool busy) override
    {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    bool m_endRequested = false;
    int m_code = 0;
};

QtUi& realUi()
{
    static QtUi instance;
    return instance;
}

Ui* g_ui = nullptr;

// Core code's warnings are boxes wherever this layer is linked in.
[[maybe_unused]] const bool g_warningsShown = (setUserWarningSink([](const QString& text) {
                                                   ui().message(text, Buttons::Ok, Icon::Warning);
                                               }),
                                               true);

} // namespace

QString fileDialogFolder(const QString& caption, const QString& filter, const QString& dir)
{
    if (!dir.isEmpty())
        return dir;
    const QString last = lastFolders().value(dialogKey(caption, filter));
    return last.isEmpty() || !QFileInfo(last).isDir() ? QDir::homePath() : last;
}

void rememberFileDialogFolder(const QString& caption, const QString& filter, const QString& chosen)
{
    if (!chosen.isEmpty())
        lastFolders().insert(dialogKey(caption, filter), QFileInfo(chosen).absolutePath());
}

namespace {

QString familyOf(const QFont& font)
{
    const QStringList families = font.families();
    return families.isEmpty() ? font.family() : families.constFirst();
}

// The font dialog's family list: the list that holds the family it shows.
QListView* familyList(const QFontDialog& dialog)
{
    const QString shown = familyOf(dialog.currentFont());
    for (QListView* list : dialog.findChildren<QListView*>()) {
        const QAbstractItemModel* model = list->model();
        if (model && !model->match(model->index(0, 0), Qt::DisplayRole, shown, 1, Qt::MatchFixedString).isEmpty())
            return list;
    }
    return nullptr;
}

// Its style list: the other list that holds the styles of the family shown.
QListView* styleList(const QFontDialog& dialog, const QListView* families)
{
    const QStringList styles = QFontDatabase::styles(familyOf(dialog.currentFont()));
    for (QListView* list : dialog.findChildren<QListView*>()) {
        const QAbstractItemModel* model = list->model();
        if (list == families || !model || model->rowCount() == 0)
            continue;
        if (styles.contains(model->index(0, 0).data().toString()))
            return list;
    }
    return nullptr;
}

// Notes whether the user chose an entry of one of the dialog's lists:
// another one made current, or one clicked or typed, the one shown included.
class ListChoice : public QObject {
public:
    explicit ListChoice(QListView* list) : QObject(list)
    {
        connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { chosen = true; });
        connect(list, &QAbstractItemView::pressed, this, [this] { chosen = true; });
        list->installEventFilter(this);
    }
    static bool madeIn(const ListChoice* choice) { return choice && choice->chosen; }
    bool chosen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().trimmed().isEmpty())
            chosen = true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

std::optional<FontChoice> Ui::chooseFont(const FontChoice& preset)
{
    QFont font(preset.family);
    if (preset.pointSize > 0)
        font.setPointSizeF(preset.pointSize);
    font.setBold(preset.bold);
    font.setItalic(preset.italic);
    font.setUnderline(preset.underline);
    // A family this machine lacks (宋体 on Linux) opens on the family the
    // screen shows in its place, in the stored style: the dialog's own
    // stand-in may have no bold to show, and a style it cannot show could not
    // be switched off.
    if (!preset.family.isEmpty() && !QFontDatabase::hasFamily(preset.family))
        font.setFamilies({QFontInfo(font).family()});
    // The dialog finds the style by the name Qt gives a weight and slant in
    // the program's language (粗体), which no family lists, and would open on
    // the family's first style: it is told the family's own name for the
    // style the font shows in.
    const QString style = QFontInfo(font).styleName();
    if (QFontDatabase::styles(familyOf(font)).contains(style))
        font.setStyleName(style);
    QFontDialog dialog(dialogParent());
    // The desktop's own dialog would not tell which family the user chose.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setCurrentFont(font);
    const QFont shown = dialog.currentFont();
    QListView* families = familyList(dialog);
    QListView* styles = styleList(dialog, families);
    const ListChoice* familyChosen = families ? new ListChoice(families) : nullptr;
    const ListChoice* styleChosen = styles ? new ListChoice(styles) : nullptr;
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QFont chosen = dialog.selectedFont();
    FontChoice choice{familyOf(chosen), chosen.pointSizeF(), chosen.bold(), chosen.italic(), chosen.underline()};
    // The stored family stays unless the user chose one: the family shown in
    // its place is none of the user's choosing.
    if (!preset.family.isEmpty() && !ListChoice::madeIn(familyChosen))
        choice.family = preset.family;
    // A style the dialog could not show (a family without a bold face, one
    // shown in place of a missing family) stays as stored while the user
    // chose neither a family nor a style; what the user chose is taken, the
    // plain style of a family that has no other included.
    if (!ListChoice::madeIn(familyChosen) && !ListChoice::madeIn(styleChosen)) {
        if (chosen.bold() == shown.bold())
            choice.bold = preset.bold;
        if (chosen.italic() == shown.italic())
            choice.italic = preset.italic;
    }
    return choice;
}

Ui& ui()
{
    return g_ui ? *g_ui : realUi();
}

void setUi(Ui* replacement)
{
    g_ui = replacement;
}

QString errorText(int number, const QString& description)
{
    return QStringLiteral("错误号：%1\n错误描述：%2").arg(number).arg(description);
}

void setDialogParent(QWidget* parent)
{
    g_dialogParent = parent;
}

BoxOwner::BoxOwner(QWidget* widget)
{
    g_boxOwners.append(widget ? widget->window() : nullptr);
}

BoxOwner::~BoxOwner()
{
    g_boxOwners.removeLast();
}

QWidget* boxParent()
{
    const auto shown = [](QWidget* w) { return w && w->isVisible() ? w : nullptr; };
    QWidget* parent = QApplication::activeModalWidget();
    for (qsizetype i = g_boxOwners.size() - 1; !parent && i >= 0; --i)
        parent = shown(g_boxOwners.at(i));
    if (!parent)
        parent = QApplication::activeWindow();
    if (!parent)
        parent = shown(g_lastBoxParent);
    if (!parent)
        parent = g_dialogParent.data();
    g_lastBoxParent = parent;
    return parent;
}

bool endRequested(int* code)
{
    if (code)
        *code = realUi().m_code;
    return realUi().m_endRequested;
}

} // namespace platform
