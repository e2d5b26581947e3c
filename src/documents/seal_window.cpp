/*
 * Runs the seal register: a grid of seals read with the filter boxes, and below it the fields of
 * the seal clicked or of a new seal being added, with picture, keeper department and post. The
 * EditorController m_editor drives the modes and the save, calling the hooks set in the
 * constructor, while m_boxes binds the name and size boxes to SealEdit. The keeper's codes live in
 * m_keeperDepartment and m_keeperPost, behind the texts the pickers show. One department tree
 * panel fills the keeper or the filter, as m_target says, and retirement uses a separate panel
 * with its own stale check.
 */
#include "documents/seal_window.h"

#include "documents/seal_picture.h"
#include "organisation/department_tree_loader.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "platform/regular_file.h"
#include "shell/activation_hook.h"
#include "shell/input_boxes.h"
#include "shell/stamp_rules.h"
#include "shell/window_kit.h"

#include <QMouseEvent>

namespace documents {

using platform::Icon;

namespace {

const QString kTable = QStringLiteral("XZ印章设置");
// Every handler shows the error's description under the program title.
const QColor kRetired(255, 0, 0);
// Post entries carry the post code and holder under these roles, so List1_Click reads them without
// parsing the text.
constexpr int kListItemPost = Qt::UserRole;
constexpr int kListItemHolder = Qt::UserRole + 1;

// Example: "D01" and "Office" give "D01 Office"; 印章列表 takes a typed filter's code back as the text
// before the first space.
QString codeName(const QString& code, const QString& name)
{
    return code + QLatin1Char(' ') + name;
}

// A keeper whose row is gone shows empty, to be chosen anew.
QString departmentText(const Seal& s)
{
    return s.departmentFound ? codeName(s.department, s.departmentName) : QString();
}

QString postText(const Seal& s)
{
    return s.postFound ? codeName(s.post, s.postName) : QString();
}

// Messages carry the program title and no icon.
shell::WindowBoxes boxes()
{
    return shell::WindowBoxes::with(Icon::None, Icon::None, shell::ErrorBox::descriptionOnly());
}

const QString kHeight = QStringLiteral("高度");
const QString kWidth = QStringLiteral("宽度");

// A size as stored, never in exponent form.
QString sizeText(const QVariant& value, const QString& column)
{
    return shell::numberText(value, kTable, column);
}

} // namespace

// setupUi runs inside m_grid's initialiser through the comma operator, because MSFlexGrid1 must
// exist before the grid binds to it. Members start in declaration order, so m_boxes is built
// before m_editor receives it.
frm印章设置::frm印章设置(QWidget* parent)
    : shell::SettingsForm(parent),
      m_grid((setupUi(this), MSFlexGrid1), [](const Seal& s) { return QVariant(s.id); }),
      m_boxes(kTable),
      m_editor(boxes(), m_boxes)
{
    shell::maximiseOnActivation(this);
    shell::showLabelsAsPlainText(this);
    organisation::DepartmentTreeSettings settings;
    settings.order = organisation::DepartmentOrder::DisplayPosition;
    settings.clearsTree = true;
    // Built here because it needs TreeView1 from setupUi; the tree itself is read in onLoad.
    m_loader = std::make_unique<organisation::DepartmentTreeLoader>(TreeView1, settings);
    TreeView1->setImages(platform::KeyedTree::standardImages());
    shell::holdToColumn(Text11, kTable, QStringLiteral("作废原因"));
    // The size boxes keep every key typed or pasted: a filter would drop a
    // "," or a second "." unseen and store another number than the one meant,
    // where the save's check names a text that is no number.
    StatusBar1->setPanels({{shell::StatusPanels::Text, QString(), 1},
                           {shell::StatusPanels::Date, QString(), 0},
                           {shell::StatusPanels::Time, QString(), 0}});
    // Label2 has no click signal, so its clicks arrive through eventFilter.
    Label2->installEventFilter(this);

    m_grid.numberColumn(ColNo)
        .column(ColName, [](const Seal& s) { return s.name; })
        .column(ColHeight, [](const Seal& s) { return sizeText(s.height, kHeight); })
        .column(ColWidth, [](const Seal& s) { return sizeText(s.width, kWidth); })
        .column(ColDepartment, [](const Seal& s) { return departmentText(s); })
        .column(ColPost, [](const Seal& s) { return postText(s); })
        .column(ColHolder, [](const Seal& s) { return s.holder; })
        .column(ColId, [](const Seal& s) { return s.id; })
        // A retired seal's row is red, whatever changed it.
        .look([](const Seal& s, int col) {
            using Look = platform::FlexGrid::CellLook;
            // ColNo stays uncoloured; every column from ColName to ColId turns red for a retired
            // seal.
            return s.retired() && col >= ColName && col <= ColId ? Look{kRetired, {}} : Look{};
        });

    m_editor.bindGrid(&m_grid);
    // Runs on each mode change, with shown telling whether a stored seal is in the fields. The
    // name box is editable only while adding, 终止使用 is enabled only for a shown live seal, and
    // Frame3 only for a shown retired seal.
    m_editor.modeChanged = [this](shell::EditMode mode, bool shown) {
        const bool add = mode == shell::EditMode::Add;
        const bool retired = shown && m_editor.shown()->retired();
        Text2->setReadOnly(!add);
        Command6->setEnabled(add || shown);
        Command7->setEnabled(!add && shown && !retired);
        Frame3->setEnabled(!add && retired);
        Label2->setVisible(add);
        // keeperOpen also counts a shown seal whose department or post row is gone, so its pickers
        // open without an add.
        Command1->setEnabled(keeperOpen());
        Command2->setEnabled(keeperOpen());
    };
    m_editor.setModeButton(Command5);
    // The name is given once, when the seal is added; a size is never below
    // zero, held to its column, and shown as stored (never in exponent form).
    m_boxes.bind(Text2, &SealEdit::name)
        .column(QStringLiteral("名称"))
        .named(QStringLiteral("印章名称"))
        .insertOnly()
        .required(QStringLiteral("请输入印章名称"))
        .checkedOnlyIf([this] { return m_editor.adding(); });
    const QString height = QStringLiteral("请输入印章高度，单位厘米");
    m_boxes.bindNumber(Text3, &SealEdit::height, kHeight, shell::kNotNegative, QStringLiteral("印章高度"))
        .required(height)
        .number(shell::kNotNegative, height, QStringLiteral("印章高度"));
    const QString width = QStringLiteral("请输入印章宽度，单位厘米");
    m_boxes.bindNumber(Text4, &SealEdit::width, kWidth, shell::kNotNegative, QStringLiteral("印章宽度"))
        .required(width)
        .number(shell::kNotNegative, width, QStringLiteral("印章宽度"));
    // The keeper is its pickers' code behind the text they show.
    m_editor.setChecks({
        {[this] { return !m_editor.adding() || !(Text5->text().isEmpty() || m_keeperDepartment.isEmpty()); },
         QStringLiteral("请选择印章的管理部门"), Text5},
        {[this] { return !m_editor.adding() || !(Text6->text().isEmpty() || m_keeperPost.isEmpty()); },
         QStringLiteral("请选择印章管理人"), Text6},
        {[this] { return !m_editor.adding() || !m_picturePath.isEmpty(); }, QStringLiteral("请导入印章图片文件"),
         nullptr},
    });
    // The picture stays empty because an update never writes it; readKeeperAndPicture fills it
    // only for an add.
    m_editor.editOf = [](const Seal& s) { return SealEdit{s.name, s.height, s.width, s.department, s.post, {}}; };
    m_editor.show = [this](const Seal& seal) { showInFields(seal); };
    m_editor.readOwn = [this](SealEdit& e) { return readKeeperAndPicture(e); };
    // The stored seal is read again by id so the grid gets its department, post and holder names;
    // if that read finds nothing, the record insert returned is used.
    m_editor.insert = [](const SealEdit& e) {
        const Seal added = SealRecords::insert(e);
        return SealRecords::byId(added.id).value_or(added);
    };
    m_editor.update = [](const SealEdit& e, const Seal& asRead) {
        const Seal now = SealRecords::update(e, asRead);
        return SealRecords::byId(now.id).value_or(now);
    };
    m_editor.duplicate = [this](const QString&) {
        m_editor.boxes().say(Text2->text() + QStringLiteral("已经被使用，请输入不同的印章名称"));
    };
    // A stale record reloads the whole list with the current filters.
    m_editor.readAgainOnConflict = [this] { 印章列表(); };
    // After a write the chosen file is forgotten, so a later add needs a new picture.
    m_editor.written = [this](const std::optional<Seal>&) { m_picturePath.clear(); };

    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
    shell::onClick(Command5, this, [this] { Command5_Click(); });
    shell::onClick(Command6, this, [this] { Command6_Click(); });
    shell::onClick(Command7, this, [this] { Command7_Click(); });
    shell::onClick(Command8, this, [this] { Command8_Click(); });
    shell::onClick(Command9, this, [this] { Command9_Click(); });
    shell::onClick(Command10, this, [this] { Command10_Click(); });
    shell::onClick(Command11, this, [this] { Command11_Click(); });
    shell::onClick(Command12, this, [this] { Command12_Click(); });
    shell::onClick(Command13, this, [this] { Command13_Click(); });
    shell::onClick(Command14, this, [this] { Command14_Click(); });
    // A department typed is the text's; one picked from the tree keeps its code.
    connect(Text10, &QLineEdit::textEdited, this, [this] { m_filterDepartment.reset(); });
    shell::connectItemClick(List1, [this] { List1_Click(); });
    // Each bar moves the picture by minus its value: at 30 its edge sits 30 pixels left of, or
    // above, Picture2's origin.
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
    shell::setUpGrid(MSFlexGrid1,
                     QStringLiteral("序|<印章名称                          |>高度(cm)     |>宽度(cm)    "
                                    "|<印章管理部门                  |<印章管理岗位                    |<印章管理人|"),
                     {.hiddenColumns = 1, .wholeRows = true});
    // The tree is loaded before the list, and a failure in either shows only its description.
    shell::guarded([this] {
        m_loader->load();
        印章列表();
    }, shell::ErrorBox::descriptionOnly());
}

bool frm印章设置::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release on Label2 counts as a click; it is consumed so the label gets no
    // further handling.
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
    // 45 twips is 1/32 inch.
    const int gap = shell::twipsToPixels(45);
    // Frame2 keeps to the right edge and Frame1 fills the space left of it; std::max stops sizes
    // going negative in a small window.
    Frame2->move(std::max(0, Picture1->width() - Frame2->width() - shell::twipsToPixels(60)), Frame2->y());
    Frame1->resize(std::max(0, Frame2->x() - Frame1->x() - gap), Frame1->height());
    // The grid's width leaves 1.6 times its left offset: with x = 10 it is width() - 16. It ends
    // one gap above Picture1.
    MSFlexGrid1->resize(std::max(0, width() - int(1.6 * MSFlexGrid1->x())),
                        std::max(0, Picture1->y() - MSFlexGrid1->y() - gap));
    Picture2->resize(std::max(0, Frame1->width() - 2 * Picture2->x()), Picture2->height());
    // Label2 covers the whole viewer, so a click anywhere in it picks a file.
    Label2->setGeometry(Picture2->contentsRect());
    layoutViewer();
}

