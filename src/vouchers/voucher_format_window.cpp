/*
 * Edits the voucher print format: the page size and the lines, free texts and data fields drawn on
 * it. Each of the three grids is bound to one list in m_elements, and Picture3 draws the same
 * lists, so a change made through a list shows in its grid and on the page. onLoad reads the
 * stored format; a non-empty FormatCode leads to 刷新格式, otherwise the page-size tab opens with 290
 * by 210. Command13 writes everything through VoucherFormatRecords::save and Command10 writes only
 * the size; a StaleElement goes to staleElement, which re-reads just that element. Page presses,
 * moves and releases reach the Label2, Label4 and Picture5 handlers, which share Dragging and
 * DragOffsetX/Y, while m_chosen tracks the chosen element of each kind.
 */
#include "vouchers/voucher_format_window.h"

#include "platform/ui.h"
#include "shell/activation_hook.h"
#include "shell/drop_down_list.h"
#include "shell/error_guard.h"
#include "shell/input_boxes.h"
#include "shell/number_cell_keys.h"
#include "shell/shared_procedures.h"
#include "shell/window_kit.h"
#include "vouchers/voucher_format_rules.h"
#include "vouchers/voucher_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabBar>
#include <QTimer>

#include <type_traits>

namespace vouchers {

namespace {

// Headings are split by "|". Each format ends with "|", which leaves an empty last heading for the
// ID column that setUpElementGrid hides. That is why each widths list in onLoad has one entry
// fewer than its columns (six for the line grid).
const QString kLineFormat = QStringLiteral("<序|<X1      |<Y1      |<X2      |<Y2      |线宽|");
const QString kTextFormat = QStringLiteral("<序|<内容                |<L      |<T      |<字体 |<字号|<粗体|");
const QString kFieldFormat = QStringLiteral("序|内容         |L      |T      |W     |行|字体 |字号|粗体|");
const QString kPictureFormat = QStringLiteral("序|图片     |L      |T      |W      |H     |");

// Converts the designed twip sizes to pixels with integer division: 4850 / 15 gives 323 px, and
// 615 / 15 gives 41 px.
constexpr int kTwip = 15; // twips per pixel
// A "…" column leaves room for its button on either side of its centred
// text, so the button never covers it.
constexpr int kButtonRoomTwips = 2 * 18 * kTwip;

// An element with ID 0 is not stored yet, so its ID cell stays empty instead of showing 0.
QString idText(qint64 id)
{
    return id ? QString::number(id) : QString();
}

// Every column centred, the last (the ID) without width, the headings without
// the blanks that widen them ("内容", not "内容 …"), 4850 twips wide.
void setUpElementGrid(platform::FlexGrid* grid, const QString& format, const QList<int>& widths)
{
    // hiddenColumns = 1 hides the trailing ID column, which is why the format strings end with an
    // empty heading.
    shell::setUpGrid(grid, format, {.widths = widths, .hiddenColumns = 1, .trimHeadings = true, .centredCells = true});
    // Only the width is set, to 323 px; the height the form gave the grid is kept.
    grid->resize(4850 / kTwip, grid->height());
}

} // namespace

frm自定义凭证格式::frm自定义凭证格式(QWidget* parent) : shell::SettingsForm(parent)
{
    setupUi(this);
    shell::maximiseOnActivation(this);
    Command11->hide(); // 删除格式 has no action
    for (QGroupBox* frame : {Frame1, Frame2, Frame3, Frame4, Frame5})
        frame->setAutoFillBackground(true); // the raised panel covers the others
    // The tab order must match the Frame1 to Frame5 order in raisePanel, because a tab index picks
    // the frame to raise. Index 4 is the page-size panel that onLoad opens when no format is
    // stored.
    for (const char* tab : {"画线", "文字", "凭证内容", "插入图片", "页面设置"})
        TabStrip1->addTab(QString::fromUtf8(tab));
    StatusBar1->setPanels(shell::StatusPanels::departmentPostDateTime());

    // The grid shows m_elements.lines through this binding. The number column counts rows and the
    // hidden ID column uses idText, so an unsaved line shows no ID.
    m_lines = std::make_unique<platform::RecordGrid<LineElement>>(MSFlexGrid1, m_elements.lines);
    m_lines->numberColumn(LineNo).column(LineId, [](const LineElement& e) { return idText(e.id); });
    // Relies on LineX1 to LineW being consecutive column numbers; each cell's text comes from
    // cellText for that column.
    for (int col = LineX1; col <= LineW; ++col)
        m_lines->column(col, [col](const LineElement& e) { return cellText(e, col); });
    m_texts = std::make_unique<platform::RecordGrid<TextElement>>(MSFlexGrid2, m_elements.texts);
    m_texts->numberColumn(TextNo).column(TextId, [](const TextElement& e) { return idText(e.id); });
    for (int col = TextContent; col <= TextBold; ++col)
        m_texts->column(col, [col](const TextElement& e) { return cellText(e, col); });
    m_fields = std::make_unique<platform::RecordGrid<FieldElement>>(MSFlexGrid3, m_elements.fields);
    m_fields->numberColumn(FieldNo).column(FieldId, [](const FieldElement& e) { return idText(e.id); });
    for (int col = FieldContent; col <= FieldBold; ++col)
        m_fields->column(col, [col](const FieldElement& e) { return cellText(e, col); });
    // The columns widen to their texts (a "…" column beside its button).
    constexpr int kButtonedMarginTwips = platform::RecordGridBase::kDefaultMarginTwips + kButtonRoomTwips;
    // Each call widens the listed column range to fit its texts. The font, size and bold columns,
    // and the field 内容 column, get an extra 540 twips (18 px on each side) so their "…" button
    // never covers the centred text.
    m_lines->widenAsListed(LineX1, LineW);
    m_texts->widenAsListed(TextContent, TextT);
    m_texts->widenAsListed(TextFont, TextBold, kButtonedMarginTwips);
    m_fields->widenAsListed(FieldL, FieldRows);
    m_fields->widenAsListed(FieldContent, FieldContent, kButtonedMarginTwips);
    m_fields->widenAsListed(FieldFont, FieldBold, kButtonedMarginTwips);
    // The page reads the same element lists the grids edit. Its resized hook reruns 纸张尺寸调整, so the
    // page is placed again in a viewport of the new size.
    Picture3->setElements(&m_elements);
    Picture3->resized = [this] { 纸张尺寸调整(); };

    // A field-name pick list that lives inside Frame3 and starts hidden. Its 1545 by 4365 twips
    // become 103 by 291 px.
    List1 = shell::named<QListWidget>(QStringLiteral("List1"), Frame3);
    List1->setStyleSheet(QStringLiteral("QListWidget { background: rgb(192, 255, 255); }"));
    List1->resize(1545 / kTwip, 4365 / kTwip);
    List1->hide();
    List1->addItems(fieldNames()); // FillFieldNameList
    // A pick goes to List1_Click, which writes the name into the field row the list was opened
    // for.
    shell::connectDropDownPick(List1, [this] { List1_Click(); });
    setUpEditors();

    // A child of the page's viewport, so positions mapped from the scene into viewport coordinates
    // place it straight over a text label.
    Text7 = shell::named<QLineEdit>(QStringLiteral("Text7"), Picture3->viewport());
    {
        QFont f(QStringLiteral("宋体"));
        f.setPointSizeF(9);
        Text7->setFont(f);
    }
    // Every keystroke is the text's 内容 at once: held to the column as the
    // grid's own editor is.
    shell::holdToColumn(Text7, VoucherFormatRecords::textTable(), QStringLiteral("内容"));
    Text7->hide();
    // It lies over its label wherever the page goes (a scroll, a relayout).
    Picture3->pageMoved = [this] { placeText7(); };
    connect(Text7, &QLineEdit::textEdited, this, [this] { Text7_Change(); });
    connect(Text7, &QLineEdit::returnPressed, this, [this] { Text7_KeyPress(13); });
    // For text and field hits the index is the 1-based grid row, which is why the handlers
    // subtract 1 for the lists and page items.
    Picture3->doubleClicked = [this](PageView::Hit hit) {
        if (hit.target == PageView::Target::Text)
            Label2_DblClick(hit.index);
    };

    using Target = PageView::Target;
    Picture3->pageClicked = [this] { Picture4_Click(); };
    // Label handlers take the press point in twips, converted from the page's mm. The line-end
    // handles take it in mm unchanged.
    Picture3->pressed = [this](PageView::Hit hit, QPointF at, Qt::MouseButton) {
        if (hit.target == Target::Text)
            Label2_MouseDown(hit.index, twipsOfMm(at.x()), twipsOfMm(at.y()));
        else if (hit.target == Target::Field)
            Label4_MouseDown(hit.index, twipsOfMm(at.x()), twipsOfMm(at.y()));
        else if (hit.target == Target::Handle)
            Picture5_MouseDown(hit.index, at.x(), at.y());
    };
    Picture3->moved = [this](PageView::Hit hit, QPointF at) {
        if (hit.target == Target::Text)
            Label2_MouseMove(hit.index, twipsOfMm(at.x()), twipsOfMm(at.y()));
        else if (hit.target == Target::Field)
            Label4_MouseMove(hit.index, twipsOfMm(at.x()), twipsOfMm(at.y()));
        else if (hit.target == Target::Handle)
            Picture5_MouseMove(hit.index, at.x(), at.y());
    };
    Picture3->released = [this](PageView::Hit hit) {
        if (hit.target == Target::Text)
            Label2_MouseUp(hit.index);
        else if (hit.target == Target::Field)
            Label4_MouseUp(hit.index);
        else if (hit.target == Target::Handle)
            Picture5_MouseUp(hit.index);
    };

    // A data-cell click selects that row's element and opens the cell's editor. See
    // MSFlexGrid1_Click and its siblings.
    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid2, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid2_Click(); });
    connect(MSFlexGrid3, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid3_Click(); });
    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
    shell::onClick(Command3, this, [this] { Command3_Click(); });
    shell::onClick(Command4, this, [this] { Command4_Click(); });
    shell::onClick(Command5, this, [this] { Command5_Click(); });
    shell::onClick(Command6, this, [this] { Command6_Click(); });

    shell::onClick(Command10, this, [this] { Command10_Click(); });
    shell::onClick(Command13, this, [this] { Command13_Click(); });
    shell::onClick(Command14, this, [this] { Command14_Click(); });
    // Toggling the grid redraws the page through 纸张尺寸调整, which passes the check state to setGrid.
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
}

