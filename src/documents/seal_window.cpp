#include "documents/seal_window.h"

#include "documents/seal_picture.h"
#include "organisation/department_tree_loader.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "shell/input_rules.h"
#include "shell/window_kit.h"

#include <QFile>
#include <QMdiSubWindow>
#include <QMouseEvent>

namespace documents {

using platform::Buttons;
using platform::Icon;

namespace {

const QString kTable = QStringLiteral("XZ印章设置");
// Every handler shows the error's description under the program title.
const shell::ErrorBox kErrorBox{shell::ErrorStyle::DescriptionOnly, {}, Icon::Information, {}};
const QColor kRetired(255, 0, 0);
constexpr int kListItemPost = Qt::UserRole;
constexpr int kListItemHolder = Qt::UserRole + 1;

QString codeName(const QString& code, const QString& name)
{
    return code + QLatin1Char(' ') + name;
}

} // namespace

frm印章设置::frm印章设置(QWidget* parent) : shell::SettingsForm(parent)
{
    setupUi(this);
    shell::showLabelsAsPlainText(this);
    organisation::DepartmentTreeSettings settings;
    settings.order = organisation::DepartmentOrder::DisplayPosition;
    settings.clearsTree = true;
    m_loader = std::make_unique<organisation::DepartmentTreeLoader>(TreeView1, settings);
    TreeView1->setImages(platform::KeyedTree::standardImages());
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    shell::holdToColumn(Text2, kTable, QStringLiteral("名称"));
    shell::holdToColumn(Text11, kTable, QStringLiteral("作废原因"));
    shell::allowDecimal(Text3);
    shell::allowDecimal(Text4);
    StatusBar1->setPanels({{shell::StatusPanels::Text, QString(), 1},
                           {shell::StatusPanels::Date, QString(), 0},
                           {shell::StatusPanels::Time, QString(), 0}});
    Label2->installEventFilter(this);

    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
    shell::connectItemClick(List1, [this] { List1_Click(); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) { Picture3->move(-v, Picture3->y()); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { Picture3->move(Picture3->x(), -v); });
}

frm印章设置::~frm印章设置() = default;

QString frm印章设置::pictureFolder()
{
    return sealPictureFolder();
}

void frm印章设置::onLoad()
{
    MSFlexGrid1->setFormatString(QStringLiteral(
        "序|<印章名称                          |>高度(cm)     |>宽度(cm)    |<印章管理部门                  "
        "|<印章管理岗位                    |<印章管理人|"));
    shell::guarded([this] {
        m_loader->load();
        印章列表();
    }, kErrorBox);
}

void frm印章设置::showEvent(QShowEvent* event)
{
    shell::SettingsForm::showEvent(event);
    // Each activation maximises the window inside the main window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (!m_maximiseHooked) {
            m_maximiseHooked = true;
            connect(sub, &QMdiSubWindow::aboutToActivate, sub, [sub] { sub->showMaximized(); });
        }
        sub->showMaximized();
    }
}

bool frm印章设置::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label2 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Label2_Click();
        return true;
    }
    return shell::SettingsForm::eventFilter(watched, event);
}

void frm印章设置::resizeEvent(QResizeEvent* event)
{
    shell::SettingsForm::resizeEvent(event);
    layoutWindow();
}

void frm印章设置::layoutWindow()
{
    const int statusHeight = StatusBar1->height();
    StatusBar1->setGeometry(0, height() - statusHeight, width(), statusHeight);
    Picture1->setGeometry(0, height() - statusHeight - Picture1->height(), width(), Picture1->height());
    const int gap = shell::twipsToPixels(45);
    Frame2->move(std::max(0, Picture1->width() - Frame2->width() - shell::twipsToPixels(60)), Frame2->y());
    Frame1->resize(std::max(0, Frame2->x() - Frame1->x() - gap), Frame1->height());
    MSFlexGrid1->resize(std::max(0, width() - int(1.6 * MSFlexGrid1->x())),
                        std::max(0, Picture1->y() - MSFlexGrid1->y() - gap));
    Picture2->resize(std::max(0, Frame1->width() - 2 * Picture2->x()), Picture2->height());
    Label2->setGeometry(Picture2->contentsRect());
    layoutViewer();
}