void frm印章设置::layoutViewer()
{
    const QRect inner = Picture2->contentsRect();
    const QSize size = Picture3->size();
    int left = (inner.width() - size.width()) / 2;
    int top = (inner.height() - size.height()) / 2;
    // Offsets are clamped at 0, so a picture larger than the frame starts at its top-left corner
    // and is scrolled.
    top = std::max(top, 0);
    left = std::max(left, 0);
    Picture3->move(inner.left() + left, inner.top() + top);

    const int extra = shell::twipsToPixels(45);
    HScroll1->hide();
    // Example: a 300-pixel-wide picture in a 200-pixel frame shows the horizontal bar with maximum
    // 100.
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
    // A null picture becomes a 2 by 2 empty frame, which layoutViewer centres with both bars
    // hidden.
    Picture3->resize(picture.isNull() ? QSize(2, 2) : picture.size());
    layoutViewer();
}

bool frm印章设置::keeperOpen() const
{
    if (m_keeperOpen)
        return true;
    // A seal whose keeper's department or post is gone gets a new keeper.
    const std::optional<Seal>& seal = m_editor.shown();
    // Without an open add, only a shown stored seal that lost its department or post row opens the
    // keeper.
    return seal && !m_editor.adding() && (!seal->departmentFound || !seal->postFound);
}