frm自定义凭证格式::~frm自定义凭证格式()
{
    // The editors' hooks reach this window's members.
    for (platform::FlexGrid* grid : {MSFlexGrid1, MSFlexGrid2, MSFlexGrid3})
        grid->closeActiveEditor();
}

// Everything runs inside shell::guarded with the error box, including the database read in
// readStoredFormat.
void frm自定义凭证格式::onLoad()
{
    shell::guarded([this] {
        // 5600 twips give 373 px. layOut puts the viewport's left edge 2 px right of this panel.
        Picture1->resize(5600 / kTwip, Picture1->height());
        // Frame1 is raised last so it ends on top; it is the panel of tab 0.
        for (QGroupBox* frame : {Frame2, Frame3, Frame4, Frame5, Frame1})
            frame->raise();
        // Widths that fit each grid's 4850 twips without a scroll bar.
        setUpElementGrid(MSFlexGrid1, kLineFormat, {28, 58, 58, 58, 58, 40});
        setUpElementGrid(MSFlexGrid2, kTextFormat, {28, 90, 42, 42, 44, 34, 34});
        setUpElementGrid(MSFlexGrid3, kFieldFormat, {28, 70, 38, 38, 38, 24, 38, 30, 30});
        setUpElementGrid(MSFlexGrid4, kPictureFormat, {28, 90, 48, 48, 48, 48});
        // Sizes Picture3 before anything is drawn into it, because the page is placed against the
        // viewport's current size.
        layOut();

        readStoredFormat();
        // A format row counts as stored only when its code is non-empty. 刷新格式 then shows its size
        // and loads its elements.
        if (!FormatCode.isEmpty()) {
            刷新格式();
            return;
        }
        // With no format row, 确定 stays off because writePageSize needs a row read. The user starts
        // on the page-size tab with 290 by 210.
        Command10->setEnabled(false);
        Command11->setEnabled(false);
        Picture1->setEnabled(true);
        Picture3->show();
        TabStrip1->setCurrentIndex(4);
        raisePanel(4);
        Text3->setText(QStringLiteral("290"));
        Text4->setText(QStringLiteral("210"));
        清除格式();
        m_elements.clear();
        纸张尺寸调整();
    }, m_boxes.error);
}

