/*
 * Shows one contract type's countersign paths in a grid whose last row is always a new path,
 * edited in place. Text cells open a floating box whose keys pass through editorKey; action cells
 * save, terminate or restore a path, open its sub-windows or the document-kind panel. Each row
 * keeps the path as read beside the path as edited: the copy as read guards every write through
 * CountersignRecords, and a conflict re-reads the list. openFor must run first, since it sets the
 * type code that reading and new paths use.
 */
#include "contracts/countersign_path_window.h"

#include "db/guarded_write.h"
#include "platform/flex_grid.h"
#include "platform/ui.h"
#include "shell/current_user.h"
#include "shell/input_boxes.h"
#include "shell/stamp_rules.h"
#include "shell/window_kit.h"

#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

namespace contracts {

namespace {

// '<' and '^' align each column; the blank padding is trimmed from the headings, and the explicit
// widths set the sizes.
const QString kFormat = QStringLiteral(
    "<序 |<编号                        |<审批（会签）路径名称                     |^单级 |^主管审批|"
    "<相关说明                                      |^保存 |^终止 |^覆盖范围|^路径详细|^用印设置|^文件名称|");
// Shown in the new row's code cell until that cell is first opened, after which a typed code is
// required.
const QString kPlaceholder = QStringLiteral("<保存时自动生成>");
const QString kSave = QStringLiteral("保存");
const QString kTerminate = QStringLiteral("终止");
const QString kRestore = QStringLiteral("恢复");
const QString kSet = QStringLiteral("设置");
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kSetColour(13, 142, 139);
const QColor kCyan(0, 255, 255);
const QString kTable = QStringLiteral("合同会签路径设置");

// The floating editor's keys go to the window before the box sees them.
class EditorKeys : public QObject {
public:
    // Parented to the box, so the filter is deleted along with it.
    EditorKeys(frm合同审批会签路径* w, QLineEdit* box) : QObject(box), m_w(w), m_box(box) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // Returning true swallows the key; editorKey decides which keys the box never receives.
        return m_w->editorKey(m_box, k->key(), k->modifiers());
    }

private:
    frm合同审批会签路径* m_w;
    QLineEdit* m_box;
};

// The mark of a seal or document cell that has its setting.
QIcon redDot()
{
    // A 10×10 transparent pixmap holding an 8-pixel red circle, inset one pixel on each side.
    QPixmap dot(10, 10);
    dot.fill(Qt::transparent);
    QPainter p(&dot);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 0, 0));
    p.drawEllipse(QRectF(1, 1, 8, 8));
    return QIcon(dot);
}

// Plain boxes with the program title; a failure shows its description.
shell::WindowBoxes boxes()
{
    return shell::WindowBoxes::plain();
}

} // namespace