frm印章设置::Mode frm印章设置::mode() const
{
    if (m_editor.adding())
        return Mode::Add;
    return m_editor.hasShown() ? Mode::Showing : Mode::Initial;
}

void frm印章设置::印章列表()
{
    SealFilter filter;
    filter.retiredToo = Check3->isChecked();
    if (Check1->isChecked()) {
        // A code picked from the tree wins. Otherwise the text before the first space is used, so
        // "D01 Office" gives "D01", and an empty text is refused below.
        const QString code = m_filterDepartment.value_or(Text10->text().section(QLatin1Char(' '), 0, 0));
        // Refused before anything changes: the seal or new seal shown stays.
        if (code.isEmpty()) {
            m_editor.boxes().say(QStringLiteral("请选择部门"));
            return;
        }
        filter.department = code;
    }
    showPicture(QPixmap());
    Label2->hide();
    if (Check2->isChecked())
        filter.holder = Text1->text();
    shell::guarded([&] {
        m_grid.setRecords(SealRecords::list(filter));
        // An empty result goes straight into adding a seal. Otherwise the last row becomes
        // current, but the fields still clear to the initial state.
        if (m_grid.isEmpty()) {
            新增状态();
        } else {
            MSFlexGrid1->setCurrent(MSFlexGrid1->rows() - 1, ColName);
            初始状态();
        }
    }, shell::ErrorBox::descriptionOnly());
}

