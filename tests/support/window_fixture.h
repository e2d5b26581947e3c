#pragma once
// Where a window test starts: a fresh environment and database (TestEnv), the
// desktop replaced (FakeUi), the rows the test needs, the user at work, and
// the window itself, created and loaded (WindowFixture<W>; DataFixture for
// tests without a window). Also the readings tests take of lists, trees and
// grids as the user sees them, and the user's clicks on them.

#include "support/fake_ui.h"
#include "support/test_env.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QComboBox;
class QListView;
class QWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {
class FlexGrid;
}

namespace testing {

// Fills the fresh database before anything else runs.
using Seed = std::function<void(TestEnv&)>;
void demoData(TestEnv& env);
void noData(TestEnv& env);

// The user at work, as shell::currentUser() holds it during the test; fields
// left empty stay empty.
struct Operator {
    Operator(const QString& code = {}, const QString& departmentName = {}, const QString& postCode = {},
             const QString& postName = {})
        : code(code), departmentName(departmentName), postCode(postCode), postName(postName)
    {
    }
    QString code;
    QString departmentName;
    QString postCode;
    QString postName;
};

// Asks for an environment without a database (start-up and login tests).
struct WithoutDatabase {};

// The environment, the desktop, the rows and the user; no window.
class DataFixture {
public:
    explicit DataFixture(const Seed& seed = demoData, const Operator& user = {});
    explicit DataFixture(WithoutDatabase, const Operator& user = {});
    virtual ~DataFixture() = default;

    int count(const QString& sql, const QVariantList& params = {}) { return env.count(sql, params); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return env.value(sql, params); }
    void exec(const QString& sql, const QVariantList& params = {}) { env.exec(sql, params); }

    TestEnv env;
    FakeUi ui;
};

// The window W over the seeded database, loaded as its first showing loads
// it (a window whose load takes arguments is only created).
template <class W>
class WindowFixture : public DataFixture {
public:
    explicit WindowFixture(const Seed& seed = demoData, const Operator& user = {})
        : DataFixture(seed, user), w(std::make_unique<W>())
    {
        if constexpr (requires { w->load(); })
            w->load();
    }
    // A window that needs no database (the export window).
    explicit WindowFixture(WithoutDatabase, const Operator& user = {})
        : DataFixture(WithoutDatabase{}, user), w(std::make_unique<W>())
    {
        if constexpr (requires { w->load(); })
            w->load();
    }

    std::unique_ptr<W> w;
};

// The texts of a list's or a combo box's entries, in order.
QStringList itemTexts(const QListView* list); // a QListWidget too
QStringList itemTexts(const QComboBox* combo);

// A tree depth first, each node's text (or key, for a KeyedTree) after one
// "-" per level.
enum class NodeLabel { Text, Key };
QStringList treeOutline(const QTreeWidget* tree, NodeLabel label = NodeLabel::Text);
// The texts of the ticked nodes, depth first.
QStringList checkedTexts(const QTreeWidget* tree);

// The data rows of a grid (row 0 is the header row), each as its cells from
// column firstCol on, joined with "|".
QStringList gridRows(const platform::FlexGrid* grid, int firstCol = 0);
// The data cells of shown columns whose text the grid paints cut short (too
// wide for the room the view gives it), each as "row,col:text".
QStringList cutCells(const platform::FlexGrid* grid);
// The rows the grid paints highlighted (selected).
QList<int> highlightedRows(const platform::FlexGrid* grid);

// A click of the mouse on a list entry or a tree node, as the user gives it
// (the widget's window is shown first, so that entries have a place).
void clickEntry(QListView* list, int row);
// A click of the mouse on the check box in front of a list entry.
void tickEntry(QListView* list, int row);
// A combo box entry chosen with the mouse from its drop-down.
void chooseEntry(QComboBox* combo, int index);
void clickNode(QTreeWidget* tree, QTreeWidgetItem* node);
// A click of the mouse on a grid cell, and a key pressed while the grid has
// the focus (an arrow key moves its current row, as for the user).
void clickCell(platform::FlexGrid* grid, int row, int col);
void pressKey(platform::FlexGrid* grid, int key);
// A key pressed while a list, combo box or other control has the focus.
void pressKey(QWidget* widget, int key);

} // namespace testing