void frm印章设置::layoutViewer()
{
    const QRect inner = Picture2->contentsRect();
    const QSize size = Picture3->size();
    int left = (inner.width() - size.width()) / 2;
    int top = (inner.height() - size.height()) / 2;
    top = std::max(top, 0);
    left = std::max(left, 0);
    Picture3->move(inner.left() + left, inner.top() + top);

    const int extra = shell::twipsToPixels(45);
    HScroll1->hide();
    if (size.width() > inner.width()) {
        const int h = HScroll1->sizeHint().height();
        HScroll1->setGeometry(inner.left(), inner.top() + inner.height() - h, inner.width() + extra, h);
        HScroll1->setValue(0);
        HScroll1->setMaximum(size.width() - inner.width());
        HScroll1->show();
        HScroll1->raise();
    }
    VScroll1->hide();
    if (size.height() > inner.height()) {
        const int w = VScroll1->sizeHint().width();
        VScroll1->setGeometry(inner.left() + inner.width() - w, inner.top(), w, inner.height() + extra);
        VScroll1->setValue(0);
        VScroll1->setMaximum(size.height() - inner.height());
        VScroll1->show();
        VScroll1->raise();
    }
}

void frm印章设置::showPicture(const QPixmap& picture)
{
    // A seal without a picture shows an empty frame.
    Picture3->setPixmap(picture);
    Picture3->resize(picture.isNull() ? QSize(2, 2) : picture.size());
    layoutViewer();
}

void frm印章设置::paintRow(int row, bool retired)
{
    for (int c = ColName; c <= ColId; ++c)
        MSFlexGrid1->setCellForeground(row, c, retired ? kRetired : QColor());
}

void frm印章设置::writeRow(int row, const Seal& s)
{
    MSFlexGrid1->setTextMatrix(row, ColNo, QString::number(row - MSFlexGrid1->fixedRows() + 1));
    MSFlexGrid1->setTextMatrix(row, ColName, s.name);
    MSFlexGrid1->setTextMatrix(row, ColHeight, s.height.toString());
    MSFlexGrid1->setTextMatrix(row, ColWidth, s.width.toString());
    MSFlexGrid1->setTextMatrix(row, ColDepartment, codeName(s.department, s.departmentName));
    MSFlexGrid1->setTextMatrix(row, ColPost, codeName(s.post, s.postName));
    MSFlexGrid1->setTextMatrix(row, ColHolder, s.holder);
    MSFlexGrid1->setTextMatrix(row, ColId, QString::number(s.id));
    MSFlexGrid1->setRowData(row, s.id);
    paintRow(row, s.retired());
}

void frm印章设置::印章列表()
{
    showPicture(QPixmap());
    Label2->hide();
    SealFilter filter;
    filter.retiredToo = Check3->isChecked();
    if (Check1->isChecked()) {
        const QString code = Text10->text().section(QLatin1Char(' '), 0, 0);
        if (code.isEmpty()) {
            platform::ui().message(QStringLiteral("请选择部门"), Buttons::Ok, Icon::None, QString());
            return;
        }
        filter.department = code;
    }
    if (Check2->isChecked())
        filter.holder = Text1->text();
    shell::guarded([&] {
        const QList<Seal> seals = SealRecords::list(filter);
        MSFlexGrid1->hide();
        QList<QVariantList> rows;
        QVariantList ids;
        int n = 0;
        for (const Seal& s : seals) {
            rows.append({++n, s.name, s.height, s.width, codeName(s.department, s.departmentName),
                         codeName(s.post, s.postName), s.holder, s.id});
            ids.append(s.id);
        }
        MSFlexGrid1->setDataRows(rows, ids);
        MSFlexGrid1->setColWidthTwips(ColId, 0);
        for (int c = 0; c < MSFlexGrid1->cols(); ++c)
            MSFlexGrid1->setFixedAlignment(c, platform::AlignCenterCenter);
        for (int i = 0; i < seals.size(); ++i)
            paintRow(MSFlexGrid1->fixedRows() + i, seals[i].retired());
        if (seals.isEmpty()) {
            新增状态();
        } else {
            MSFlexGrid1->setCurrent(MSFlexGrid1->rows() - 1, ColName);
            初始状态();
        }
        MSFlexGrid1->show();
    }, kErrorBox);
    MSFlexGrid1->show();
}