void frm印章设置::enterState(bool add)
{
    // The keeper's pickers open with an add and close with the initial state only.
    m_keeperOpen = add;
    m_keeperDepartment.clear();
    m_keeperPost.clear();
    m_picturePath.clear();
    m_boxes.clear();
    for (QLineEdit* box : {Text5, Text6, Text7, Text8, Text9})
        box->clear();
    List1->clear();
    List1->hide();
    if (add) {
        m_editor.startAdd(false);
    } else {
        // Leaves any add and drops the shown seal, so no seal is in the fields and mode() reports
        // Initial.
        m_editor.cancelAdd();
        m_editor.forget();
    }
    showPicture(QPixmap());
}

void frm印章设置::新增状态()
{
    enterState(true);
}

void frm印章设置::初始状态()
{
    enterState(false);
}

void frm印章设置::fillPosts(const QString& department)
{
    List1->clear();
    for (const SealPost& p : SealRecords::posts(department)) {
        // Each entry reads "code name [holder]", with "[]" for a post nobody holds.
        auto* item = new QListWidgetItem(codeName(p.code, p.name) + QStringLiteral(" [") + p.holder
                                         + QLatin1Char(']'));
        item->setData(kListItemPost, p.code);
        item->setData(kListItemHolder, p.holder);
        List1->addItem(item);
    }
}