// Handles are hidden and editors closed first, so no open editor or handle stays on an element
// that loadElements replaces.
void frm自定义凭证格式::刷新格式()
{
    Picture3->hideHandles();
    closeEditors();
    // The stored size is shown in single precision, as kept in PageHeight and PageWidth, so 297.5
    // shows as "297.5".
    Text3->setText(singleText(PageHeight));
    Text4->setText(singleText(PageWidth));
    纸张尺寸调整();
    Command11->setEnabled(true);
    TabStrip1->setCurrentIndex(0);
    loadElements();
    raisePanel(0);
    Command10->setEnabled(true);
    Picture1->setEnabled(true);
    Picture3->show();
}

void frm自定义凭证格式::loadElements()
{
    // Every element goes, then every stored row comes: the rows are read
    // first, so the page's items are reused for the elements read back.
    QList<FormatLine> lines;
    QList<FormatText> texts;
    QList<FormatField> fields;
    // A failed read empties the designer instead of leaving the previous elements on show. The
    // rethrow lets the caller's guard report the error.
    try {
        lines = VoucherFormatRecords::lines();
        texts = VoucherFormatRecords::texts();
        fields = VoucherFormatRecords::fields();
    } catch (...) {
        清除格式();
        throw;
    }
    m_elements.load(lines, texts, fields);
    // Nothing is chosen after a load, so the three delete buttons stay off until a row is clicked.
    Command2->setEnabled(false);
    Command4->setEnabled(false);
    Command6->setEnabled(false);
}

void frm自定义凭证格式::清除格式()
{
    m_elements.clear();
    Command2->setEnabled(false);
    Command4->setEnabled(false);
    Command6->setEnabled(false);
}

void frm自定义凭证格式::图片列表()
{
    // Replaces every line with the bill format's lines as new elements; the other element lists
    // are untouched.
    shell::guarded([this] {
        QList<LineElement> listed;
        for (const FormatLine& row : VoucherFormatRecords::billLines()) {
            LineElement e = lineElement(row);
            e.id = 0; // not a row of this format: the save would add it
            e.drawn = false;
            // A fresh serial keeps each copied line apart from the elements already on the page.
            e.serial = m_elements.nextSerial();
            listed << e;
        }
        m_elements.lines.setRecords(listed);
    }, m_boxes.error);
}

namespace {

// What a size box holds as the page is drawn while it is typed: 0 for what
// the number rule does not take.
double drawnSize(const QLineEdit* box, const QString& column)
{
    return shell::numberForColumn(box->text().trimmed(), VoucherFormatRecords::formatTable(), column,
                                  shell::kNotNegative)
        .value_or(0);
}

} // namespace

void frm自定义凭证格式::纸张尺寸调整()
{
    // The page is drawn from what the boxes hold now, not from the stored size, so typing redraws
    // it at once. A box the number rule refuses draws as 0.
    Picture3->setPageSize(drawnSize(Text3, QStringLiteral("高")), drawnSize(Text4, QStringLiteral("宽")));
    // The grid's spacing is not stored: a plain size.
    const auto spacing = [](const QLineEdit* box) {
        // An empty table and column name give only the plain not-negative number rule; anything
        // refused becomes spacing 0, which draws no grid lines.
        return shell::numberForColumn(box->text().trimmed(), {}, {}, shell::kNotNegative).value_or(0);
    };
    Picture3->setGrid(Check1->isChecked(), spacing(Text6), spacing(Text5));
    // Runs after both the size and the grid are set, so the page is placed once with both.
    Picture3->relayout();
}

// m_format keeps the whole row as read; it is the asRead that writePageSize and save compare with
// the stored row. The size fields keep single precision.
void frm自定义凭证格式::keepFormat(const VoucherFormat& f)
{
    PageHeight = float(f.high);
    PageWidth = float(f.wide);
    FormatCode = f.code;
    FormatId = f.id;
    m_format = f;
}

void frm自定义凭证格式::readStoredFormat()
{
    // Everything is reset first, so an empty table leaves FormatCode empty and m_format unset,
    // which onLoad and Command10 read as no format.
    PageHeight = 0;
    PageWidth = 0;
    FormatCode.clear();
    FormatId = 0;
    m_format.reset();
    for (const VoucherFormat& f : VoucherFormatRecords::formats())
        keepFormat(f); // the last row read is kept
}

// Handed to shell::guarded as conflicts.readAgain. It refreshes m_format so the next write
// compares with the row as it now stands.
void frm自定义凭证格式::readFormatAgain()
{
    readStoredFormat();
    // The page shows the size stored; the elements keep their edits.
    const bool stored = !FormatCode.isEmpty();
    if (stored) {
        // Only a stored row replaces the boxes; without one, the typed size stays and 确定 is turned
        // off.
        Text3->setText(singleText(PageHeight));
        Text4->setText(singleText(PageWidth));
    }
    Command10->setEnabled(stored);
    纸张尺寸调整();
}

std::optional<QSizeF> frm自定义凭证格式::pageSizeTyped()
{
    // The page's 高 and 宽: sizes, held to their column, refused by name; a
    // page without height or width has no room for a voucher.
    const std::pair<QLineEdit*, QString> boxes[2] = {{Text3, QStringLiteral("高")}, {Text4, QStringLiteral("宽")}};
    double size[2] = {0, 0};
    // Height is checked before width, so only the first bad box is reported and takes the focus.
    for (int i = 0; i < 2; ++i) {
        const shell::ColumnNumber n = shell::readNumber(boxes[i].first->text().trimmed(),
                                                        VoucherFormatRecords::formatTable(), boxes[i].second,
                                                        shell::kNotNegative);
        // A number that passes the rule but is 0 is also refused. "0" gives "纸张高必须大于零！", "abc"
        // gives "纸张高必须是数字！", and other faults use numberFaultMessage.
        if (!n.ok() || n.value == 0) {
            const QString field = QStringLiteral("纸张") + boxes[i].second;
            QString refusal = field + QStringLiteral("必须大于零！");
            if (n.fault == shell::NumberFault::NotANumber)
                refusal = field + QStringLiteral("必须是数字！");
            else if (!n.ok())
                refusal = shell::numberFaultMessage(n.fault, field);
            platform::ui().message(refusal, platform::Buttons::Ok, platform::Icon::Information,
                                   platform::programTitle());
            boxes[i].first->setFocus();
            return std::nullopt;
        }
        size[i] = n.value;
    }
    // QSizeF takes the width first, so size[1] (宽) comes before size[0] (高).
    return QSizeF(size[1], size[0]);
}

