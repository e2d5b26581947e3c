/*
 * Shows a tree of subjects, copies the chosen node's code and name into two boxes, and on 选择 or 取消
 * passes them to the window that opened it. open() stores the caller and a tag, and write() uses
 * both when a button is pressed. The tag selects an entry in a shared request table, which says
 * which of the caller's controls get the values. A caller derived from SubjectPickerCaller gets
 * the values as data, and none of its controls are written.
 */
#include "subjects/subject_picker_window.h"

#include "platform/flex_grid.h"
#include "shell/window_kit.h"
#include "shell/workspace.h"
#include "subjects/subject_tree_loader.h"

#include <QMainWindow>

namespace subjects {

namespace {

// A function-local static shared by every picker; registerRequest changes it in place, so an entry
// added later is used by the next 选择. Tags match by exact text and the first match wins. For
// example, tag 年月性质 writes the code into Text1(0) and the name into Text1(1). Tag 科目类别设置(税额)
// writes code, a space and the name into column 2 of MSFlexGrid1, and only this entry clears on
// 取消.
QList<PickerRequest>& requestTable()
{
    using W = PickerWrite;
    static QList<PickerRequest> table = {
        {QStringLiteral("会计科目转换"), QStringLiteral("frm会计科目转换"),
         {{W::TextBox, QStringLiteral("Text3"), 0, W::CodeAndName}}, false},
        {QStringLiteral("年月性质"), QStringLiteral("frm收款年月性质对应科目设置"),
         {{W::TextBox, QStringLiteral("Text1(0)"), 0, W::Code},
          {W::TextBox, QStringLiteral("Text1(1)"), 0, W::Name}}, false},
        {QStringLiteral("合同类型设置"), QStringLiteral("frm合同类型设置"),
         {{W::TextBox, QStringLiteral("Text3"), 0, W::CodeAndName}}, false},
        {QStringLiteral("科目类别设置"), QStringLiteral("frm会计科目类别设置"),
         {{W::GridCell, QStringLiteral("MSFlexGrid2"), 1, W::Code},
          {W::GridCell, QStringLiteral("MSFlexGrid2"), 2, W::Name}}, false},
        {QStringLiteral("科目类别设置(税额)"), QStringLiteral("frm会计科目类别设置"),
         {{W::GridCell, QStringLiteral("MSFlexGrid1"), 2, W::CodeAndName}}, true},
    };
    return table;
}

} // namespace

// With no parent given, the workspace window becomes the owner. WA_DeleteOnClose makes each
// close() from the buttons destroy the picker.
frm会计科目浏览::frm会计科目浏览(QWidget* parent)
    : QWidget(parent ? parent : static_cast<QWidget*>(shell::workspaceWindow()), Qt::Dialog)
{
    setupUi(this);
    setObjectName(windowName());
    setProperty("tessalyForm", true);
    setAttribute(Qt::WA_DeleteOnClose);
    // Index 0 is the code box and index 1 the name box; TreeView1_NodeClick and write() depend on
    // this order.
    Text1 = {Text1_0_, Text1_1_};

    // A click (also on the node already selected) and a move with the arrow
    // keys choose a node alike.
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); });
    connect(TreeView1, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); });
    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
}

frm会计科目浏览* frm会计科目浏览::instance()
{
    auto* picker = shell::defaultInstance<frm会计科目浏览>(windowName());
    picker->load();
    return picker;
}

frm会计科目浏览* frm会计科目浏览::open(QWidget* caller, const QString& tag, ShowAs how)
{
    frm会计科目浏览* picker = instance();
    picker->setCaller(caller);
    picker->setTag(tag);
    if (how == ShowAs::Modal)
        shell::showModal(picker);
    else
        shell::showTopLevel(picker);
    return picker;
}

void frm会计科目浏览::registerRequest(const PickerRequest& request)
{
    QList<PickerRequest>& table = requestTable();
    for (PickerRequest& r : table) {
        if (r.tag == request.tag) {
            r = request;
            return;
        }
    }
    table.append(request);
}

void frm会计科目浏览::load()
{
    if (m_loaded)
        return;
    // m_loaded is set before the guarded work, so a load that throws is not tried again on this
    // instance; the error is shown as a description-only box.
    m_loaded = true;
    shell::guarded([this] {
        shell::CenterInMainWindow(this);
        SubjectTreeSettings s;
        SubjectTreeLoader::load(TreeView1, s);
    }, shell::ErrorBox::descriptionOnly(shell::promptTitle()));
}

void frm会计科目浏览::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    if (!node || !shell::chosenNode(TreeView1))
        return;
    // The code is the node's key, the name what the node stands for.
    Text1[0]->setText(SubjectTreeLoader::codeFromKey(platform::KeyedTree::key(node)));
    Text1[1]->setText(SubjectTreeLoader::nameOf(node));
}

void frm会计科目浏览::Command1_Click()
{
    // With no chosen node, 选择 does nothing and the picker stays open; an empty or unknown tag
    // matches no request, so the picker just closes.
    if (!shell::chosenNode(TreeView1))
        return;
    bool done = shell::guarded([this] {
        for (const PickerRequest& r : requestTable()) {
            if (r.tag == m_tag) {
                write(r, false);
                break;
            }
        }
    }, shell::ErrorBox::descriptionOnly(shell::promptTitle()));
    // The picker stays open when shell::guarded reports that the write failed, so the user can
    // choose again.
    if (done)
        close();
}

void frm会计科目浏览::Command2_Click()
{
    // 取消 closes in every case, writing empty values first only for a request marked clearOnCancel.
    for (const PickerRequest& r : requestTable()) {
        if (r.tag == m_tag) {
            if (r.clearOnCancel)
                write(r, true);
            break;
        }
    }
    close();
}

void frm会计科目浏览::write(const PickerRequest& request, bool clear)
{
    // A caller that has closed meanwhile gets nothing.
    QWidget* caller = m_caller.data();
    if (!caller)
        return;
    const QString code = Text1[0]->text();
    const QString name = Text1[1]->text();
    if (auto* target = dynamic_cast<SubjectPickerCaller*>(caller)) {
        target->subjectPicked(request.tag, clear ? QString() : code, clear ? QString() : name);
        return;
    }
    for (const PickerWrite& w : request.writes) {
        QString text;
        if (!clear) {
            switch (w.content) {
            case PickerWrite::Code: text = code; break;
            case PickerWrite::Name: text = name; break;
            // For example, code 5501 and name 差旅费 give the text "5501 差旅费".
            case PickerWrite::CodeAndName: text = code + QLatin1Char(' ') + name; break;
            }
        }
        if (w.kind == PickerWrite::TextBox) {
            // findChild searches all of the caller's descendants by objectName; a control that is
            // not found is skipped.
            if (auto* box = caller->findChild<QLineEdit*>(w.control))
                showPicked(box, text, clear ? QString() : code, clear ? QString() : name);
        } else if (auto* grid = caller->findChild<platform::FlexGrid*>(w.control)) {
            const int row = grid->row();
            // Only a data row is written: header rows below fixedRows() and a current row out of
            // range are left alone.
            if (row >= grid->fixedRows() && row < grid->rows()) {
                grid->setTextMatrix(row, w.column, text);
                grid->setCellKey(row, w.column, clear ? QVariant() : QVariant(code));
            }
        }
    }
}

} // namespace subjects
