#include "invoicing/tax_items_window.h"

#include "invoicing/invoicing_grid_export.h"

#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "platform/ui.h"
#include "shell/activation_hook.h"
#include "shell/input_boxes.h"
#include "shell/operator_panels.h"
#include "shell/window_kit.h"
#include "subjects/subject_tree_loader.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>
#include <optional>

namespace invoicing {

using platform::Icon;

namespace {

const QString kFormat = QStringLiteral(
    "序  |<收费项目                  |<显示名称        |<对应科目                                      "
    "|<应税科目                                      |<税控盘对应项目编号        |<税控盘对应项目名称        "
    "|>税率（%）  |");

// The load and the office choice have no box of their own.
shell::ErrorBox loadBox()
{
    return shell::ErrorBox::descriptionOnly(QStringLiteral("系统设置"));
}

shell::WindowBoxes boxes()
{
    return shell::WindowBoxes::prompts(shell::ErrorBox::descriptionOnly(shell::promptTitle()));
}

// The link in its teal frame, resting or pressed (a dark border).
QString linkStyle(bool pressed)
{
    return QStringLiteral("QFrame { background: rgb(0, 128, 128); border: %1px solid %2; border-radius: 5px; }"
                          "QLabel { border: none; color: white; } QLabel:disabled { color: rgb(170, 200, 200); }")
        .arg(pressed ? 2 : 1)
        .arg(pressed ? QStringLiteral("rgb(0, 40, 40)") : QStringLiteral("rgb(0, 128, 128)"));
}

QString panelLook()
{
    return QStringLiteral("platform--DraggablePanel { background: rgb(236, 242, 250); }");
}

// The rate a save stores, when the cell reads as one.
std::optional<double> rateOf(const frm开票项目设置::Row& row)
{
    return storedRate(row.now.setting.rate.toString());
}

bool isSubjectColumn(int col)
{
    return col == frm开票项目设置::ColSubject || col == frm开票项目设置::ColTaxSubject;
}

} // namespace

frm开票项目设置::frm开票项目设置(QWidget* parent)
    : shell::SettingsForm(parent),
      m_grid((setupUi(this), MSFlexGrid1), [](const Row& r) { return QVariant(r.now.item.code); }),
      m_rows(m_grid, boxes())
{
    setObjectName(windowName());
    shell::maximiseOnActivation(this);
    for (int i = 0; i < 3; ++i) {
        Label2[i] = findChild<QLabel*>(QStringLiteral("Label2(%1)").arg(i));
        Shape1[i] = findChild<QFrame*>(QStringLiteral("Shape1(%1)").arg(i));
        Q_ASSERT(Label2[i] && Shape1[i]);
        setLinkPressed(i, false);
        Label2[i]->installEventFilter(this);
    }
    // The panels follow the office chosen; each shut enables the grid.
    apply->join(this, m_office, m_offices, m_grid.list(), m_officeRows);
    numbering->join(this, m_office);
    directories->join(this, m_office, *picker);
    directories->placePicker = [this](int box) { placePicker(box); };
    directories->closed = [this] {
        Picture3->hide();
        closeLinkPanel(Picture2);
    };
    picker->closed = [this] { Picture3->hide(); };
    apply->closed = [this] { closeLinkPanel(Picture1); };
    apply->readAgain = [this] { Combo1_Click(); };
    numbering->closed = [this] { closeLinkPanel(Picture4); };
    for (QWidget* frame : std::initializer_list<QWidget*>{Picture1, Picture2, Picture3, Picture4}) {
        frame->hide();
        frame->setStyleSheet(panelLook());
    }
    Picture5->hide();
    Picture8->hide();
    Image5->setPixmap(style()->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(14, 14));
    Image5->installEventFilter(this);
    Picture5->setStyleSheet(panelLook());
    shell::holdCodeToColumn(Text6, TaxItemRecords::table(), QStringLiteral("对应科目"));

    shell::setUpGrid(MSFlexGrid1, kFormat, {.hiddenColumns = 1});

    // What each cell shows of its row; the tax-control cells are typed, the
    // subjects picked. The ID column shows the stored row's ID, never seen.
    m_grid.numberColumn(ColNo)
        .column(ColItem, [](const Row& r) { return itemText(r.now.item); })
        .column(ColDisplay, [](const Row& r) { return r.now.item.displayName; })
        .column(ColSubject, [](const Row& r) { return subjectText(r.now.setting.subject, r.now.subjectName); })
        .column(ColTaxSubject,
                [](const Row& r) { return subjectText(r.now.setting.taxSubject, r.now.taxSubjectName); })
        .editedColumn(ColSkdh, [](const Row& r) { return r.now.setting.skdh; },
                      [](Row& r, const QString& t) { r.now.setting.skdh = t; })
        .editedColumn(ColSkxm, [](const Row& r) { return r.now.setting.skxm; },
                      [](Row& r, const QString& t) { r.now.setting.skxm = t; })
        .editedColumn(ColRate, [](const Row& r) { return r.now.setting.rate.toString(); },
                      [](Row& r, const QString& t) { r.now.setting.rate = t.isEmpty() ? QVariant() : QVariant(t); })
        .column(ColId, [](const Row& r) { return r.now.setting.id ? QVariant(r.now.setting.id) : QVariant(); });

    // One light blue box over the cell; it writes the cell on Enter only.
    MSFlexGrid1->setStyleSheet(QStringLiteral("QLineEdit#Text1 { background: rgb(204, 236, 255); }"));
    const QString& table = TaxItemRecords::table();
    for (int col = ColSubject; col <= ColRate; ++col) {
        platform::FlexGrid::TextSetup setup;
        if (col == ColSkdh)
            setup = [table](QLineEdit* box) {
                shell::holdToColumn(box, table, QStringLiteral("SKDH"));
                shell::allowOnly(box, shell::kDigits.toString());
            };
        else if (col == ColSkxm)
            setup = [table](QLineEdit* box) { shell::holdToColumn(box, table, QStringLiteral("SKXM")); };
        else if (col == ColRate)
            setup = [](QLineEdit* box) { shell::allowOnly(box, shell::kDigits.toString() + QLatin1Char('.'), true); };
        platform::FlexGrid::RowAction changed;
        if (!isSubjectColumn(col))
            changed = [this, col](int r) {
                m_grid.cellEdited(r, col);
                // Written by Enter or Tab: no longer what is stored.
                Label2[0]->setEnabled(false);
            };
        MSFlexGrid1->setTextEditor(col, QStringLiteral("Text1"), changed, {}, setup);
        MSFlexGrid1->setTextSelectedOnOpen(col);
        MSFlexGrid1->setTextEnterOnly(col, [this, col](int r) { entered(r, col); });
        if (isSubjectColumn(col))
            MSFlexGrid1->setTextButton(col, QStringLiteral("Command3"), QString(), [this](int) { Command3_Click(); });
    }

    // 保存: every row with its tax-control cells filled, or none (save()
    // checks that of every row first); then each rate a number.
    m_rows.checks = {
        {[](const Row& r, int) { return rateOf(r).has_value(); },
         [](const Row& r) { return badRateMessage(r.now.item); }, ColRate},
    };
    m_rows.write = [this](const Row& r) {
        TaxItemSetting s = r.now.setting;
        s.office = officeCode();
        s.chargeCode = r.now.item.code;
        s.rate = *rateOf(r);
        TaxItemLine out = r.now;
        out.setting = r.stored() ? TaxItemRecords::update(s, r.asRead->setting) : TaxItemRecords::insert(s);
        return out;
    };
    m_rows.failureLead = [this] { return notSavedMessage(officeName()); };
    m_rows.readAgainOnConflict = [this] { Combo1_Click(); };
    m_rows.written = [this](const QList<int>&) {
        boxes().say(savedMessage(officeName()));
        Combo1_Click();
    };

    StatusBar1->setPanels({});
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1, &platform::FlexGrid::scrolled, this, [this] { MSFlexGrid1_Scroll(); });
    // The subject panel belongs to the cell it was opened for; an office
    // choice refills the rows and leaves it open.
    connect(MSFlexGrid1, &platform::FlexGrid::currentCellChanged, this, [this](int row, int col) {
        if (!m_filling && Picture5->isVisible() && (col != m_subjectCol || row != m_grid.rowOf(m_subjectItem)))
            Picture5->hide();
    });
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](QTreeWidgetItem* node) { TreeView1_NodeClick(node); });
    shell::onClick(Command11, this, [this] { Command11_Click(); });
    shell::onClick(Command12, this, [this] { Command12_Click(); });
    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
    shell::onClick(Command16, this, [this] { Command16_Click(); });

    Command1->setEnabled(false);
    Command16->setEnabled(false);
    // Only the export shows it, in the buttons' place.
    ProgressBar1->hide();
    Label2[1]->setEnabled(false);
    Label2[2]->setEnabled(false);
}