void frm印章设置::showInFields(const Seal& seal)
{
    // Showing a seal drops any picture chosen for an add.
    m_picturePath.clear();
    Text5->setText(departmentText(seal));
    m_keeperDepartment = seal.departmentFound ? seal.department : QString();
    // The file is for other programs; the window shows the bytes.
    writeSealPictureFile(seal.code, seal.picture);
    showPicture(sealPicture(seal.picture));
    Label2->hide();
    Text6->setText(postText(seal));
    Text7->setText(seal.holder);
    m_keeperPost = seal.postFound ? seal.post : QString();
    // A failed post read shows its description and keeps the fields already filled.
    shell::guarded([&] {
        fillPosts(seal.department);
        for (int i = 0; i < List1->count(); ++i) {
            // The seal's post is selected if the department still lists it; fillPosts cleared any
            // earlier selection.
            if (List1->item(i)->data(kListItemPost).toString() == seal.post)
                List1->setCurrentRow(i);
        }
    }, shell::ErrorBox::descriptionOnly());
    // The post list stays hidden until Command2 opens it.
    List1->hide();
}

void frm印章设置::MSFlexGrid1_Click()
{
    const int r = MSFlexGrid1->row();
    const Seal* listed = m_grid.record(r);
    if (!listed)
        return;
    // A row click closes both the department panel and the retire panel.
    Picture4->hide();
    Picture5->hide();
    const qint64 id = listed->id;
    shell::guarded([&] {
        // The seal as it is stored now.
        const std::optional<Seal> seal = SealRecords::byId(id);
        if (!seal) {
            // Its department or post row went since the list was read.
            初始状态();
            return;
        }
        // The grid row takes the fresh record before the editor shows that row, so the grid and
        // the fields agree.
        m_grid.replaceAt(r, *seal);
        m_editor.showRow(r);
    }, shell::ErrorBox::descriptionOnly());
}

void frm印章设置::Command1_Click()
{
    // Command1 and Command9 open the same tree panel; m_target tells Command10 which box to fill.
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
        m_editor.boxes().say(QStringLiteral("请选择部门"));
        return;
    }
    if (m_target == PanelTarget::Keeper) {
        shell::guarded([&] {
            const QString code = organisation::DepartmentTreeLoader::codeFromKey(platform::KeyedTree::key(node));
            // Posts are read first, so a failed read leaves the earlier keeper department
            // untouched.
            fillPosts(code);
            Text5->setText(node->text(0));
            m_keeperDepartment = code;
            // A new department drops the post and holder chosen under the old one.
            Text6->clear();
            Text7->clear();
            m_keeperPost.clear();
        }, shell::ErrorBox::descriptionOnly());
    } else {
        Text10->setText(node->text(0));
        m_filterDepartment = organisation::DepartmentTreeLoader::codeFromKey(platform::KeyedTree::key(node));
    }
    // The panel closes even when reading the posts failed.
    Picture4->hide();
}

void frm印章设置::Command11_Click()
{
    Picture4->hide();
}