// setupUi runs inside the member initialiser through the comma operator so MSFlexGrid1 exists
// before m_grid is built on it; the new, unstored row gets no key.
frm合同审批会签路径::frm合同审批会签路径(QWidget* parent)
    : QDialog(parent),
      m_grid((setupUi(this), MSFlexGrid1),
             [](const PathRow& p) { return p.stored() ? QVariant(p.asRead->id) : QVariant(); }),
      m_boxes(boxes())
{
    setObjectName(windowName());
    setModal(true);

    // Every action column in view, the seal and document ones included; the
    // ID column is hidden.
    shell::setUpGrid(MSFlexGrid1, kFormat,
                     {.widths = {30, 120, 170, 40, 62, 200, 40, 40, 62, 62, 62, 62},
                      .hiddenColumns = 1,
                      .trimHeadings = true});

    // What each cell shows of its row's path; an in-cell edit goes into the
    // path as edited.
    const auto edited = [this](int col, std::function<QVariant(const PathRow&)> value,
                               std::function<void(CountersignPath&, const QString&)> edit) {
        platform::RecordColumn<PathRow> c;
        c.col = col;
        c.value = std::move(value);
        // An in-cell edit changes now, never asRead, so the copy as read stays the guard for the
        // next write.
        c.edit = [edit = std::move(edit)](PathRow& p, const QString& text) { edit(p.now, text); };
        m_grid.column(std::move(c));
    };
    const auto setting = [](const PathRow& p) -> QVariant { return p.live() ? kSet : QString(); };
    // Only stored rows are numbered; the new row's number cell stays empty.
    m_grid.numberColumn(ColNo, [](const PathRow& p) { return p.stored(); });
    // The new row shows the placeholder until its code is opened; afterwards, and on stored rows,
    // the code as edited.
    edited(ColCode, [](const PathRow& p) -> QVariant { return p.stored() || p.codeTyped ? p.now.code : kPlaceholder; },
           [](CountersignPath& p, const QString& t) { p.code = t; });
    edited(ColName, [](const PathRow& p) { return p.now.name; },
           [](CountersignPath& p, const QString& t) { p.name = t; });
    // Toggle cells: any text other than 是 (or 要 below) reads as false.
    edited(ColSingle, [](const PathRow& p) { return p.now.singleLevel ? QStringLiteral("是") : QStringLiteral("否"); },
           [](CountersignPath& p, const QString& t) { p.singleLevel = t == QStringLiteral("是"); });
    edited(ColHead, [](const PathRow& p) { return p.now.headApproval ? QStringLiteral("要") : QStringLiteral("不"); },
           [](CountersignPath& p, const QString& t) { p.headApproval = t == QStringLiteral("要"); });
    edited(ColNote, [](const PathRow& p) { return p.now.note; },
           [](CountersignPath& p, const QString& t) { p.note = t; });
    // A terminated path offers 恢复 alone; the new row 保存 alone.
    m_grid.column(ColSave, [](const PathRow& p) -> QVariant { return !p.stored() || p.live() ? kSave : QString(); })
        .column(ColState, [](const PathRow& p) -> QVariant {
            // A stored row offers 恢复 when terminated as read, else 终止; the new row shows nothing,
            // so it has no state action.
            return !p.stored() ? QString() : p.asRead->terminated ? kRestore : kTerminate;
        })
        .column(ColCoverage, setting)
        .column(ColSteps, setting)
        .column(ColSeal, setting)
        .column(ColDocument, setting)
        .column(ColId, [](const PathRow& p) { return p.stored() ? QVariant(p.asRead->id) : QVariant(); });

    // Colours the floating editor by its object name, Text1, which every text editor set up below
    // receives.
    MSFlexGrid1->setStyleSheet(QStringLiteral("QLineEdit#Text1 { background: rgb(192, 192, 255); }"));
    const auto textColumn = [this](int col, const QString& column, platform::FlexGrid::RowTest when) {
        MSFlexGrid1->setTextEditor(
            col, QStringLiteral("Text1"), [this, col](int row) { m_grid.cellEdited(row, col); }, when,
            [this, column](QLineEdit* box) {
                // A named column limits the box to that 合同会签路径设置 column; the two toggle columns
                // have none and are read-only.
                if (!column.isEmpty())
                    shell::holdToColumn(box, kTable, column);
                else
                    box->setReadOnly(true); // a toggle: typed characters are dropped
                box->installEventFilter(new EditorKeys(this, box));
            });
        // As a grid cell opens: typing replaces the cell's text.
        MSFlexGrid1->setTextSelectedOnOpen(col);
    };
    // The code cell opens only on the new row, so a stored code is never edited here.
    textColumn(ColCode, QStringLiteral("路径编号"), [this](int r) { return isNewRow(r); });
    textColumn(ColName, QStringLiteral("路径名称"), {});
    textColumn(ColSingle, {}, {});
    textColumn(ColHead, {}, {});
    textColumn(ColNote, QStringLiteral("路径说明"), {});

    // 保存 on the new row inserts a path; on any other row it updates that row's path.
    MSFlexGrid1->setActionColumn(ColSave, {{kSave, kBlue}}, [this](int r, const QString&) {
        if (isNewRow(r))
            新增路径();
        else
            修改路径(r);
    });
    MSFlexGrid1->setActionColumn(ColState, {{kTerminate, kRed}, {kRestore, kRed}}, [this](int r, const QString& word) {
        // Only a stored row has a state to change.
        const PathRow* p = m_grid.record(r);
        if (!p || !p->stored())
            return;
        // A copy, so the record calls no longer depend on the grid row, which a conflict re-read
        // replaces.
        const CountersignPath asRead = *p->asRead;
        const shell::Stamp stamp = shell::Stamp::now();
        const shell::Conflicts conflicts{[this] { 刷新路径(); }, {}, {}};
        if (word == kTerminate) {
            if (!m_boxes.ask(QStringLiteral("确认终止这个审批（会签）路径？")))
                return;
            // After a termination the whole list is read again with the Check1 filter, so the row
            // may drop out; a restore below updates only its own row.
            if (shell::guarded([&] { CountersignRecords::terminate(asRead, stamp); }, m_boxes.error,
                               conflicts))
                shell::guarded([this] { 刷新路径(); }, m_boxes.error);
        } else if (word == kRestore) {
            if (!m_boxes.ask(QStringLiteral("是否希望恢复这个审批（会签）路径？")))
                return;
            CountersignPath restored;
            if (!shell::guarded([&] { restored = CountersignRecords::restore(asRead, stamp); }, m_boxes.error,
                                conflicts))
                return;
            // Only the state is copied into now, so the other cells keep any unsaved edits.
            m_grid.change(r, [&](PathRow& x) {
                x.asRead = restored;
                x.now.terminated = restored.terminated;
            });
            paint(r);
        }
    });
    MSFlexGrid1->setActionColumn(ColDocument, {{kSet, kSetColour}}, [this](int r, const QString& word) {
        if (word == kSet)
            openDocumentPanel(r);
    });
    // Coverage, steps and seal hand over to other windows; the document column opens the in-window
    // panel instead.
    for (int c : {ColCoverage, ColSteps, ColSeal})
        MSFlexGrid1->setActionColumn(c, {{kSet, kSetColour}}, [this, c](int r, const QString& word) {
            if (word == kSet)
                openSubWindow(r, c);
        });

    shell::onClick(Command2, this, [this] { Command2_Click(); });
    shell::onClick(Command1, this, [this] { Command1_Click(); });
    // Image3 is a second way to close the document panel.
    shell::onClick(Image3, this, [this] { Command1_Click(); });
    shell::onClick(Check1, this, [this] { Check1_Click(); });
    shell::onClick(Command3, this, [this] { Command3_Click(); });
    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
}