void frm自定义凭证格式::Command10_Click()
{
    if (!m_format)
        return; // enabled only while a format row exists
    // readFormatAgain runs as the conflict handler, so a refused write leaves m_format as the
    // stored row.
    shell::Conflicts conflicts;
    conflicts.readAgain = [this] { readFormatAgain(); };
    shell::guarded([this] {
        const std::optional<QSizeF> size = pageSizeTyped();
        if (!size)
            return;
        // Height then width, matching writePageSize's parameters, from the QSizeF that
        // pageSizeTyped built.
        const PageSizeWritten written = VoucherFormatRecords::writePageSize(*m_format, size->height(), size->width());
        // The written row becomes the new asRead; without this, the next 确定 would compare with the
        // old row and be refused.
        keepFormat(written.now);
        纸张尺寸调整();
    }, m_boxes.error, conflicts);
}

void frm自定义凭证格式::Command13_Click()
{
    shell::Conflicts conflicts;
    conflicts.readAgain = [this] { readFormatAgain(); };
    shell::guarded([this] {
        // Every element cell is checked before the page size and before any write, so a bad cell
        // stops the save with nothing written.
        if (const auto bad = m_elements.firstBadNumber()) {
            platform::ui().message(badCellMessage(*bad), platform::Buttons::Ok, platform::Icon::Information,
                                   platform::programTitle());
            return;
        }
        const std::optional<QSizeF> size = pageSizeTyped();
        if (!size)
            return;
        QList<ElementWrite<FormatLine>> lines;
        QList<ElementWrite<FormatText>> texts;
        QList<ElementWrite<FormatField>> fields;
        // The write lists follow list order, so a StaleElement's index is the element's place in
        // m_elements.
        for (const LineElement& e : m_elements.lines.records())
            lines << lineWrite(e);
        for (const TextElement& e : m_elements.texts.records())
            texts << textWrite(e);
        for (const FieldElement& e : m_elements.fields.records())
            fields << fieldWrite(e);
        std::optional<std::pair<ElementKind, int>> stale;
        {
            // The busy cursor is scoped so it is gone before staleElement shows its message box.
            const platform::BusyCursor busy;
            PageSizeWritten written;
            try {
                written = VoucherFormatRecords::save(m_format, size->height(), size->width(),
                                                     lines, texts, fields);
            } catch (const StaleElement& e) {
                stale = std::pair(e.kind(), e.index());
            }
            if (!stale) {
                keepFormat(written.now);
                // A first save adds the format row, so 确定 becomes usable and the page is redrawn
                // from the size stored.
                if (written.created) {
                    Command10->setEnabled(true);
                    纸张尺寸调整();
                }
                // Reloads every element from the database, so newly added elements get their IDs
                // and their rows as read for the next save.
                刷新格式();
            }
        }
        if (stale)
            staleElement(stale->first, stale->second);
    }, m_boxes.error, conflicts);
}

namespace {

QString panelOf(ElementKind kind)
{
    switch (kind) {
    case ElementKind::Line: return QStringLiteral("画线");
    case ElementKind::Text: return QStringLiteral("文字");
    case ElementKind::Field: return QStringLiteral("凭证内容");
    }
    // Reached only for a kind outside the three listed, which gives an empty panel name.
    return {};
}

// The element as its row now stands (its key and mark kept), or gone with it.
template <class E, class Row>
void readElementAgain(platform::RecordList<E>& list, int index, std::optional<Row> (*read)(qint64),
                      E (*elementOf)(const Row&))
{
    const E* e = list.at(index);
    if (!e)
        return;
    // An element never stored has no row to read and is handled as gone.
    const std::optional<Row> now = e->stored ? read(e->stored->id) : std::nullopt;
    if (!now) {
        list.removeAt(index);
        // Removing index 2 of five elements moves the last two up to indices 2 and 3, and each is
        // reapplied so it shows its new row.
        for (int i = index; i < list.count(); ++i)
            list.change(i, [](E& later) { applyCells(later); });
        return;
    }
    E fresh = elementOf(*now);
    // The serial and mark are kept, so the page item and the selection stay with the re-read
    // element.
    fresh.serial = e->serial;
    fresh.marked = e->marked;
    list.change(index, [&](E& old) { old = fresh; });
}

} // namespace

void frm自定义凭证格式::staleElement(ElementKind kind, int index)
{
    // Editors close and Text7 hides before the list changes, so no open editor writes into a row
    // that is replaced or removed.
    closeEditors();
    Text7->hide();
    // The row is shown 1-based with its panel, as "【文字】第3行：", followed by the shared stale-record
    // message.
    platform::ui().message(QStringLiteral("【%1】第%2行：").arg(panelOf(kind)).arg(index + 1) + db::StaleRecord::message(),
                           platform::Buttons::Ok, platform::Icon::Information, m_boxes.error.title);
    shell::guarded([&] {
        if (kind == ElementKind::Line) {
            readElementAgain(m_elements.lines, index, &VoucherFormatRecords::line, &lineElement);
            // The chosen line may be gone or moved, so its handles are hidden rather than left at
            // the old ends.
            Picture3->hideHandles();
        } else if (kind == ElementKind::Text) {
            readElementAgain(m_elements.texts, index, &VoucherFormatRecords::text, &textElement);
        } else {
            readElementAgain(m_elements.fields, index, &VoucherFormatRecords::field, &fieldElement);
        }
    }, m_boxes.error);
}

void frm自定义凭证格式::Command14_Click()
{
    shell::closeForm(this);
}

void frm自定义凭证格式::Check1_Click()
{
    纸张尺寸调整();
}

void frm自定义凭证格式::TabStrip1_Click()
{
    // Handles belong to the line panel and are hidden when any tab is clicked. currentIndex is -1
    // only when the bar has no tabs.
    Picture3->hideHandles();
    const int tab = TabStrip1->currentIndex();
    if (tab >= 0)
        raisePanel(tab);
}

void frm自定义凭证格式::raisePanel(int tab)
{
    QGroupBox* frames[] = {Frame1, Frame2, Frame3, Frame4, Frame5};
    // Indices outside the five panels are ignored, so a bad tab index raises nothing.
    if (tab < 0 || tab > 4)
        return;
    frames[tab]->show();
    frames[tab]->raise();
}

void frm自定义凭证格式::resizeEvent(QResizeEvent* event)
{
    shell::SettingsForm::resizeEvent(event);
    layOut();
}