frm开票项目设置::~frm开票项目设置()
{
    // The editor's hooks reach this window's members.
    MSFlexGrid1->closeActiveEditor();
}

void frm开票项目设置::onLoad()
{
    shell::showOperatorPanels(StatusBar1);

    // Each step reports its own failure; the window stays usable.
    shell::guarded([] { TaxItemRecords::reconnect(); }, loadBox());
    shell::guarded([this] {
        subjects::SubjectTreeSettings s;
        s.clearFirst = true;
        subjects::SubjectTreeLoader::load(TreeView1, s);
    }, loadBox());
    fillOffices();
    fillItems();
    Form_Resize();
}

void frm开票项目设置::fillOffices()
{
    Combo1->clear();
    shell::guarded([this] { m_offices.setRecords(offices::OfficeRecords::everyOffice()); }, loadBox());
    for (const OfficeEntry& o : m_offices.records())
        Combo1->addItem(o.code + QLatin1Char(' ') + o.name, o.code);
    Combo1->setCurrentIndex(-1);
}

void frm开票项目设置::fillItems()
{
    QList<Row> rows;
    shell::guarded([&] {
        for (const TaxChargeItem& item : charges::ChargeItemRecords::liveWithSubjects())
            rows.append(Row::fresh(itemLine(item)));
    }, loadBox());
    MSFlexGrid1->setUpdatesEnabled(false);
    m_grid.setRecords(rows);
    m_grid.widenToText(ColNo, ColDisplay);
    m_grid.widenToText(ColSkdh, ColRate);
    MSFlexGrid1->setUpdatesEnabled(true);
}

