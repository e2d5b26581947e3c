/*
 * Implements the fixtures' set-up and the helpers tests use to read and drive widgets. DataFixture
 * runs the seed against its TestEnv and then writes the operator into the shared current user. The
 * reading helpers walk list models, combo items, trees (depth first) and FlexGrid cells into
 * string lists a test can compare. The clicking helpers first show the widget's window and wait
 * until it is exposed. They then scroll the target into view and send a real mouse click or key
 * press at its place on screen.
 */
#include "support/window_fixture.h"

#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "shell/current_user.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>

namespace testing {

void demoData(TestEnv& env)
{
    env.loadDemoData();
}

void noData(TestEnv&) {}

namespace {

// Sets only the code, department name, post code and post name; the other fields keep what TestEnv
// reset them to.
void setOperator(const Operator& user)
{
    shell::LoginPost& u = shell::currentUser();
    u.UserCode = user.code;
    u.UserDeptName = user.departmentName;
    u.UserPostCode = user.postCode;
    u.UserPostName = user.postName;
}

} // namespace

DataFixture::DataFixture(const Seed& seed, const Operator& user)
{
    // An empty Seed leaves the freshly opened database as it is.
    if (seed)
        seed(env);
    setOperator(user);
}

DataFixture::DataFixture(WithoutDatabase, const Operator& user) : env(false)
{
    setOperator(user);
}

QStringList itemTexts(const QListView* list)
{
    QStringList out;
    const QAbstractItemModel* model = list->model();
    // Reads the model under the view's root index in its model column, so a QListWidget reads like
    // any QListView; a view without a model gives an empty list.
    for (int i = 0; model && i < model->rowCount(list->rootIndex()); ++i)
        out << model->index(i, list->modelColumn(), list->rootIndex()).data().toString();
    return out;
}

QStringList itemTexts(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

namespace {

// Visits a node before its children, one level deeper at each step down.
void depthFirst(QTreeWidgetItem* node, int depth, const std::function<void(QTreeWidgetItem*, int)>& visit)
{
    visit(node, depth);
    for (int i = 0; i < node->childCount(); ++i)
        depthFirst(node->child(i), depth + 1, visit);
}

void eachNode(const QTreeWidget* tree, const std::function<void(QTreeWidgetItem*, int)>& visit)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        depthFirst(tree->topLevelItem(i), 0, visit);
}

void showForClicks(QWidget* w)
{
    QWidget* window = w->window();
    if (!window->isVisible()) {
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            qWarning("the window was not shown");
    }
}

} // namespace

QStringList treeOutline(const QTreeWidget* tree, NodeLabel label)
{
    QStringList out;
    eachNode(tree, [&](QTreeWidgetItem* node, int depth) {
        // A root "A" with a child "B" gives "A" and then "-B".
        out << QString(depth, QLatin1Char('-'))
                   + (label == NodeLabel::Key ? platform::KeyedTree::key(node) : node->text(0));
    });
    return out;
}

QStringList checkedTexts(const QTreeWidget* tree)
{
    QStringList out;
    eachNode(tree, [&](QTreeWidgetItem* node, int) {
        if (node->checkState(0) == Qt::Checked)
            out << node->text(0);
    });
    return out;
}

QStringList gridRows(const platform::FlexGrid* grid, int firstCol)
{
    QStringList out;
    // Row 0 is skipped. With firstCol 1, a row holding "x", "y", "z" gives "y|z".
    for (int r = 1; r < grid->rows(); ++r) {
        QStringList cells;
        for (int c = firstCol; c < grid->cols(); ++c)
            cells << grid->textMatrix(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QStringList cutCells(const platform::FlexGrid* grid)
{
    // As the item view lays a cell's text out: the cell without its grid
    // line, less the style's text margin on either side.
    const int gridLine = grid->showGrid() ? 1 : 0;
    const int textMargin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const QFontMetrics metrics = grid->fontMetrics();
    QStringList out;
    for (int c = 0; c < grid->cols(); ++c) {
        // Hidden or zero-width columns are skipped, since no text shows there.
        if (grid->isColumnHidden(c) || grid->columnWidth(c) == 0)
            continue;
        // A 100 px column with grid lines and a margin of 3 leaves 100 - 1 - 6 = 93 px; wider text
        // is reported.
        const int room = grid->columnWidth(c) - gridLine - 2 * textMargin;
        for (int r = grid->fixedRows(); r < grid->rows(); ++r) {
            const QString text = grid->textMatrix(r, c);
            if (metrics.horizontalAdvance(text) > room)
                out << QStringLiteral("%1,%2:%3").arg(r).arg(c).arg(text);
        }
    }
    return out;
}

QList<int> highlightedRows(const platform::FlexGrid* grid)
{
    QList<int> out;
    // Row 0 is included here, unlike in gridRows. A row is listed once, as soon as any of its
    // cells is selected.
    for (int r = 0; r < grid->rows(); ++r) {
        for (int c = 0; c < grid->cols(); ++c) {
            if (grid->selectionModel()->isSelected(grid->model()->index(r, c))) {
                out << r;
                break;
            }
        }
    }
    return out;
}

void clickEntry(QListView* list, int row)
{
    showForClicks(list);
    const QModelIndex entry = list->model()->index(row, list->modelColumn(), list->rootIndex());
    // On failure QVERIFY2 returns from this function, so no click is sent for a row that does not
    // exist.
    QVERIFY2(entry.isValid(), "no such entry");
    list->scrollTo(entry);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
}

void tickEntry(QListView* list, int row)
{
    showForClicks(list);
    const QModelIndex entry = list->model()->index(row, list->modelColumn(), list->rootIndex());
    QVERIFY2(entry.isValid(), "no such entry");
    QVERIFY2(entry.flags() & Qt::ItemIsUserCheckable, "the entry has no check box");
    list->scrollTo(entry);
    // Where the view's delegate draws the check box of the entry.
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualRect(entry);
    // Features and text set as the delegate would set them, since the indicator's place within the
    // item depends on them.
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = entry.data().toString();
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
}

void chooseEntry(QComboBox* combo, int index)
{
    showForClicks(combo);
    // The popup has to be open for its entries to have a place to click.
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    const QModelIndex entry = view->model()->index(index, combo->modelColumn(), view->rootIndex());
    QVERIFY2(entry.isValid(), "no such entry");
    view->scrollTo(entry);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
    // Waits, within QTRY's timeout, for the popup to close after the click on an entry.
    QTRY_VERIFY(!view->isVisible());
}

void clickNode(QTreeWidget* tree, QTreeWidgetItem* node)
{
    showForClicks(tree);
    QVERIFY2(node, "no such node");
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

void clickCell(platform::FlexGrid* grid, int row, int col)
{
    showForClicks(grid);
    const QModelIndex index = grid->model()->index(row, col);
    QVERIFY2(index.isValid(), "no such cell");
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

void pressKey(platform::FlexGrid* grid, int key)
{
    // The cast selects the QWidget overload, so this function does not call itself again.
    pressKey(static_cast<QWidget*>(grid), key);
}

void pressKey(QWidget* widget, int key)
{
    showForClicks(widget);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key(key));
}

} // namespace testing