void frm合同审批会签路径::openFor(const QString& typeCode, const QString& heading)
{
    // The type code is set first: the path list and the new row both use it.
    m_typeCode = typeCode;
    shell::setPlainText(Label1, heading);
    // Each step reports its own failure, so a failed document list still lets the paths load.
    shell::guarded([this] { fillDocumentList(); }, m_boxes.error);
    shell::guarded([this] { 刷新路径(); }, m_boxes.error);
}

void frm合同审批会签路径::openSubWindow(int r, int col)
{
    // Only a stored, live path has sub-windows; its key is the code as read.
    const PathRow* p = m_grid.record(r);
    if (!p || !p->live())
        return;
    shell::HandOver h;
    // The key is the code as read, not any unsaved edit of it.
    h.key = p->asRead->code;
    // Headings and mode as the row shows them, unsaved edits included.
    const QString shown = p->now.code + QLatin1Char(' ') + p->now.name;
    // Seal gets a mode but no caption, coverage a caption only, steps both.
    if (col == ColSeal) {
        h.window = QStringLiteral("frm用印设置");
        h.mode = QStringLiteral("合同用印");
    } else if (col == ColCoverage) {
        h.window = QStringLiteral("frm合同会签路径覆盖范围设置");
        h.caption = QStringLiteral("编辑“") + shown + QStringLiteral("”的部门");
    } else if (col == ColSteps) {
        h.window = QStringLiteral("frm合同会签路径详细设置");
        h.caption = QStringLiteral("编辑“") + shown + QStringLiteral("”的详细路径");
        h.mode = p->now.singleLevel ? QStringLiteral("单级") : QStringLiteral("逐级");
    }
    // Stays Unknown if opening throws, so no re-read follows.
    shell::Opened opened = shell::Opened::Unknown;
    shell::guarded([&] { opened = shell::openDialog(h); }, m_boxes.error);
    // What the sub-window wrote shows at once; when it wrote nothing the
    // list stays as it is, edits not yet saved included.
    if (opened == shell::Opened::Written)
        shell::guarded([this] { 刷新路径(); }, m_boxes.error);
}