// ---------------------------------------------------------------------------
// Layout

void frm开票项目设置::resizeEvent(QResizeEvent* event)
{
    shell::SettingsForm::resizeEvent(event);
    Form_Resize();
}

void frm开票项目设置::Form_Resize()
{
    const int w = width();
    const int h = height();
    const int statusHeight = StatusBar1->height();
    const int top = Picture6->height();
    const int bottom = Picture7->height();
    Picture6->setGeometry(0, 0, w, top);
    StatusBar1->setGeometry(0, h - statusHeight, w, statusHeight);
    Picture7->setGeometry(0, std::max(top, h - statusHeight - bottom), w, bottom);
    // A window made very small leaves the grid no height, nothing worse.
    MSFlexGrid1->setGeometry(0, top, w, std::max(0, h - top - bottom - statusHeight));
    Command2->move(w - Command1->x() - Command2->width(), Command2->y());
    ProgressBar1->resize(std::max(0, w - 2 * ProgressBar1->x()), ProgressBar1->height());
}

bool frm开票项目设置::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (!(press || release) || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return shell::SettingsForm::eventFilter(watched, event);
    if (watched == Image5 && release) {
        Image5_Click();
        return true;
    }
    for (int i = 0; i < 3; ++i) {
        if (watched != Label2[i])
            continue;
        // A filter sees a disabled widget's mouse too: a greyed link is dead.
        if (!Label2[i]->isEnabled())
            return true;
        // Pressed, then resting again; the click follows the release.
        setLinkPressed(i, press);
        if (release && Label2[i]->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
            Label2_Click(i);
        return true;
    }
    return shell::SettingsForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Office choice

void frm开票项目设置::Combo1_Click()
{
    MSFlexGrid1->closeActiveEditor();
    for (QWidget* frame : std::initializer_list<QWidget*>{Picture1, Picture2, Picture3, Picture4})
        frame->hide();
    const OfficeEntry* chosen = m_offices.find(Combo1->currentData());
    if (!chosen)
        return;
    const OfficeEntry office = *chosen;

    platform::BusyCursor busy;
    Picture8->move((width() - Picture8->width()) / 2, (height() - Picture8->height()) / 2);
    Picture8->show();
    Picture8->raise();
    // The loading panel painted at once, before the read; the window's
    // other events and paints wait until the rows are in.
    Picture8->repaint();
    loadOffice(office);
    Picture8->hide();
}

QString frm开票项目设置::officeName() const
{
    return m_office.shown() ? firstWord(m_office.shown()->name) : QString();
}

bool frm开票项目设置::loadOffice(const OfficeEntry& office)
{
    QList<StoredTaxItem> stored;
    const bool read = shell::guarded([&] { stored = TaxItemRecords::ofOffice(office.code); }, loadBox());
    m_officeRows.clear();
    for (const StoredTaxItem& s : stored)
        m_officeRows.append(s.setting);
    const QHash<QString, int> latest = latestByItem(stored);
    // Every row starts again from its charge item's own subjects.
    QList<Row> rows;
    rows.reserve(m_grid.count());
    for (const Row& r : m_grid.records()) {
        const TaxChargeItem& item = r.now.item;
        const auto at = latest.constFind(itemKey(item.code));
        if (at == latest.cend()) {
            rows.append(Row::fresh(itemLine(item)));
            continue;
        }
        const StoredTaxItem& s = stored.at(*at);
        rows.append(Row{TaxItemLine{item, s.setting, s.subjectName, s.taxSubjectName}, storedLine(item, s)});
    }
    MSFlexGrid1->setUpdatesEnabled(false);
    m_filling = true;
    m_grid.setRecords(std::move(rows));
    m_filling = false;
    m_grid.widenToText(ColSkdh, ColRate);
    MSFlexGrid1->setUpdatesEnabled(true);
    if (!read) {
        // Nothing of the office is known: no office is chosen, nothing saved.
        Combo1->setCurrentIndex(-1);
        m_office.show(std::nullopt);
        Command1->setEnabled(false);
        return false;
    }
    m_office.show(office);
    Command1->setEnabled(true);
    Command16->setEnabled(true);
    MSFlexGrid1->setEnabled(true);
    for (QLabel* link : Label2)
        link->setEnabled(true);
    return true;
}

// ---------------------------------------------------------------------------
// The editor

void frm开票项目设置::MSFlexGrid1_Click()
{
    const int row = MSFlexGrid1->row();
    const int col = MSFlexGrid1->col();
    // What was typed and not entered goes; so do the panels over the grid.
    MSFlexGrid1->closeActiveEditor();
    Picture5->hide();
    Picture2->hide();
    Picture3->hide();
    Picture4->hide();
    if (m_grid.isEmpty())
        return;
    if (Combo1->currentIndex() < 0) {
        boxes().say(QStringLiteral("请选择管理处！"));
        Combo1->setFocus();
        return;
    }
    openEditor(row, col);
}

void frm开票项目设置::openEditor(int row, int col)
{
    Picture5->hide();
    if (!m_grid.record(row) || col < ColSubject || col > ColRate)
        return;
    if (isSubjectColumn(col))
        Label1_14_->setText(col == ColSubject ? QStringLiteral("选择对应科目") : QStringLiteral("选择应税科目"));
    MSFlexGrid1->setCurrent(row, col);
    MSFlexGrid1->activate(row, col);
    if (QWidget* editor = MSFlexGrid1->activeEditor())
        editor->setFocus();
}

void frm开票项目设置::entered(int row, int col)
{
    // Committed cells are not the stored ones: nothing to apply elsewhere
    // until the office's items are loaded again.
    Label2[0]->setEnabled(false);
    if (col >= ColRate)
        return; // the rate written, the cell stays current
    openEditor(row, col + 1);
    auto* box = qobject_cast<QLineEdit*>(MSFlexGrid1->activeEditor());
    const Row* r = m_grid.record(row);
    if (col + 1 == ColSkxm && box && r && box->text().isEmpty()) {
        // The item's name as a proposal; it reaches the cell with Enter.
        box->setText(firstWord(r->now.item.name));
        box->selectAll();
    }
}

void frm开票项目设置::MSFlexGrid1_Scroll()
{
    // The grid has closed the editor with its button; nothing else moves.
}

// ---------------------------------------------------------------------------
// The subject panel

void frm开票项目设置::Command3_Click()
{
    const int row = MSFlexGrid1->row();
    const int col = MSFlexGrid1->col();
    const Row* r = m_grid.record(row);
    if (!r)
        return;
    m_subjectItem = r->now.item.code;
    m_subjectCol = col;
    // Beside the cell, kept within the window.
    const QRect cell = MSFlexGrid1->cellRect(row, col);
    const QPoint right = MSFlexGrid1->viewport()->mapTo(this, cell.topRight());
    const int left = std::clamp(right.x() + shell::twipsToPixels(30), 0, std::max(0, width() - Picture5->width()));
    const int top = std::max(0, (MSFlexGrid1->height() - Picture5->height()) / 2);
    Picture5->move(left, top);
    Picture5->setVisible(!Picture5->isVisible());
    Picture5->raise();
    // The row's 对应科目 to start from, also for its 应税科目.
    const QString code = r->now.setting.subject;
    offerSubject(code, r->now.subjectName, subjectText(code, r->now.subjectName));
    if (code.isEmpty())
        return;
    if (QTreeWidgetItem* node = TreeView1->node(subjects::SubjectTreeLoader::nodeKey(code))) {
        const QSignalBlocker quiet(TreeView1);
        TreeView1->setCurrentItem(node);
        TreeView1->scrollToItem(node);
    }
}

void frm开票项目设置::offerSubject(const QString& code, const QString& name, const QString& text)
{
    m_offeredCode = code;
    m_offeredName = name;
    shell::showText(Text6, text);
}

void frm开票项目设置::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    if (!node)
        return;
    offerSubject(subjects::SubjectTreeLoader::codeFromKey(platform::KeyedTree::key(node)),
                 subjects::SubjectTreeLoader::nameOf(node), node->text(0));
}

void frm开票项目设置::Command11_Click()
{
    const int row = m_grid.rowOf(m_subjectItem);
    const int col = m_subjectCol;
    if (!m_grid.record(row) || !isSubjectColumn(col)) {
        Picture5->hide();
        return;
    }
    // The subject Text6 names, picked or typed: the one offered there, or a
    // typed code named as the tree names it (one the tree does not know
    // keeps the text after it); an empty box names none.
    const QString text = Text6->text().trimmed();
    const QString code = firstWord(text);
    QString name;
    if (!code.isEmpty()) {
        if (code == m_offeredCode)
            name = m_offeredName;
        else if (QTreeWidgetItem* node = TreeView1->node(subjects::SubjectTreeLoader::nodeKey(code)))
            name = subjects::SubjectTreeLoader::nameOf(node);
        else
            name = text.mid(code.size() + 1);
    }
    m_grid.change(row, [&](Row& r) {
        if (col == ColSubject) {
            r.now.setting.subject = code;
            r.now.subjectName = withoutLineBreaks(name);
        } else {
            r.now.setting.taxSubject = code;
            r.now.taxSubjectName = name;
        }
    });
    entered(row, col);
}

void frm开票项目设置::Command12_Click()
{
    Picture5->hide();
    MSFlexGrid1->closeActiveEditor();
}

void frm开票项目设置::Image5_Click()
{
    Command12_Click();
}

// ---------------------------------------------------------------------------
// The link bar

void frm开票项目设置::setLinkPressed(int index, bool pressed)
{
    Shape1[index]->setStyleSheet(linkStyle(pressed));
}

void frm开票项目设置::Label2_Click(int index)
{
    if (!Label2[index]->isEnabled())
        return;
    QWidget* frames[3] = {Picture1, Picture2, Picture4};
    QWidget* frame = frames[index];
    // Every other panel goes, the apply panel stays; no cell is edited
    // while a panel is open.
    for (QWidget* other : std::initializer_list<QWidget*>{Picture2, Picture3, Picture4, Picture5})
        other->hide();
    MSFlexGrid1->closeActiveEditor();
    MSFlexGrid1->setEnabled(false);
    const bool loaded = frame == Picture2 ? directories->readFile()
                      : frame == Picture4 ? numbering->获取编号()
                                          : true;
    if (!loaded) {
        MSFlexGrid1->setEnabled(true);
        return;
    }
    frame->move(Shape1[index]->mapTo(this, QPoint(0, Shape1[index]->height() + shell::twipsToPixels(90))));
    frame->show();
    frame->raise();
}

void frm开票项目设置::placePicker(int box)
{
    const QLineEdit* text = directories->Text2[box];
    Picture3->move(text->mapTo(this, QPoint(0, text->height() + shell::twipsToPixels(15))));
    Picture3->setVisible(!Picture3->isVisible());
    Picture3->raise();
}

void frm开票项目设置::closeLinkPanel(QWidget* frame)
{
    frame->hide();
    MSFlexGrid1->setEnabled(true);
}

// ---------------------------------------------------------------------------
// Save and close

void frm开票项目设置::Command1_Click()
{
    save();
}

void frm开票项目设置::save()
{
    MSFlexGrid1->closeActiveEditor();
    if (officeCode().isEmpty())
        return;
    QList<int> rows;
    for (int i = 0; i < m_grid.count(); ++i) {
        const int r = m_grid.firstRow() + i;
        if (cellsFilled(m_grid.record(r)->now.setting) != CellsFilled::None)
            rows << r;
    }
    if (rows.isEmpty())
        return; // nothing to write, nothing to say
    // An incomplete row is named before any rate: the rows from the top.
    for (int r : rows) {
        const Row* row = m_grid.record(r);
        if (cellsFilled(row->now.setting) == CellsFilled::Some) {
            boxes().say(incompleteMessage(row->now.item));
            m_rows.focusCell(r, ColSkdh);
            return;
        }
    }
    if (!shell::guarded([] { TaxItemRecords::reconnect(); }, boxes().error, {}, notSavedMessage(officeName())))
        return;
    m_rows.save(rows);
}

void frm开票项目设置::Command2_Click()
{
    shell::closeForm(this);
}

void frm开票项目设置::Command16_Click()
{
    const QString office = exportedOfficeName(Combo1->currentText());
    GridExport how;
    how.sheet.sheetName = QStringLiteral("税控项目设置报表");
    how.sheet.title = QStringLiteral("税控项目设置表");
    how.sheet.line3 = QStringLiteral(" 管理处：") + office;
    how.sheet.textColumns = {ColSubject, ColTaxSubject, ColSkdh};
    how.sheet.numberColumn = ColRate;
    how.presetName = QStringLiteral("税控项目设置表_") + office;
    how.success = QStringLiteral("税控项目设置表导出成功！");
    how.busy = [this](bool busy) {
        for (QPushButton* b : {Command1, Command2, Command16})
            b->setVisible(!busy);
        if (!busy)
            ProgressBar1->hide();
    };
    how.progress = [this](int row, int rows) {
        if (row == 1) {
            // One repaint before the body, none inside it.
            ProgressBar1->setRange(0, rows + 1);
            ProgressBar1->setValue(row);
            ProgressBar1->show();
            ProgressBar1->repaint();
            return;
        }
        ProgressBar1->setValue(row);
    };
    exportInvoicingGrid(MSFlexGrid1, how);
}

} // namespace invoicing