void frm印章设置::enterState(Mode mode)
{
    m_mode = mode;
    const bool add = mode == Mode::Add;
    m_shown.reset();
    m_keeperDepartment.clear();
    m_keeperPost.clear();
    m_picturePath.clear();
    Text2->clear();
    for (QLineEdit* box : {Text3, Text4, Text5, Text6, Text7, Text8, Text9})
        box->clear();
    List1->clear();
    List1->hide();
    Text2->setReadOnly(!add);
    Frame3->setEnabled(false);
    Command5->setText(add ? QStringLiteral("取消新增") : QStringLiteral("新增"));
    Command6->setEnabled(add);
    Command7->setEnabled(false);
    m_keeperOpen = add;
    Command1->setEnabled(m_keeperOpen);
    Command2->setEnabled(m_keeperOpen);
    Label2->setVisible(add);
    showPicture(QPixmap());
}

void frm印章设置::新增状态()
{
    enterState(Mode::Add);
}

void frm印章设置::初始状态()
{
    enterState(Mode::Initial);
}

void frm印章设置::fillPosts(const QString& department)
{
    List1->clear();
    for (const SealPost& p : SealRecords::posts(department)) {
        auto* item = new QListWidgetItem(codeName(p.code, p.name) + QStringLiteral(" [") + p.holder
                                         + QLatin1Char(']'));
        item->setData(kListItemPost, p.code);
        item->setData(kListItemHolder, p.holder);
        List1->addItem(item);
    }
}

void frm印章设置::MSFlexGrid1_Click()
{
    const int r = MSFlexGrid1->row();
    if (MSFlexGrid1->rows() <= MSFlexGrid1->fixedRows() || r < MSFlexGrid1->fixedRows())
        return;
    Picture4->hide();
    Picture5->hide();
    shell::guarded([this, r] {
        const std::optional<Seal> seal = SealRecords::byId(MSFlexGrid1->rowData(r).toLongLong());
        if (!seal) {
            // Its department or post row went since the list was read.
            初始状态();
            return;
        }
        m_shown = seal;
        m_mode = Mode::Showing;
        m_picturePath.clear();
        Text2->setText(seal->name);
        Text3->setText(seal->height.toString());
        Text4->setText(seal->width.toString());
        Text5->setText(codeName(seal->department, seal->departmentName));
        m_keeperDepartment = seal->department;
        // The file is for other programs; the window shows the bytes.
        writeSealPictureFile(seal->code, seal->picture);
        showPicture(sealPicture(seal->picture));
        Label2->hide();
        Text6->setText(codeName(seal->post, seal->postName));
        Text7->setText(seal->holder);
        m_keeperPost = seal->post;
        fillPosts(seal->department);
        for (int i = 0; i < List1->count(); ++i) {
            if (List1->item(i)->data(kListItemPost).toString() == seal->post)
                List1->setCurrentRow(i);
        }
        List1->hide();
        Command5->setText(QStringLiteral("新增"));
        Text2->setReadOnly(true);
        Command6->setEnabled(true);
        Command7->setEnabled(!seal->retired());
        Frame3->setEnabled(seal->retired());
        MSFlexGrid1->selectRow(r);
    }, kErrorBox);
}

void frm印章设置::Command1_Click()
{
    m_target = PanelTarget::Keeper;
    Picture4->show();
    Picture4->raise();
}

void frm印章设置::Command9_Click()
{
    m_target = PanelTarget::Filter;
    Picture4->show();
    Picture4->raise();
}