bool frm合同审批会签路径::isNewRow(int row) const
{
    const PathRow* p = m_grid.record(row);
    return p && !p->stored();
}

frm合同审批会签路径::PathRow frm合同审批会签路径::newPath() const
{
    CountersignPath p;
    p.typeCode = m_typeCode;
    // A new row's path carries only the type's code; everything else is entered in its cells.
    return PathRow{PathRow::fresh(p), false};
}

void frm合同审批会签路径::刷新路径()
{
    QList<PathRow> rows;
    // The checkbox is passed to the records layer as a filter on which paths are read.
    for (const CountersignPath& p : CountersignRecords::paths(m_typeCode, Check1->isChecked()))
        rows << PathRow{PathRow::read(p), false};
    // The last row is always the new one, in which a path is entered.
    rows << newPath();
    {
        // Rows are set and painted under one batch, before the current cell moves.
        const platform::FlexGrid::Batch batch(MSFlexGrid1);
        m_grid.setRecords(rows);
        // Painting runs from the first record row through the new row at the end.
        for (int r = m_grid.firstRow(); r < MSFlexGrid1->rows(); ++r)
            paint(r);
    }
    // Focus lands on the new row's name, ready for the next path.
    MSFlexGrid1->setCurrent(MSFlexGrid1->rows() - 1, ColName);
}

// The colours and marks of a row: a generated code's placeholder in blue, the
// setting cells of a live path on cyan, a red dot where the seal or the
// document kind is set.
void frm合同审批会签路径::paint(int r)
{
    const PathRow* p = m_grid.record(r);
    if (!p)
        return;
    // Only the new row's code is blue, which covers the placeholder.
    MSFlexGrid1->setCellForeground(r, ColCode, p->stored() ? QColor() : kBlue);
    for (int c : {ColCoverage, ColSteps, ColSeal, ColDocument})
        MSFlexGrid1->setCellBackground(r, c, p->live() ? kCyan : QColor());
    // Built on the first paint and shared by every row afterwards.
    static const QIcon dot = redDot();
    // The dots follow the path as read, so they change only after a write and a re-read.
    MSFlexGrid1->setCellPicture(r, ColSeal, p->live() && p->asRead->hasSeal ? dot : QIcon());
    MSFlexGrid1->setCellPicture(r, ColDocument, p->live() && p->asRead->hasDocument ? dot : QIcon());
}

void frm合同审批会签路径::fillDocumentList()
{
    List1->clear();
    // Row 0, 无, stands for no document kind and carries no code and name.
    List1->addItem(QStringLiteral("无"));
    for (const DocumentKindLink& k : CountersignRecords::documentKinds()) {
        auto* item = new QListWidgetItem(k.code + QLatin1Char(' ') + k.name, List1);
        // Code and name are kept as a pair; the panel matches a path's link against this exact
        // pair.
        item->setData(Qt::UserRole, QStringList{k.code, k.name});
    }
    List1->setCurrentRow(0);
}

void frm合同审批会签路径::openDocumentPanel(int r)
{
    const PathRow* p = m_grid.record(r);
    if (!p || !p->live())
        return;
    const CountersignPath asRead = *p->asRead;
    const shell::Conflicts conflicts{[this] { 刷新路径(); }, {}, {}};
    CountersignPath now;
    if (!shell::guarded(
            [&] {
                // The path is read again by its code; a different ID is treated as a stale record,
                // and the conflict handler re-reads the list.
                now = CountersignRecords::path(asRead.code);
                if (now.id != asRead.id)
                    throw db::StaleRecord();
            },
            m_boxes.error, conflicts))
        return;
    // The panel's save writes against this fresh copy, not the grid row.
    m_panelPath = now;
    // The path's link, or "无"; a kind no longer listed leaves nothing selected.
    List1->setCurrentRow(-1);
    List1->clearSelection();
    for (int i = 0; i < List1->count(); ++i) {
        const QStringList link = List1->item(i)->data(Qt::UserRole).toStringList();
        // A path with a document matches the item holding its exact code and name; a path without
        // one matches row 0.
        const bool match = now.hasDocument ? link == QStringList{now.documentCode, now.documentName} : i == 0;
        if (match) {
            List1->setCurrentRow(i);
            break;
        }
    }
    // The open cell editor closes and the grid stays disabled while the panel is up;
    // closeDocumentPanel enables it again.
    MSFlexGrid1->closeActiveEditor();
    MSFlexGrid1->setEnabled(false);
    // The panel is centred in the window and raised above the grid.
    Picture1->move((width() - Picture1->width()) / 2, (height() - Picture1->height()) / 2);
    Picture1->show();
    Picture1->raise();
    List1->setFocus();
}