void frm自定义凭证格式::layOut()
{
    // The bars along the bottom, the panel along the left, the viewport in
    // what is left (in twips as designed: 30 beside the panel, 45 short of
    // the edges).
    const int w = width();
    const int h = height();
    const int statusHeight = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, h - statusHeight, w, statusHeight);
    // In pixels: the bottom bar is 41 px, the gap beside the panel 2 px and the margin to the
    // edges 3 px.
    const int barHeight = 615 / kTwip;
    Picture2->setGeometry(0, h - statusHeight - barHeight, w, barHeight);
    // A 1 px rule 2 px from the top, reaching 2 px past the right edge.
    Line1->setGeometry(0, 30 / kTwip, w + 30 / kTwip, 1);
    Picture1->setGeometry(0, 0, Picture1->width(), std::max(0, h - statusHeight - barHeight));
    const int left = Picture1->x() + Picture1->width() + 30 / kTwip;
    Picture3->setGeometry(left, Picture1->y(), std::max(0, w - left - 45 / kTwip),
                          std::max(0, h - barHeight - statusHeight - 45 / kTwip));
    // Mirrors Command13: Command14's gap to the right edge equals Command13's x.
    Command14->move(w - Command13->x() - Command14->width(), Command14->y());
}

// ---------------------------------------------------------------------------
// Selecting

int frm自定义凭证格式::chosenRow(ElementKind kind) const
{
    // Returns a 1-based row: the chosen element when there is one, otherwise the grid's current
    // row when it is a data row, otherwise 1, and 0 for an empty list. With three lines and the
    // grid on its heading row 0, the result is 1.
    if (const int i = m_chosen.index(kind); i >= 0)
        return i + 1;
    const platform::RecordListBase* lists[] = {&m_elements.lines, &m_elements.texts, &m_elements.fields};
    const platform::FlexGrid* grids[] = {MSFlexGrid1, MSFlexGrid2, MSFlexGrid3};
    const int count = lists[int(kind)]->count();
    const int row = grids[int(kind)]->row();
    return count == 0 ? 0 : row >= 1 && row <= count ? row : 1;
}

// Handle 0 sits on the line's from end and handle 1 on its to end; Picture5_MouseMove moves the
// end with the same index.
void frm自定义凭证格式::placeHandles()
{
    if (const LineElement* e = m_chosen.line()) {
        Picture3->placeHandle(0, e->from);
        Picture3->placeHandle(1, e->to);
    }
}

void frm自定义凭证格式::closeEditors()
{
    for (platform::FlexGrid* grid : {MSFlexGrid1, MSFlexGrid2, MSFlexGrid3})
        grid->closeActiveEditor();
    List1->hide();
}

void frm自定义凭证格式::MSFlexGrid1_Click()
{
    // The old editor is closed first, so activate opens a new one on the clicked cell and
    // editorKeys reaches that one.
    MSFlexGrid1->closeActiveEditor();
    const int row = m_lines->currentRow();
    if (row < 0)
        return;
    // The grid row is 1-based and the chosen index is 0-based.
    m_chosen.click(ElementKind::Line, row - 1);
    placeHandles();
    MSFlexGrid1->activate(row, MSFlexGrid1->col());
    editorKeys(MSFlexGrid1);
    Command2->setEnabled(true);
}

void frm自定义凭证格式::MSFlexGrid2_Click()
{
    MSFlexGrid2->closeActiveEditor();
    const int row = m_texts->currentRow();
    if (row < 0)
        return;
    m_chosen.click(ElementKind::Text, row - 1);
    MSFlexGrid2->activate(row, MSFlexGrid2->col());
    editorKeys(MSFlexGrid2);
    Command4->setEnabled(true);
}

void frm自定义凭证格式::MSFlexGrid3_Click()
{
    MSFlexGrid3->closeActiveEditor();
    List1->hide(); // a name lands only in the row the list was opened for
    const int row = m_fields->currentRow();
    if (row < 0)
        return;
    m_chosen.click(ElementKind::Field, row - 1);
    MSFlexGrid3->activate(row, MSFlexGrid3->col());
    editorKeys(MSFlexGrid3);
    Command6->setEnabled(true);
}

// A click on the blank page drops every choice: no handles, no in-place editor, no marks, no open
// cell, and no delete button enabled.
void frm自定义凭证格式::Picture4_Click()
{
    Picture3->hideHandles();
    Text7->hide();
    m_chosen.clearMarks();
    closeEditors();
    Command2->setEnabled(false);
    Command4->setEnabled(false);
    Command6->setEnabled(false);
}

// ---------------------------------------------------------------------------
// Cell editors: a number cell takes the decimal keys; Enter writes the cell,
// applies the row to its element and moves one column on.

void frm自定义凭证格式::setUpEditors()
{
    // Tints an editor box; decimal also installs the number-cell keys on it.
    const auto tint = [](QLineEdit* box) { box->setStyleSheet(QStringLiteral("background: rgb(210, 234, 236);")); };
    const auto decimal = [tint](QLineEdit* box) {
        tint(box);
        shell::installNumberCellKeys(box);
    };
    for (int col = LineX1; col <= LineW; ++col) {
        MSFlexGrid1->setTextEditor(col, QStringLiteral("Text1"), {}, {}, decimal,
                                   [this](int row) { m_elements.lines.refresh(row - 1); });
        // enterCell returns false when the element refuses the typed text.
        MSFlexGrid1->setTextEnterCheck(col, [this, col](int row) { return enterCell(ElementKind::Line, row, col); });
    }
    for (int col = TextContent; col <= TextT; ++col) {
        // The text's 内容 is free text, held to its column as Text7 is; the L and T columns are
        // decimal.
        const auto setup = col == TextContent ? platform::FlexGrid::TextSetup([tint](QLineEdit* box) {
            tint(box);
            shell::holdToColumn(box, VoucherFormatRecords::textTable(), QStringLiteral("内容"));
        })
                                              : platform::FlexGrid::TextSetup(decimal);
        MSFlexGrid2->setTextEditor(col, QStringLiteral("Text2"), {}, {}, setup,
                                   [this](int row) { m_elements.texts.refresh(row - 1); });
        MSFlexGrid2->setTextEnterCheck(col, [this, col](int row) { return enterCell(ElementKind::Text, row, col); });
    }
    for (int col = FieldL; col <= FieldRows; ++col) {
        MSFlexGrid3->setTextEditor(col, QStringLiteral("Text8"), {}, {}, decimal,
                                   [this](int row) { m_elements.fields.refresh(row - 1); });
        MSFlexGrid3->setTextEnterCheck(col, [this, col](int row) { return enterCell(ElementKind::Field, row, col); });
    }
    // Font, size and bold cells hold a "…" button that opens the font dialog for the text.
    for (int col = TextFont; col <= TextBold; ++col)
        MSFlexGrid2->setButtonEditor(col, QStringLiteral("Command15"), QStringLiteral("…"), [this](int) { Command15_Click(); });
    // The field's 内容 button opens the name list and its font columns open the font dialog;
    // Command16_Click decides by the grid's column.
    for (int col : {int(FieldContent), int(FieldFont), int(FieldSize), int(FieldBold)})
        MSFlexGrid3->setButtonEditor(col, QStringLiteral("Command16"), QStringLiteral("…"), [this](int) { Command16_Click(); });
}

