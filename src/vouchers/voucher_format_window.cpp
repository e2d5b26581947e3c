#include "vouchers/voucher_format_window.h"

#include "platform/ui.h"
#include "shell/error_guard.h"
#include "shell/window_kit.h"
#include "shell/workspace.h"
#include "vouchers/voucher_format_rules.h"
#include "vouchers/voucher_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabBar>

namespace vouchers {

namespace {

const QString kLineFormat = QStringLiteral("<序|<X1      |<Y1      |<X2      |<Y2      |线宽|");
const QString kTextFormat = QStringLiteral("<序|<内容                |<L      |<T      |<字体 |<字号|<粗体|");
const QString kFieldFormat = QStringLiteral("序|内容         |L      |T      |W     |行|字体 |字号|粗体|");
const QString kPictureFormat = QStringLiteral("序|图片     |L      |T      |W      |H     |");

constexpr int kTwip = 15; // twips per pixel

QString idText(qint64 id)
{
    return id ? QString::number(id) : QString();
}

// Every column centred, the last (the ID) without width, 4850 twips wide.
void setUpElementGrid(platform::FlexGrid* grid, const QString& format, const QList<int>& widths)
{
    shell::GridLayout layout;
    layout.hiddenColumns = 1;
    layout.widths = widths;
    shell::setUpGrid(grid, format, layout);
    for (int c = 0; c < grid->cols(); ++c) {
        grid->setColAlignment(c, platform::AlignCenterCenter);
        grid->setFixedAlignment(c, platform::AlignCenterCenter);
    }
    grid->resize(4850 / kTwip, grid->height());
}

shell::ErrorBox errorBox()
{
    return shell::ErrorBox::descriptionOnly();
}

} // namespace

frm自定义凭证格式::frm自定义凭证格式(QWidget* parent) : shell::SettingsForm(parent)
{
    setupUi(this);
    Command11->hide(); // 删除格式 has no action
    for (QGroupBox* frame : {Frame1, Frame2, Frame3, Frame4, Frame5})
        frame->setAutoFillBackground(true); // the raised panel covers the others
    for (const char* tab : {"画线", "文字", "凭证内容", "插入图片", "页面设置"})
        TabStrip1->addTab(QString::fromUtf8(tab));
    StatusBar1->setPanels(shell::StatusPanels::departmentPostDateTime());

    m_lines = std::make_unique<platform::RecordGrid<LineElement>>(MSFlexGrid1, m_elements.lines);
    m_lines->numberColumn(LineNo)
        .column(LineX1, [](const LineElement& e) { return e.x1; })
        .column(LineY1, [](const LineElement& e) { return e.y1; })
        .column(LineX2, [](const LineElement& e) { return e.x2; })
        .column(LineY2, [](const LineElement& e) { return e.y2; })
        .column(LineW, [](const LineElement& e) { return e.w; })
        .column(LineId, [](const LineElement& e) { return idText(e.id); });
    m_texts = std::make_unique<platform::RecordGrid<TextElement>>(MSFlexGrid2, m_elements.texts);
    m_texts->numberColumn(TextNo)
        .column(TextContent, [](const TextElement& e) { return e.content; })
        .column(TextL, [](const TextElement& e) { return e.left; })
        .column(TextT, [](const TextElement& e) { return e.top; })
        .column(TextFont, [](const TextElement& e) { return e.font; })
        .column(TextSize, [](const TextElement& e) { return e.size; })
        .column(TextBold, [](const TextElement& e) { return e.bold; })
        .column(TextId, [](const TextElement& e) { return idText(e.id); });
    m_fields = std::make_unique<platform::RecordGrid<FieldElement>>(MSFlexGrid3, m_elements.fields);
    m_fields->numberColumn(FieldNo)
        .column(FieldContent, [](const FieldElement& e) { return e.content; })
        .column(FieldL, [](const FieldElement& e) { return e.left; })
        .column(FieldT, [](const FieldElement& e) { return e.top; })
        .column(FieldW, [](const FieldElement& e) { return e.width; })
        .column(FieldRows, [](const FieldElement& e) { return e.rows; })
        .column(FieldFont, [](const FieldElement& e) { return e.font; })
        .column(FieldSize, [](const FieldElement& e) { return e.size; })
        .column(FieldBold, [](const FieldElement& e) { return e.bold; })
        .column(FieldId, [](const FieldElement& e) { return idText(e.id); });
    Picture3->setElements(&m_elements);
    Picture3->resized = [this] { 纸张尺寸调整(); };

    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
}

frm自定义凭证格式::~frm自定义凭证格式() = default;

void frm自定义凭证格式::onLoad()
{
    shell::guarded([this] {
        Picture1->resize(5600 / kTwip, Picture1->height());
        for (QGroupBox* frame : {Frame2, Frame3, Frame4, Frame5, Frame1})
            frame->raise();
        // Widths that fit each grid's 4850 twips without a scroll bar.
        setUpElementGrid(MSFlexGrid1, kLineFormat, {28, 58, 58, 58, 58, 40});
        setUpElementGrid(MSFlexGrid2, kTextFormat, {28, 90, 42, 42, 44, 34, 34});
        setUpElementGrid(MSFlexGrid3, kFieldFormat, {28, 70, 38, 38, 38, 24, 38, 30, 30});
        setUpElementGrid(MSFlexGrid4, kPictureFormat, {28, 90, 48, 48, 48, 48});
        layOut();

        PageHeight = 0;
        PageWidth = 0;
        FormatCode.clear();
        FormatId = 0;
        m_format.reset();
        for (const VoucherFormat& f : VoucherFormatRecords::formats()) {
            PageHeight = float(f.high);
            PageWidth = float(f.wide);
            FormatCode = f.code;
            FormatId = f.id;
            m_format = f;
        }

        if (!FormatCode.isEmpty()) {
            刷新格式();
            return;
        }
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
    }, errorBox());
}

void frm自定义凭证格式::刷新格式()
{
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
    try {
        lines = VoucherFormatRecords::lines();
        texts = VoucherFormatRecords::texts();
        fields = VoucherFormatRecords::fields();
    } catch (...) {
        清除格式();
        throw;
    }
    m_elements.load(lines, texts, fields);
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
    shell::guarded([this] {
        QList<LineElement> listed;
        for (const FormatLine& row : VoucherFormatRecords::billLines()) {
            LineElement e = lineElement(row);
            e.id = 0; // not a row of this format: the save would add it
            e.drawn = false;
            e.serial = m_elements.nextSerial();
            listed << e;
        }
        m_elements.lines.setRecords(listed);
    }, errorBox());
}

void frm自定义凭证格式::纸张尺寸调整()
{
    Picture3->setPageSize(leadingNumber(Text3->text()), leadingNumber(Text4->text()));
    Picture3->setGrid(Check1->isChecked(), leadingNumber(Text6->text()), leadingNumber(Text5->text()));
    Picture3->relayout();
}

void frm自定义凭证格式::Command10_Click()
{
    if (!m_format)
        return; // enabled only while a format row exists
    shell::guarded([this] {
        const PageSizeWritten written =
            VoucherFormatRecords::writePageSize(*m_format, leadingNumber(Text3->text()), leadingNumber(Text4->text()));
        m_format = written.now;
        PageHeight = float(written.now.high);
        PageWidth = float(written.now.wide);
        FormatCode = written.now.code;
        纸张尺寸调整();
    }, errorBox(), shell::Conflicts{});
}

void frm自定义凭证格式::Command13_Click()
{
    shell::guarded([this] {
        if (const auto bad = m_elements.firstBadNumber()) {
            platform::ui().message(QStringLiteral("【%1】第%2行【%3】不是有效的数字，请修改后再保存！")
                                       .arg(bad->panel)
                                       .arg(bad->row)
                                       .arg(bad->column),
                                   platform::Buttons::Ok, platform::Icon::Information, platform::programTitle());
            return;
        }
        const PageSizeWritten written =
            VoucherFormatRecords::saveFormat(m_format, leadingNumber(Text3->text()), leadingNumber(Text4->text()));
        m_format = written.now;
        PageHeight = float(written.now.high);
        PageWidth = float(written.now.wide);
        FormatCode = written.now.code;
        if (written.created) {
            FormatId = written.now.id;
            Command10->setEnabled(true);
            纸张尺寸调整();
        }
        saveElements();
        刷新格式();
    }, errorBox(), shell::Conflicts{});
}

namespace {

// One kind's rows, one by one: a new element gets its row and ID at once, so
// a later failure keeps what was written and the IDs that go with it.
template <class E, class Row>
void saveKind(platform::RecordList<E>& list, qint64 formatId, Row (*rowOf)(const E&, qint64))
{
    for (int i = 0; i < list.count(); ++i) {
        const Row row = rowOf(*list.at(i), formatId);
        if (row.id == 0) {
            const qint64 id = VoucherFormatRecords::insert(row).id;
            list.change(i, [id](E& e) { e.id = id; });
        } else {
            VoucherFormatRecords::overwrite(row);
        }
    }
}

} // namespace

void frm自定义凭证格式::saveElements()
{
    saveKind(m_elements.lines, FormatId, &lineRow);
    saveKind(m_elements.texts, FormatId, &textRow);
    saveKind(m_elements.fields, FormatId, &fieldRow);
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
    const int tab = TabStrip1->currentIndex();
    if (tab >= 0)
        raisePanel(tab);
}

void frm自定义凭证格式::raisePanel(int tab)
{
    QGroupBox* frames[] = {Frame1, Frame2, Frame3, Frame4, Frame5};
    if (tab < 0 || tab > 4)
        return;
    frames[tab]->show();
    frames[tab]->raise();
}

void frm自定义凭证格式::Form_Activate()
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->showMaximized();
}

void frm自定义凭证格式::showEvent(QShowEvent* event)
{
    shell::SettingsForm::showEvent(event);
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = shell::workspaceArea();
    if (!frame || !area || m_hookedFrame == frame)
        return;
    m_hookedFrame = frame;
    connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* active) {
        if (active && active == m_hookedFrame && m_lastActive != active)
            Form_Activate();
        if (active)
            m_lastActive = active;
    });
    if (area->activeSubWindow() == frame) {
        m_lastActive = frame;
        Form_Activate();
    }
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
    const int barHeight = 615 / kTwip;
    Picture2->setGeometry(0, h - statusHeight - barHeight, w, barHeight);
    Line1->setGeometry(0, 30 / kTwip, w + 30 / kTwip, 1);
    Picture1->setGeometry(0, 0, Picture1->width(), std::max(0, h - statusHeight - barHeight));
    const int left = Picture1->x() + Picture1->width() + 30 / kTwip;
    Picture3->setGeometry(left, Picture1->y(), std::max(0, w - left - 45 / kTwip),
                          std::max(0, h - barHeight - statusHeight - 45 / kTwip));
    Command14->move(w - Command13->x() - Command14->width(), Command14->y());
}

} // namespace vouchers