void frm印章设置::Command10_Click()
{
    QTreeWidgetItem* node = TreeView1->selectedNode();
    if (!node) {
        platform::ui().message(QStringLiteral("请选择部门"), Buttons::Ok, Icon::None, QString());
        return;
    }
    if (m_target == PanelTarget::Keeper) {
        shell::guarded([&] {
            const QString code = organisation::DepartmentTreeLoader::codeFromKey(platform::KeyedTree::key(node));
            fillPosts(code);
            Text5->setText(node->text(0));
            m_keeperDepartment = code;
            Text6->clear();
            Text7->clear();
            m_keeperPost.clear();
        }, kErrorBox);
    } else {
        Text10->setText(node->text(0));
    }
    Picture4->hide();
}

void frm印章设置::Command11_Click()
{
    Picture4->hide();
}

void frm印章设置::Command2_Click()
{
    if (List1->count() == 0) {
        platform::ui().message(QStringLiteral("请选择印章管理部门"), Buttons::Ok, Icon::None, QString());
        return;
    }
    List1->show();
    List1->raise();
}

void frm印章设置::List1_Click()
{
    QListWidgetItem* item = List1->currentItem();
    List1->hide();
    if (!item)
        return;
    m_keeperPost = item->data(kListItemPost).toString();
    const QString text = item->text();
    Text6->setText(text.left(text.lastIndexOf(QStringLiteral(" ["))));
    Text7->setText(item->data(kListItemHolder).toString());
}