namespace {

// Keys of the designer's cell editors before any other filter: select-all
// selects (a number cell would refuse it with a box, which closes the
// editor), and Esc in the 内容 of a text does nothing (nothing typed is lost
// to a key). A press where nothing takes the focus (a label on the page, a
// panel) gives it for a moment to the child-window frame around the
// designer, which hands it straight back: that closes no editor, as in a
// window of its own.
class EditorEvents : public QObject {
public:
    // Parented to the box, so the filter goes when the editor box goes.
    EditorEvents(QLineEdit* box, const QWidget* form, bool escIgnored)
        : QObject(box), m_box(box), m_form(form), m_escIgnored(escIgnored)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box)
            return false;
        // Eats the focus loss when focus moved to a widget that contains the form (the frame the
        // class comment describes), so the editor stays open.
        if (event->type() == QEvent::FocusOut) {
            const QWidget* now = QApplication::focusWidget();
            return now && now->isAncestorOf(m_form);
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::SelectAll)) {
            m_box->selectAll();
            return true;
        }
        // Only a plain Esc is eaten; Esc with a modifier passes on.
        return m_escIgnored && key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
    }

private:
    QLineEdit* m_box;
    const QWidget* m_form;
    bool m_escIgnored;
};

// Whether the focus went from the grid to another control (a Tab).
bool focusLeft(const platform::FlexGrid* grid)
{
    // Focus still on the grid, or on a widget inside it such as its editor, counts as not left.
    const QWidget* focus = grid->window()->focusWidget();
    return focus && focus != grid && !grid->isAncestorOf(focus);
}

} // namespace

void frm自定义凭证格式::editorKeys(platform::FlexGrid* grid)
{
    // Button editors are not QLineEdit and get no key handling.
    auto* box = qobject_cast<QLineEdit*>(grid->activeEditor());
    if (!box)
        return;
    shell::takeKeysFirst(box);
    // Installed last, so it sees the keys first.
    box->installEventFilter(new EditorEvents(box, this, grid == MSFlexGrid2 && grid->col() == TextContent));
}

namespace {

// A cell entered into element i of the list: the refusal, or none when the
// element took it.
template <class E, class Col>
std::optional<QString> entered(platform::RecordList<E>& list, int i, Col col, const QString& text)
{
    const E* now = list.at(i);
    if (!now)
        return std::nullopt;
    // The element is changed on a copy and stored only when accepted, so a refused cell leaves the
    // element unchanged.
    E e = *now;
    std::optional<QString> refused = enterCell(e, col, text);
    if (!refused)
        list.replaceAt(i, e);
    return refused;
}

} // namespace

bool frm自定义凭证格式::enterCell(ElementKind kind, int row, int col)
{
    platform::FlexGrid* grid = kind == ElementKind::Line ? MSFlexGrid1 : kind == ElementKind::Text ? MSFlexGrid2 : MSFlexGrid3;
    auto* box = qobject_cast<QLineEdit*>(grid->activeEditor());
    // With no text editor open there is nothing to check, and Enter is let through.
    if (!box)
        return true;
    const QString text = box->text();
    const int i = row - 1;
    const std::optional<QString> refused =
        kind == ElementKind::Line   ? entered(m_elements.lines, i, LineCol(col), text)
        : kind == ElementKind::Text ? entered(m_elements.texts, i, TextCol(col), text)
                                    : entered(m_elements.fields, i, FieldCol(col), text);
    if (refused) {
        platform::ui().message(*refused, platform::Buttons::Ok, platform::Icon::None, platform::programTitle());
        return false;
    }
    if (kind == ElementKind::Line)
        placeHandles();
    // cols counts the hidden ID column, so cols - 2 is the last data column. In the line grid (序,
    // X1, Y1, X2, Y2, 线宽, ID) that is 线宽 at 5, where the editor stays open instead of moving on.
    if (col < grid->cols() - 2) {
        // On to the next column once this box has gone.
        QTimer::singleShot(0, this, [this, grid, row, col, kind] {
            // Tab wrote the cell and left the grid: no move on then.
            if (row >= grid->rows() || focusLeft(grid))
                return;
            grid->setCurrent(row, col + 1);
            if (kind == ElementKind::Line)
                MSFlexGrid1_Click();
            else if (kind == ElementKind::Text)
                MSFlexGrid2_Click();
            else
                MSFlexGrid3_Click();
        });
    } else {
        QTimer::singleShot(0, this, [this, grid, row, col] {
            if (row >= grid->rows() || focusLeft(grid))
                return;
            grid->activate(row, col); // on 线宽 the editor stays
            editorKeys(grid);
        });
    }
    return true;
}

// The text chosen by chosenRow gets its font from the dialog.
void frm自定义凭证格式::Command15_Click()
{
    font(false);
}

void frm自定义凭证格式::Command16_Click()
{
    // Uses chosenRow, so with no choice the list serves row 1, and an empty list opens nothing.
    const int row = chosenRow(ElementKind::Field);
    if (row < 1)
        return;
    if (MSFlexGrid3->col() != FieldContent) {
        font(true);
        return;
    }
    // The list drops below the cell, or above it near the panel's bottom.
    const QRect cell = MSFlexGrid3->cellRect(row, FieldContent);
    const QPoint topLeft = MSFlexGrid3->viewport()->mapTo(Frame3, cell.topLeft());
    int top = topLeft.y() + cell.height();
    // Near the panel's bottom the list opens above the cell. With Frame3 400 px high, the list at
    // 291 px and the cell's bottom at 380, 380 + 291 is past 398, so the list's top becomes the
    // cell's top minus 291.
    if (Frame3->height() - 2 < top + List1->height())
        top = topLeft.y() - List1->height();
    List1->move(topLeft.x(), top);
    // A second click on the button closes the list again.
    List1->setVisible(!List1->isVisible());
    if (List1->isVisible())
        List1->raise();
    // Records which field the list serves; List1_Click writes only into that row.
    m_chosen.openEditor(ElementKind::Field);
}