void frm合同审批会签路径::closeDocumentPanel()
{
    Picture1->hide();
    MSFlexGrid1->setEnabled(true);
    MSFlexGrid1->setFocus();
}

void frm合同审批会签路径::Command2_Click()
{
    const QListWidgetItem* item = List1->currentItem();
    // Only a selected item is written; with nothing selected the panel just closes.
    if (item && item->isSelected()) {
        const QStringList link = item->data(Qt::UserRole).toStringList();
        // Row 0 carries no pair, so it yields an empty DocumentKindLink, which is what setDocument
        // receives for 无.
        const DocumentKindLink kind = link.size() == 2 ? DocumentKindLink{link[0], link[1]} : DocumentKindLink{};
        const shell::Conflicts conflicts{[this] { 刷新路径(); }, {}, {}};
        // A successful write re-reads the list; a conflict re-reads it through the handler
        // instead.
        if (shell::guarded([&] { CountersignRecords::setDocument(m_panelPath, kind); }, m_boxes.error, conflicts))
            shell::guarded([this] { 刷新路径(); }, m_boxes.error);
    }
    closeDocumentPanel();
}

void frm合同审批会签路径::Command1_Click()
{
    closeDocumentPanel();
}

void frm合同审批会签路径::goTo(int row, int col)
{
    MSFlexGrid1->setCurrent(row, col);
    // A move made in code runs the click handler too, so the new row's placeholder drops just as
    // it does on a mouse click.
    MSFlexGrid1_Click();
}

void frm合同审批会签路径::MSFlexGrid1_Click()
{
    const int r = MSFlexGrid1->row();
    const int c = MSFlexGrid1->col();
    const PathRow* p = m_grid.record(r);
    if (!p)
        return;
    // Opening the new row's code cell drops the placeholder: from then on the
    // path needs a typed code.
    if (c == ColCode && !p->stored() && !p->codeTyped)
        m_grid.change(r, [](PathRow& x) {
            x.codeTyped = true;
            // For example, the first click on the new row's code empties the placeholder; later
            // clicks keep what was typed.
            x.now.code.clear();
        });
    MSFlexGrid1->activate(r, c);
}

bool frm合同审批会签路径::editorKey(QLineEdit* box, int key, Qt::KeyboardModifiers mods)
{
    const int r = MSFlexGrid1->row();
    const int c = MSFlexGrid1->col();
    const bool shift = mods & Qt::ShiftModifier;
    // Up and Down flip a toggle cell between its two words; any other text becomes the yes word.
    if ((c == ColSingle || c == ColHead) && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        const QString yes = c == ColSingle ? QStringLiteral("是") : QStringLiteral("要");
        const QString no = c == ColSingle ? QStringLiteral("否") : QStringLiteral("不");
        box->setText(box->text() == yes ? no : yes);
        box->selectAll();
        return true;
    }
    // Enter moves one cell right only from ColCode through ColHead, queued on a zero timer so it
    // runs after the grid has closed this box; elsewhere it just closes the box.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The grid closes the box after this key; the next cell opens then.
        if (c >= ColCode && c <= ColHead)
            QTimer::singleShot(0, this, [this, r, c] { goTo(r, c + 1); });
        return true;
    }
    // With text selected, plain arrows stay within the box; Shift with an arrow always moves
    // between cells.
    const bool caretFree = !box->hasSelectedText();
    // Right leaves the box when the caret is at the end, e.g. at position 3 of a 3-character name;
    // at the note cell the key is swallowed without moving.
    if (key == Qt::Key_Right && (shift || (caretFree && box->cursorPosition() == box->text().size()))) {
        if (c < ColNote)
            goTo(r, c + 1);
        return true;
    }
    // Left leaves the box at position 0 and stops at the code cell; either way the key is
    // swallowed.
    if (key == Qt::Key_Left && (shift || (caretFree && box->cursorPosition() == 0))) {
        if (c > ColCode)
            goTo(r, c - 1);
        return true;
    }
    return false;
}