void frm印章设置::Command2_Click()
{
    // An empty list means no department was picked yet, or the department has no posts.
    if (List1->count() == 0) {
        m_editor.boxes().say(QStringLiteral("请选择印章管理部门"));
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
    // Example: "P01 Clerk [holder]" shows as "P01 Clerk"; the holder comes from the item's data,
    // not from the text.
    Text6->setText(text.left(text.lastIndexOf(QStringLiteral(" ["))));
    Text7->setText(item->data(kListItemHolder).toString());
}

void frm印章设置::Label2_Click()
{
    // Pictures are chosen only while adding; a stored seal's picture never changes here.
    if (!m_editor.adding())
        return;
    const QString path = platform::ui().openFileName({}, {}, QStringLiteral("图片文件 (*.jpg *.bmp)"));
    if (path.isEmpty())
        return;
    // A file refused leaves the picture chosen before, and says why.
    QString error;
    const std::optional<QByteArray> bytes = platform::readRegularFile(path, &error);
    if (!bytes) {
        m_editor.boxes().say(error);
        return;
    }
    if (bytes->isEmpty()) {
        m_editor.boxes().say(QStringLiteral("所选印章图片文件为空，请重新选择！"));
        return;
    }
    // Only a file that decodes to a picture is accepted.
    const QPixmap picture = sealPicture(*bytes);
    if (picture.isNull()) {
        m_editor.boxes().say(QStringLiteral("所选文件不是图片文件，请重新选择！"));
        return;
    }
    showPicture(picture);
    // Only the path is kept; readKeeperAndPicture reads the file again when saving.
    m_picturePath = path;
}

void frm印章设置::Command5_Click()
{
    // Starts an add, or cancels one by acting as a click on the current grid row, which shows that
    // row's seal. With no seal at that row, the add stays open.
    if (!m_editor.adding())
        新增状态();
    else
        MSFlexGrid1_Click();
}

bool frm印章设置::readKeeperAndPicture(SealEdit& edit)
{
    const bool adding = m_editor.adding();
    // The keeper changes only while its pickers are open.
    const bool keeper = adding || keeperOpen();
    // With the pickers closed, the shown seal's stored codes go out unchanged, so the update keeps
    // the keeper.
    edit.department = keeper ? m_keeperDepartment : m_editor.shown()->department;
    edit.post = keeper ? m_keeperPost : m_editor.shown()->post;
    // For an add, the editor's checks already cover the keeper, so this refusal applies only to an
    // update.
    if (!adding && keeper && (edit.department.isEmpty() || edit.post.isEmpty())) {
        m_editor.boxes().refuse(edit.department.isEmpty() ? QStringLiteral("请选择印章的管理部门")
                                                          : QStringLiteral("请选择印章管理人"),
                                edit.department.isEmpty() ? Text5 : Text6);
        return false;
    }
    if (adding) {
        // The picture is read as it is saved: a file that cannot be read, or
        // no longer holds a picture, stores nothing.
        const std::optional<QByteArray> bytes =
            m_picturePath.isEmpty() ? std::nullopt : platform::readRegularFile(m_picturePath);
        if (!bytes || sealPicture(*bytes).isNull()) {
            m_editor.boxes().refuse(QStringLiteral("请导入印章图片文件"), nullptr);
            return false;
        }
        edit.picture = *bytes;
    }
    return true;
}

void frm印章设置::Command6_Click()
{
    // Adding and updating both go through the editor's save, which calls the hooks set in the
    // constructor.
    m_editor.save();
}

void frm印章设置::Command7_Click()
{
    const std::optional<Seal>& seal = m_editor.shown();
    // Only a shown, stored, live seal can be retired.
    if (!seal || m_editor.adding() || seal->retired())
        return;
    if (!m_editor.boxes().ask(QStringLiteral("是否要停止使用") + seal->name + QStringLiteral("这个印章？")))
        return;
    // The reason box is cleared on each opening, and the panel is centred in the window.
    Text11->clear();
    Picture5->move((width() - Picture5->width()) / 2, (height() - Picture5->height()) / 2);
    Picture5->show();
    Picture5->raise();
}

void frm印章设置::Command13_Click()
{
    // Checked again here because Command5 can start an add while this panel stays open.
    if (!m_editor.hasShown() || m_editor.adding())
        return;
    const QString reason = Text11->toPlainText();
    if (reason.isEmpty()) {
        m_editor.boxes().say(QStringLiteral("请输入终止使用原因"));
        return;
    }
    // Copied before the write, because the stale check compares against what was read.
    const Seal asRead = *m_editor.shown();
    shell::Conflicts conflicts = m_editor.conflicts();
    // On a conflict the panel closes and the editor reads the seal again.
    conflicts.readAgain = [this] {
        Picture5->hide();
        m_editor.readAgainAfterConflict();
    };
    shell::guarded([&] {
        const Seal retired = SealRecords::retire(asRead, shell::stampClock().date(), reason);
        if (m_grid.rowOf(retired.id) >= 0)
            m_grid.replace(retired);
        m_editor.showRecord(retired);
        // The panel closes only on success; after any other failure it stays with the reason still
        // typed.
        Picture5->hide();
    }, shell::ErrorBox::descriptionOnly(), conflicts);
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