void frm自定义凭证格式::List1_Click()
{
    QListWidgetItem* item = List1->currentItem();
    const int i = m_chosen.editorIndex(ElementKind::Field);
    if (!item || i < 0)
        return;
    const QString name = item->text();
    m_elements.fields.change(i, [&](FieldElement& e) { pickFieldName(e, name); });
    List1->hide();
}

void frm自定义凭证格式::font(bool field)
{
    const int row = chosenRow(field ? ElementKind::Field : ElementKind::Text);
    if (row < 1)
        return;
    platform::FontChoice preset;
    if (field) {
        const FieldElement& e = *m_elements.fields.at(row - 1);
        // A size cell that holds no number opens the dialog at 9 points.
        preset = {e.font, isNumberText(e.size) ? cellNumber(e.size) : 9, isYes(e.bold), false, false};
    } else {
        const TextElement& e = *m_elements.texts.at(row - 1);
        preset = {e.font, isNumberText(e.size) ? cellNumber(e.size) : 9, isYes(e.bold), false, false};
    }
    const std::optional<platform::FontChoice> chosen = platform::ui().chooseFont(preset);
    if (!chosen)
        return; // a cancelled dialog changes nothing
    // The family and style come back as stored unless the user chose others,
    // also for a family this machine lacks, which the dialog shows as another.
    const LabelFont look{chosen->family, chosen->pointSize, chosen->bold};
    if (field) {
        // A field's width is refitted to its caption in the new font, measured by the page.
        const CaptionWidth fitted = [this](const QString& caption, const LabelFont& font) {
            return Picture3->fittedWidthMm(caption, font);
        };
        m_elements.fields.change(row - 1, [&](FieldElement& e) { setLabelFont(e, look, fitted); });
    } else {
        m_elements.texts.change(row - 1, [&](TextElement& e) { setLabelFont(e, look); });
    }
}

void frm自定义凭证格式::Label2_DblClick(int index)
{
    const PageLabelItem* label = Picture3->textItem(index - 1);
    if (!label)
        return;
    // Cleared so the press that began the double click does not drag the label.
    Dragging = false;
    m_chosen.press(ElementKind::Text, index - 1);
    m_chosen.openEditor(ElementKind::Text);
    // The label's rectangle in viewport coordinates, grown by 1 px, so the editor covers the
    // label.
    const QRect at = Picture3->mapFromScene(label->mapToScene(label->rect())).boundingRect();
    Text7->setGeometry(at.adjusted(0, 0, 1, 1));
    Text7->setText(label->caption());
    Text7->show();
    Text7->raise();
    Text7->setFocus();
    Text7->selectAll();
    // The grid editor is closed so only Text7 edits this text; the grid moves to its row in a
    // column of at least 1, never the 序 column.
    MSFlexGrid2->closeActiveEditor();
    MSFlexGrid2->setCurrent(index, std::max(1, MSFlexGrid2->col()));
}

void frm自定义凭证格式::Text7_Change()
{
    // Only the text Text7 was opened for takes the keystroke.
    const int i = m_chosen.editorIndex(ElementKind::Text);
    if (i < 0)
        return;
    const int row = i + 1;
    const QString text = Text7->text();
    m_elements.texts.change(i, [&](TextElement& e) { typeInPlace(e, text); });
    const PageLabelItem* label = Picture3->textItem(i);
    // The editor widens to the label plus 3 mm. At 4 px per mm and zoom 1, a 20 mm label gives
    // int(23 * 4) = 92 px.
    const double px = Picture3->pixelsPerMm() * Picture3->zoom();
    Text7->resize(int((label->sizeMm().width() + 3) * px), Text7->height());
    // The texts grid's editor shows its current cell.
    if (auto* box = qobject_cast<QLineEdit*>(MSFlexGrid2->activeEditor()); box && MSFlexGrid2->row() == row)
        box->setText(cellText(*m_texts->record(row), MSFlexGrid2->col()));
}

void frm自定义凭证格式::placeText7()
{
    if (Text7->isHidden())
        return;
    // Follows the label after a scroll or relayout; if the label is gone, the editor hides.
    const PageLabelItem* label = Picture3->textItem(m_chosen.editorIndex(ElementKind::Text));
    if (!label) {
        Text7->hide();
        return;
    }
    Text7->move(Picture3->mapFromScene(label->mapToScene(QPointF(0, 0))));
}

void frm自定义凭证格式::Text7_KeyPress(int key)
{
    // Enter only hides the box: every keystroke has already been written by Text7_Change.
    if (key == 13)
        Text7->hide();
}

// ---------------------------------------------------------------------------
// Adding and deleting

void frm自定义凭证格式::Command1_Click()
{
    LineElement e = lineTemplate();
    e.serial = m_elements.nextSerial();
    // append returns the new 0-based index; the grid row is one more. The click handler then
    // chooses the element and opens its cell.
    const int i = m_elements.lines.append(e);
    MSFlexGrid1->setCurrent(i + 1, std::max(1, MSFlexGrid1->col()));
    MSFlexGrid1_Click();
}

void frm自定义凭证格式::Command3_Click()
{
    TextElement e = textTemplate();
    e.serial = m_elements.nextSerial();
    const int i = m_elements.texts.append(e);
    MSFlexGrid2->setCurrent(i + 1, std::max(1, MSFlexGrid2->col()));
    MSFlexGrid2_Click();
}

void frm自定义凭证格式::Command5_Click()
{
    FieldElement e = fieldTemplate();
    e.serial = m_elements.nextSerial();
    const int i = m_elements.fields.append(e);
    // A new field opens on its 内容 cell, where the name list is picked.
    MSFlexGrid3->setCurrent(i + 1, FieldContent);
    MSFlexGrid3_Click();
}

namespace {

// The element of the grid's current row goes: its row first, at once, when
// it was saved and still holds what was read; then the later elements move
// up and show their own rows. False when another user changed or deleted the
// row: nothing is deleted.
template <class E, class Row>
bool removeElement(platform::RecordList<E>& list, int row, void (*removeRow)(const Row&))
{
    // An element that was never saved has no row and leaves only the list.
    if (const std::optional<Row>& stored = list.at(row - 1)->stored) {
        try {
            removeRow(*stored);
        } catch (const db::StaleRecord&) {
            return false;
        }
    }
    list.removeAt(row - 1);
    for (int i = row - 1; i < list.count(); ++i)
        list.change(i, [](E& e) { applyCells(e); });
    return true;
}

bool confirmed(const QString& question)
{
    // Only Yes counts; No or closing the box keeps the element.
    return platform::ui().message(question, platform::Buttons::YesNo, platform::Icon::Question,
                                  shell::promptTitle())
        == platform::Answer::Yes;
}

} // namespace