void frm印章设置::Label2_Click()
{
    if (m_mode != Mode::Add)
        return;
    const QString path = platform::ui().openFileName({}, {}, QStringLiteral("图片文件 (*.jpg *.bmp)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QPixmap picture = sealPicture(file.readAll());
    if (picture.isNull())
        return;
    showPicture(picture);
    m_picturePath = path;
}

void frm印章设置::Command5_Click()
{
    if (m_mode != Mode::Add)
        新增状态();
    else
        MSFlexGrid1_Click();
}

bool frm印章设置::refuse(const QString& text, QWidget* focus)
{
    platform::ui().message(text, Buttons::Ok, Icon::None, QString());
    if (focus)
        focus->setFocus();
    return false;
}

void frm印章设置::Command6_Click()
{
    const auto number = [](QLineEdit* box, const QString& column) {
        return shell::numberForColumn(box->text().trimmed(), kTable, column);
    };
    if (m_mode == Mode::Add && shell::isBlank(Text2->text())) {
        refuse(QStringLiteral("请输入印章名称"), Text2);
        return;
    }
    const std::optional<double> height = number(Text3, QStringLiteral("高度"));
    if (!height) {
        refuse(QStringLiteral("请输入印章高度，单位厘米"), Text3);
        return;
    }
    const std::optional<double> width = number(Text4, QStringLiteral("宽度"));
    if (!width) {
        refuse(QStringLiteral("请输入印章宽度，单位厘米"), Text4);
        return;
    }
    if (m_mode == Mode::Add) {
        if (Text5->text().isEmpty() || m_keeperDepartment.isEmpty()) {
            refuse(QStringLiteral("请选择印章的管理部门"), Text5);
            return;
        }
        if (Text6->text().isEmpty() || m_keeperPost.isEmpty()) {
            refuse(QStringLiteral("请选择印章管理人"), Text6);
            return;
        }
        if (m_picturePath.isEmpty()) {
            refuse(QStringLiteral("请导入印章图片文件"), nullptr);
            return;
        }
    } else if (!m_shown) {
        return;
    }

    SealEdit edit;
    edit.name = Text2->text();
    edit.height = *height;
    edit.width = *width;
    // The keeper changes only while its pickers are open.
    const bool keeperOpen = m_keeperOpen;
    edit.department = (m_mode == Mode::Add || keeperOpen) ? m_keeperDepartment : m_shown->department;
    edit.post = (m_mode == Mode::Add || keeperOpen) ? m_keeperPost : m_shown->post;
    if (m_mode != Mode::Add && keeperOpen && (edit.department.isEmpty() || edit.post.isEmpty())) {
        refuse(edit.department.isEmpty() ? QStringLiteral("请选择印章的管理部门") : QStringLiteral("请选择印章管理人"),
               edit.department.isEmpty() ? Text5 : Text6);
        return;
    }

    shell::Conflicts conflicts;
    conflicts.reload = [this] { 印章列表(); };
    conflicts.duplicate = [this, name = edit.name](const QString&) {
        platform::ui().message(name + QStringLiteral("已经被使用，请输入不同的印章名称"), Buttons::Ok, Icon::None,
                               QString());
    };
    shell::guarded([&] {
        if (m_mode == Mode::Add) {
            // The picture is read as it is saved: a file that cannot be read stores nothing.
            QFile file(m_picturePath);
            if (!file.open(QIODevice::ReadOnly) || (edit.picture = file.readAll()).isEmpty()) {
                refuse(QStringLiteral("请导入印章图片文件"), nullptr);
                return;
            }
            const Seal added = SealRecords::insert(edit);
            const std::optional<Seal> stored = SealRecords::byId(added.id);
            const int r = MSFlexGrid1->addRow();
            writeRow(r, stored.value_or(added));
            MSFlexGrid1->setCurrent(r, ColName);
            MSFlexGrid1->selectRow(r);
            m_shown = stored.value_or(added);
            m_mode = Mode::Showing;
            m_picturePath.clear();
            Text2->setReadOnly(true);
            Label2->hide();
            Command5->setText(QStringLiteral("新增"));
            Command7->setEnabled(true);
        } else {
            SealRecords::update(edit, *m_shown);
            m_shown->height = edit.height;
            m_shown->width = edit.width;
            m_shown->department = edit.department;
            m_shown->post = edit.post;
            const int r = MSFlexGrid1->row();
            if (r >= MSFlexGrid1->fixedRows() && MSFlexGrid1->rowData(r).toLongLong() == m_shown->id) {
                MSFlexGrid1->setTextMatrix(r, ColHeight, QVariant(edit.height).toString());
                MSFlexGrid1->setTextMatrix(r, ColWidth, QVariant(edit.width).toString());
                MSFlexGrid1->setTextMatrix(r, ColDepartment, Text5->text());
                MSFlexGrid1->setTextMatrix(r, ColPost, Text6->text());
                MSFlexGrid1->setTextMatrix(r, ColHolder, Text7->text());
            }
        }
    }, kErrorBox, conflicts);
}

void frm印章设置::Command7_Click()
{
    if (!m_shown || m_mode != Mode::Showing)
        return;
    if (platform::ui().message(QStringLiteral("是否要停止使用") + m_shown->name + QStringLiteral("这个印章？"),
                               Buttons::YesNo, Icon::None, QString())
        != platform::Answer::Yes)
        return;
    Text11->clear();
    Picture5->move((width() - Picture5->width()) / 2, (height() - Picture5->height()) / 2);
    Picture5->show();
    Picture5->raise();
}

void frm印章设置::Command13_Click()
{
    if (!m_shown)
        return;
    const QString reason = Text11->toPlainText();
    if (reason.isEmpty()) {
        platform::ui().message(QStringLiteral("请输入终止使用原因"), Buttons::Ok, Icon::None, QString());
        return;
    }
    shell::Conflicts conflicts;
    conflicts.reload = [this] {
        Picture5->hide();
        印章列表();
    };
    shell::guarded([&] {
        const QDate today = QDate::currentDate();
        SealRecords::retire(*m_shown, today, reason);
        m_shown->retiredOn = today;
        m_shown->reason = reason;
        const int r = MSFlexGrid1->row();
        if (r >= MSFlexGrid1->fixedRows() && MSFlexGrid1->rowData(r).toLongLong() == m_shown->id)
            paintRow(r, true);
        Command7->setEnabled(false);
        Frame3->setEnabled(true);
        Picture5->hide();
    }, kErrorBox, conflicts);
}

void frm印章设置::Command14_Click()
{
    Picture5->hide();
}

void frm印章设置::Command8_Click()
{
    shell::closeForm(this);
}

} // namespace documents