qint64 frm合同审批会签路径::新增路径()
{
    // Only the last row can be the new one, so the check is repeated here.
    const int r = MSFlexGrid1->rows() - 1;
    if (!isNewRow(r))
        return 0;
    // The open cell is closed first so its text is in the row before the row is copied.
    MSFlexGrid1->closeActiveEditor();
    const PathRow row = *m_grid.record(r);
    const CountersignPath& shown = row.now;
    NewPath p{m_typeCode, {}, shown.name, shown.note, shown.singleLevel, shown.headApproval};
    // Only a typed code is checked for blanks; an untyped one stays empty in NewPath.
    if (row.codeTyped) {
        p.typedCode = shown.code;
        if (shell::isBlank(p.typedCode)) {
            m_boxes.say(QStringLiteral("路径编号不能为空，请输入新的路径编号"));
            goTo(r, ColCode);
            return 0;
        }
    }
    const QString taken = QStringLiteral("您输入的路径编号“") + p.typedCode +
                          QStringLiteral("”数据库里已经存在，请输入新的路径编号");
    bool exists = false;
    // The existence check runs only for a typed code; a failed read returns 0 without inserting.
    if (row.codeTyped && !shell::guarded([&] { exists = CountersignRecords::codeExists(p.typedCode); }, m_boxes.error))
        return 0;
    if (exists) {
        m_boxes.say(taken);
        goTo(r, ColCode);
        return 0;
    }
    if (shell::isBlank(p.name)) {
        m_boxes.say(QStringLiteral("路径名称为空，请输入新的路径名称"));
        goTo(r, ColName);
        return 0;
    }
    CountersignPath stored;
    bool duplicate = false;
    // A DuplicateKey raised by the insert despite the earlier check gets the same message and
    // focus.
    const shell::Conflicts conflicts{{}, [&](const QString&) { duplicate = true; }, {}};
    const shell::Stamp stamp = shell::Stamp::now();
    if (!shell::guarded([&] { stored = CountersignRecords::insert(p, stamp); },
                        m_boxes.error, conflicts)) {
        if (duplicate) {
            m_boxes.say(taken);
            goTo(r, ColCode);
        }
        return 0;
    }
    // The row becomes the stored path, and a new row follows it.
    m_grid.replaceAt(r, PathRow{PathRow::read(stored), false});
    paint(r);
    const int next = m_grid.append(newPath());
    paint(next);
    MSFlexGrid1->setCurrent(next, ColName);
    // Returns the new path's ID; every early exit returns 0.
    return stored.id;
}

int frm合同审批会签路径::修改路径()
{
    // The overload for the current grid row; returns 1 after a write, 0 otherwise.
    return 修改路径(MSFlexGrid1->row());
}

int frm合同审批会签路径::修改路径(int r)
{
    // A row past the end or the new row returns 0 without a write.
    if (!m_grid.record(r) || isNewRow(r))
        return 0;
    MSFlexGrid1->closeActiveEditor();
    const PathRow row = *m_grid.record(r);
    if (shell::isBlank(row.now.name)) {
        m_boxes.say(QStringLiteral("请输入路径名称"));
        return 0;
    }
    const shell::Conflicts conflicts{[this] { 刷新路径(); }, {}, {}};
    CountersignPath stored;
    if (!shell::guarded([&] { stored = CountersignRecords::update(row.now, *row.asRead); }, m_boxes.error,
                        conflicts))
        return 0;
    // The path as stored guards the next write; the cells keep what the user typed.
    m_grid.change(r, [&](PathRow& x) { x.asRead = stored; });
    return 1;
}

void frm合同审批会签路径::Check1_Click()
{
    // 刷新路径 reads the checkbox itself, so a toggle just reloads the list.
    shell::guarded([this] { 刷新路径(); }, m_boxes.error);
}

void frm合同审批会签路径::Command3_Click()
{
    close();
}

} // namespace contracts