void frm自定义凭证格式::Command2_Click()
{
    if (m_elements.lines.isEmpty())
        return;
    // Lines are confirmed by 1-based row number; texts and fields by their 内容.
    const int row = chosenRow(ElementKind::Line);
    if (!confirmed(QStringLiteral("确认要删除第【%1】条线段？").arg(row)))
        return;
    shell::guarded([&] {
        closeEditors();
        // The cast picks the FormatLine overload of the three remove functions.
        if (!removeElement(m_elements.lines, row, static_cast<void (*)(const FormatLine&)>(&VoucherFormatRecords::remove))) {
            // staleElement takes the 0-based index of the element that could not be deleted.
            staleElement(ElementKind::Line, row - 1);
            return;
        }
        // After a delete nothing is chosen, and the delete buttons go off until another row is
        // clicked.
        Picture4_Click();
    }, m_boxes.error);
}

void frm自定义凭证格式::Command4_Click()
{
    if (m_elements.texts.isEmpty())
        return;
    const int row = chosenRow(ElementKind::Text);
    if (!confirmed(QStringLiteral("确认要删除【%1】这段文字吗？").arg(m_elements.texts.at(row - 1)->content)))
        return;
    shell::guarded([&] {
        closeEditors();
        if (!removeElement(m_elements.texts, row, static_cast<void (*)(const FormatText&)>(&VoucherFormatRecords::remove))) {
            staleElement(ElementKind::Text, row - 1);
            return;
        }
        Picture4_Click();
    }, m_boxes.error);
}

void frm自定义凭证格式::Command6_Click()
{
    if (m_elements.fields.isEmpty())
        return;
    const int row = chosenRow(ElementKind::Field);
    if (!confirmed(QStringLiteral("确认要删除【%1】这个凭证内容吗？").arg(m_elements.fields.at(row - 1)->content)))
        return;
    shell::guarded([&] {
        closeEditors();
        if (!removeElement(m_elements.fields, row, static_cast<void (*)(const FormatField&)>(&VoucherFormatRecords::remove))) {
            staleElement(ElementKind::Field, row - 1);
            return;
        }
        Picture4_Click();
    }, m_boxes.error);
}

// ---------------------------------------------------------------------------
// Dragging

// A drag shows the grid's current cell in the grid's open editor, as "0.00"
// where it holds a number.
template <class E>
void frm自定义凭证格式::showCurrentCellInEditor(const platform::RecordGrid<E>& records)
{
    const platform::FlexGrid* grid = records.grid();
    auto* box = qobject_cast<QLineEdit*>(grid->activeEditor());
    const E* element = records.current();
    if (!box || !element)
        return;
    const QString value = cellText(*element, grid->col());
    // A number cell shows two decimals during a drag, so "5.8" shows as "5.80"; other text shows
    // as it is.
    box->setText(isNumberText(value) ? twoDecimals(cellNumber(value)) : value);
}

void frm自定义凭证格式::Label2_MouseDown(int index, double x, double y)
{
    Dragging = true;
    // The grab point within the label is kept, so the label moves with the mouse and does not jump
    // to it.
    const QPointF grab = labelGrab(QPointF(x, y));
    DragOffsetX = grab.x();
    DragOffsetY = grab.y();
    // The index is the 1-based grid row; the grid keeps its column, but never the 序 column 0.
    MSFlexGrid2->setCurrent(index, std::max(1, MSFlexGrid2->col()));
    m_chosen.press(ElementKind::Text, index - 1);
}

void frm自定义凭证格式::Label4_MouseDown(int index, double x, double y)
{
    Dragging = true;
    const QPointF grab = labelGrab(QPointF(x, y));
    DragOffsetX = grab.x();
    DragOffsetY = grab.y();
    MSFlexGrid3->setCurrent(index, std::max(1, MSFlexGrid3->col()));
    m_chosen.press(ElementKind::Field, index - 1);
}

template <class E>
void frm自定义凭证格式::dragLabel(platform::RecordList<E>& list, int index, double x, double y)
{
    // Moves come only between a press and a release, and only for an index inside the list.
    if (!Dragging || index < 1 || index > list.count())
        return;
    list.change(index - 1, [&](E& e) { moveLabel(e, QPointF(DragOffsetX, DragOffsetY), QPointF(x, y)); });
    // Picks the grid that matches the list, so its open editor shows the new position.
    if constexpr (std::is_same_v<E, TextElement>)
        showCurrentCellInEditor(*m_texts);
    else
        showCurrentCellInEditor(*m_fields);
}

void frm自定义凭证格式::Label2_MouseMove(int index, double x, double y)
{
    dragLabel(m_elements.texts, index, x, y);
}

void frm自定义凭证格式::Label4_MouseMove(int index, double x, double y)
{
    dragLabel(m_elements.fields, index, x, y);
}

void frm自定义凭证格式::Label2_MouseUp(int)
{
    Dragging = false;
}

void frm自定义凭证格式::Label4_MouseUp(int)
{
    Dragging = false;
}

void frm自定义凭证格式::Picture5_MouseDown(int, double x, double y)
{
    // Here the press point is kept in mm. Each move passes its distance from the press: pressed at
    // (50, 30) and now at (52.5, 30) gives (2.5, 0).
    DragOffsetX = x;
    DragOffsetY = y;
    Dragging = true;
}

void frm自定义凭证格式::Picture5_MouseMove(int index, double x, double y)
{
    // Only handles 0 and 1 exist, one for each end placed by placeHandles.
    if (!Dragging || (index != 0 && index != 1))
        return;
    const int row = chosenRow(ElementKind::Line);
    if (row < 1)
        return;
    m_elements.lines.change(row - 1, [&](LineElement& e) { moveLineEnd(e, index, QPointF(x - DragOffsetX, y - DragOffsetY)); });
    placeHandles();
    showCurrentCellInEditor(*m_lines);
}

void frm自定义凭证格式::Picture5_MouseUp(int)
{
    Dragging = false;
}

} // namespace vouchers
