#include "budget/adjustment_paths_panel.h"

#include "budget/budget_plan_kit.h"
#include "platform/number_text_rules.h"
#include "shell/hand_over.h"
#include "shell/input_boxes.h"
#include "shell/input_rules.h"
#include "shell/stamp_rules.h"
#include "shell/window_kit.h"

#include "organisation/department_records.h"

#include <QComboBox>
#include <QDate>

namespace budget {

namespace {

const QString kCategoryWindow = QStringLiteral("frm预算调整科目类别设置");

QString amountText(double amount)
{
    return platform::fixedText(amount, 2);
}

// The amount as typed when there is one; the stored one's text is made only
// without it.
QString upperShown(const ListedPath& p)
{
    return p.upperTyped ? *p.upperTyped : amountText(p.upper);
}

QString lowerShown(const ListedPath& p)
{
    return p.lowerTyped ? *p.lowerTyped : amountText(p.lower);
}

using PostsOf = std::function<QList<organisation::PickedPost>(const QString&)>;

// Messages and questions carry no icon and the program's title; a failure
// shows its description alone, titled "系统提示".
shell::WindowBoxes boxes()
{
    return shell::WindowBoxes::with(platform::Icon::None, platform::Icon::None,
                                    shell::ErrorBox::descriptionOnly(shell::promptTitle()));
}

// The tab's tree: departments in code order, image 1 on every node; a click
// picks the department and offers its live posts, none chosen.
organisation::DepartmentPostPicker::Rules pickerRules(const shell::ErrorBox& error, PostsOf postsOf,
                                                      PostsOf postsOfShown)
{
    organisation::DepartmentPostPicker::Rules r;
    r.tree.order = organisation::DepartmentOrder::Code;
    r.tree.topImage = 1;
    r.tree.childImage = 1;
    r.posts = organisation::DepartmentPostPicker::Posts::InComboBox;
    r.postsOf = std::move(postsOf);
    r.postsOfShown = std::move(postsOfShown);
    r.postText = [](const organisation::PickedPost& p) { return p.postCode + QLatin1Char(' ') + p.postName; };
    r.guarded = [error](const std::function<void()>& fn) { shell::guarded(fn, error); };
    return r;
}

void focusSelected(QLineEdit* box)
{
    box->setFocus();
    box->selectAll();
}

} // namespace

AdjustmentPathsPanel::AdjustmentPathsPanel(QWidget* parent)
    : shell::FollowingPanel<BudgetSystem>(parent),
      m_grid((setupUi(this), MSFlexGrid6), [](const ListedPath& p) { return QVariant(p.id); }),
      m_steps(MSFlexGrid5, [](const ListedStep& s) { return QVariant(s.id); }),
      // The tree drops down by Command22 alone: a pick leaves it open.
      m_picker({.tree = TreeView1, .departmentBox = Text8_1_, .postComboBox = Combo16},
               pickerRules(boxes().error, [this](const QString& code) { return postsOf(code); },
                           [this](const QString& code) { return postsOfShown(code); })),
      m_boxes(AdjustmentPathRecords::table()),
      m_editor(boxes(), m_boxes),
      m_stepEditor(boxes(), m_stepBoxes)
{
    Text2[14] = Text2_14_;
    Text2[15] = Text2_15_;
    Text2[16] = Text2_16_;
    Text2[17] = Text2_17_;
    Text7 = {Text7_0_, Text7_1_, Text7_2_, Text7_3_, Text7_4_};
    Text8 = {Text8_0_, Text8_1_};
    Command20 = {Command20_0_, Command20_1_, Command20_2_, Command20_3_};
    Command21 = {Command21_0_, Command21_1_};
    Command25 = {Command25_0_, Command25_1_, Command25_2_};
    shell::setUpGrid(MSFlexGrid6,
                     QStringLiteral("序|路径编号|路径名称|利润调整额上限|利润调整额下限|调整科目类别|设置日期|终止日期|说明|"),
                     {.wholeRows = true});
    shell::setUpGrid(MSFlexGrid5, QStringLiteral("序|部门           |岗位         |||"),
                     {.hiddenColumns = 3, .wholeRows = true});
    m_steps.numberColumn(StepNo)
        .textColumn(StepDepartment,
                    [](const ListedStep& s) -> const QString& {
                        return s.departmentTyped ? *s.departmentTyped : s.departmentName;
                    })
        .textColumn(StepPost, &ListedStep::postName)
        .textColumn(StepDepartmentCode, &ListedStep::departmentCode)
        .textColumn(StepPostCode, &ListedStep::postCode)
        .column(StepId, [](const ListedStep& s) { return QVariant(s.id); });
    bindBoxes();
    setUpEditor();
    setUpStepEditor();

    connect(MSFlexGrid6, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid6_Click(); });
    shell::onClick(Command19, this, [this] { Command19_Click(); });
    for (int i = 0; i < int(Command20.size()); ++i)
        shell::onClick(Command20[i], this, [this, i] { Command20_Click(i); });
    connect(MSFlexGrid5, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid5_Click(); });
    for (int i = 0; i < int(Command25.size()); ++i)
        shell::onClick(Command25[i], this, [this, i] { Command25_Click(i); });
    shell::onClick(Command22, this, [this] { Command22_Click(); });
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this, [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); });
    connect(TreeView1, &platform::KeyedTree::nodeDoubleClicked, this, [this] { TreeView1_DblClick(); });
}

void AdjustmentPathsPanel::bindBoxes()
{
    using E = AdjustmentPathEdit;
    using Blanks = shell::BoxBase::Blanks;
    // Only an empty text is empty: a code or name of blanks is taken. Only a
    // new path's code is read.
    m_boxes.bind(Text7[0], &E::code)
        .column(AdjustmentPathRecords::codeColumn())
        .named(QStringLiteral("编号"))
        .required(QStringLiteral("请输入审批路径编号"), Blanks::Text)
        .selectOnFocus()
        .checkedOnlyIf([this] { return m_editor.adding(); });
    m_boxes.bind(Text7[1], &E::name)
        .column(QStringLiteral("审批路径名称"))
        .named(QStringLiteral("名称"))
        .required(QStringLiteral("请输入审批路径名称"), Blanks::Text)
        .selectOnFocus();
    // A category no longer listed shows as none, so a save asks for one
    // instead of writing whichever was chosen before; emptying the boxes
    // leaves the category chosen.
    m_boxes.bind(Combo15, &E::category)
        .clearsTo([this] { return Combo15->currentData(); })
        .required(QStringLiteral("请输入调整科目类别"))
        .keepsFocusOnRefusal();
    // The bounds are amounts of a profit adjustment, which may be a cut: any
    // number the column holds, below zero too, the lower one not over the
    // upper one. Shown to two decimals, and as typed where they were typed
    // here (the window's own show).
    const auto amount = [this](QLineEdit* box, double E::*member, const QString& column) {
        m_boxes.bindNumber(box, member, column, shell::kAnyNumber, column, 2)
            .clearsTo([] { return QStringLiteral("0"); })
            .number(shell::kAnyNumber, column + QStringLiteral("必须是数字！"), column);
    };
    amount(Text7[2], &E::upper, QStringLiteral("上限"));
    amount(Text7[3], &E::lower, QStringLiteral("下限"));
    m_boxes.bind(Text7[4], &E::remark).column(QStringLiteral("说明"));
}

void AdjustmentPathsPanel::setUpEditor()
{
    m_grid.numberColumn(PathNo)
        .textColumn(PathCode, &AdjustmentPath::code)
        .textColumn(PathName, &AdjustmentPath::name)
        .madeTextColumn(PathUpper, upperShown)
        .madeTextColumn(PathLower, lowerShown)
        .textColumn(PathCategory, &AdjustmentPath::category)
        .textColumn(PathSetOn,
                    [](const ListedPath& p) -> const QString& {
                        static const QString none;
                        return p.setOnShown ? p.setOn : none;
                    })
        .textColumn(PathEnd, &AdjustmentPath::endDate)
        .textColumn(PathRemark, &AdjustmentPath::remark)
        .column(PathId, [](const ListedPath& p) { return QVariant(p.id); });

    m_editor.bindGrid(&m_grid);
    m_editor.setModeButton(Command20[0], QStringLiteral("新增"), QStringLiteral("取消"));
    // 终止 and 删除 act on a listed path only.
    m_editor.modeChanged = [this](Mode, bool) {
        Command20[2]->setEnabled(!m_grid.isEmpty());
        Command20[3]->setEnabled(!m_grid.isEmpty());
        showStepCommands();
    };
    m_editor.editOf = [](const ListedPath& p) {
        return AdjustmentPathEdit{p.code, p.name, p.upper, p.lower, p.remark, p.category};
    };
    m_editor.show = [this](const ListedPath& p) {
        Text7[0]->setReadOnly(true);
        if (p.upperTyped)
            shell::showText(Text7[2], *p.upperTyped);
        if (p.lowerTyped)
            shell::showText(Text7[3], *p.lowerTyped);
        loadSteps(p.code);
    };
    m_editor.clear = [this] {
        Text7[0]->setReadOnly(false);
        Text7[0]->setFocus();
    };
    const auto upper = [this] { return amountIn(Text7[2]->text(), QStringLiteral("上限")); };
    const auto lower = [this] { return amountIn(Text7[3]->text(), QStringLiteral("下限")); };
    m_editor.addCheck(shell::boundsCheck(lower, upper, QStringLiteral("下限"), QStringLiteral("上限"), Text7[3]));
    m_editor.insert = [this](const AdjustmentPathEdit& e) {
        ListedPath p{AdjustmentPathRecords::insert(e, *followed(), Stamp::now()), {}, {}};
        p.upperTyped = Text7[2]->text();
        p.lowerTyped = Text7[3]->text();
        p.setOnShown = false;
        return p;
    };
    m_editor.update = [this](const AdjustmentPathEdit& e, const ListedPath& asRead) {
        ListedPath p = asRead;
        static_cast<AdjustmentPath&>(p) = AdjustmentPathRecords::update(e, asRead);
        p.upperTyped = Text7[2]->text();
        p.lowerTyped = Text7[3]->text();
        return p;
    };
    m_editor.remove = [](const ListedPath& asRead) { AdjustmentPathRecords::remove(asRead); };
    m_editor.duplicate = [this](const QString&) {
        m_editor.boxes().say(Text7[0]->text() + QStringLiteral(" 已经存在，请输入新的路径编号"));
        focusSelected(Text7[0]);
    };
    m_editor.deleteQuestion = [](const ListedPath& p) {
        return QStringLiteral("确认要删除") + p.code + QStringLiteral("号审批路径设置？");
    };
    // A new path met its system renamed or deleted by another user: the
    // systems are read again, and the system shown as it now stands (or none).
    m_editor.readAgainOnConflict = [this] {
        if (m_editor.adding())
            context()->requestReadAgain();
        else
            FillGrid6();
    };
    m_editor.written = [this](const std::optional<ListedPath>& now) {
        if (!now)
            return;
        m_grid.widenRowToText(m_grid.rowOf(QVariant(now->id)), PathNo, PathId);
        // A new path's steps are its own (none yet), not those listed before.
        if (m_editor.shownJustInserted())
            loadSteps(now->code);
    };
    // The only path gone: a new one is entered in emptied boxes, with no steps.
    m_editor.emptied = [this] {
        m_editor.startAdd();
        emptySteps();
    };
}

void AdjustmentPathsPanel::load()
{
    DataToCombo15();
    // Built once: the tree is never read again while the window lives.
    shell::guarded([this] { m_picker.load(); }, m_editor.boxes().error);
}

void AdjustmentPathsPanel::DataToCombo15()
{
    Combo15->clear();
    Combo15->addItem(allSubjects(), allSubjects());
    QList<AdjustmentCategory> categories;
    shell::guarded([&] { categories = AdjustmentCategoryRecords::list(); }, m_editor.boxes().error);
    for (const AdjustmentCategory& c : categories)
        Combo15->addItem(c.name, c.name);
    Combo15->setCurrentIndex(-1);
}

void AdjustmentPathsPanel::recordShown(const BudgetSystem& s)
{
    plan::showHeader(Text2[14], Text2[15], Text2[16], Text2[17], s);
    FillGrid6();
}

void AdjustmentPathsPanel::recordAmended(const BudgetSystem& s)
{
    plan::showHeader(Text2[14], Text2[15], Text2[16], Text2[17], s);
    // A new code took the paths along: they are read again under it.
    if (s.code != m_listedCode)
        FillGrid6();
}

void AdjustmentPathsPanel::noneShown()
{
    plan::showHeader(Text2[14], Text2[15], Text2[16], Text2[17], std::nullopt);
    m_listedCode.clear();
    // Emptied first: 终止 and 删除 follow what is listed.
    m_grid.setRecords({});
    m_editor.cancelAdd();
    m_editor.forget();
    emptySteps();
}

void AdjustmentPathsPanel::FillGrid6()
{
    if (!followed())
        return;
    const platform::BusyCursor busy;
    m_listedCode = followed()->code;
    m_keptPosts.clear();
    QList<AdjustmentPath> read;
    shell::guarded([&] { read = AdjustmentPathRecords::list(m_listedCode); }, m_editor.boxes().error);
    QList<ListedPath> rows;
    rows.reserve(read.size());
    for (AdjustmentPath& p : read)
        rows.append(ListedPath{std::move(p), {}, {}});
    m_editor.cancelAdd();
    m_editor.forget();
    m_grid.setRecords(std::move(rows));
    // Every column fits its widest text, the end date and remark too.
    m_grid.widenToText(PathNo, PathId);
    if (m_grid.isEmpty()) {
        // A new path is entered; the editor keeps its texts and category.
        m_editor.startAdd(false);
        Text7[0]->setReadOnly(false);
        emptySteps();
        return;
    }
    m_editor.showRow(m_grid.firstRow());
}

void AdjustmentPathsPanel::MSFlexGrid6_Click()
{
    m_editor.showRow(m_grid.currentRow());
}

shell::ColumnNumber AdjustmentPathsPanel::amountIn(const QString& text, const QString& column)
{
    return shell::readNumber(text.trimmed(), AdjustmentPathRecords::table(), column, shell::kAnyNumber);
}

std::optional<ListedPath> AdjustmentPathsPanel::acting() const
{
    if (m_editor.shown())
        return m_editor.shown();
    if (m_editor.adding() && m_editor.kept() && m_grid.find(QVariant(m_editor.kept()->id)))
        return m_editor.kept();
    return std::nullopt;
}

void AdjustmentPathsPanel::Command19_Click()
{
    shell::HandOver handOver;
    handOver.window = kCategoryWindow;
    shell::openDialog(handOver);
    // The categories may have changed: none is chosen afterwards.
    DataToCombo15();
}

void AdjustmentPathsPanel::Command20_Click(int index)
{
    if (!followed())
        return;
    switch (index) {
    case 0:
        if (!m_editor.adding()) {
            m_editor.startAdd();
            return;
        }
        // Back to the path the list has current; with none listed the
        // editor keeps what was typed.
        m_editor.cancelAdd();
        MSFlexGrid6_Click();
        return;
    case 1:
        if (m_editor.adding() || m_editor.shown())
            m_editor.save();
        return;
    case 2:
        terminate();
        return;
    case 3:
        if (const std::optional<ListedPath> p = acting())
            m_editor.removeRecord(*p);
        return;
    default:
        return;
    }
}

void AdjustmentPathsPanel::terminate()
{
    const std::optional<ListedPath> asRead = acting();
    if (!asRead)
        return;
    if (!m_editor.boxes().ask(QStringLiteral("确认要终止") + asRead->code + QStringLiteral("号审批路径设置？")))
        return;
    shell::guarded([&] {
        ListedPath now = *asRead;
        static_cast<AdjustmentPath&>(now) = AdjustmentPathRecords::terminate(*asRead, Stamp::now());
        // The editor, its mode and the steps stay as they are.
        if (m_editor.shown())
            m_editor.setShown(now);
        else
            m_editor.keep(now);
        m_grid.widenRowToText(m_grid.rowOf(QVariant(now.id)), PathNo, PathId);
    }, m_editor.boxes().error, m_editor.conflicts());
}

void AdjustmentPathsPanel::emptySteps()
{
    m_stepPath.clear();
    m_stepEditor.forget();
    m_steps.setRecords({});
    showStepCommands();
}

void AdjustmentPathsPanel::loadSteps(const QString& pathCode)
{
    m_stepPath = pathCode;
    m_stepEditor.forget();
    QList<AdjustmentRouteStep> read;
    shell::guarded([&] { read = AdjustmentStepRecords::list(pathCode); }, m_stepEditor.boxes().error);
    QList<ListedStep> steps;
    steps.reserve(read.size());
    for (AdjustmentRouteStep& s : read)
        steps.append(ListedStep{std::move(s), {}});
    m_steps.setRecords(std::move(steps));
    m_steps.widenToText(StepNo, StepPost);
    if (m_steps.isEmpty()) {
        // The first step is entered: number 1, no department, no posts.
        m_stepEditor.startAdd();
        m_picker.clearPosts();
    } else {
        m_stepEditor.showRow(m_steps.firstRow());
    }
    showStepCommands();
}

void AdjustmentPathsPanel::setUpStepEditor()
{
    // ↑ and ↓ stay as they are: steps are never moved.
    m_stepEditor.adopt(&m_steps, Command21[0], Command21[1], shell::StepArrows::Member);
    m_stepEditor.setModeButton(Command25[0], QStringLiteral("新增"), QStringLiteral("取消"));
    m_stepEditor.modeChanged = [this](Mode, bool) { showStepCommands(); };
    // The department is shown as the tree shows it (where it does not, it
    // offers no post); the post is chosen among the department's posts.
    using organisation::ApproverPost;
    const auto picked = m_picker.bind(
        m_stepBoxes, {.department = [this](const ApproverPost& p) { return departmentShown(p); },
                      .post = [](const ApproverPost& p) { return p.postCode + QLatin1Char(' ') + p.postName; }});
    picked.department.check([this] { return !m_picker.departmentCode().isEmpty(); }, QStringLiteral("请选择审批部门"))
        .keepsFocusOnRefusal();
    picked.post.check([this] { return m_picker.post().has_value(); }, QStringLiteral("请选择审批岗位"))
        .keepsFocusOnRefusal();
    m_stepEditor.show = [this](const ListedStep& s) {
        Text8[0]->setText(QString::number(m_stepEditor.position(m_steps.rowOf(QVariant(s.id)))));
        selectInTree(s.departmentCode);
    };
    m_stepEditor.clear = [this] { Text8[0]->setText(QString::number(m_steps.list().count() + 1)); };
    m_stepEditor.insert = [this](const organisation::ApproverPost& post) {
        const QList<AdjustmentRouteStep> listed(m_steps.records().begin(), m_steps.records().end());
        ListedStep s{AdjustmentStepRecords::insert(m_stepPath, post, int(m_steps.list().count()) + 1, listed), {}};
        s.departmentTyped = departmentShown(post);
        return s;
    };
    m_stepEditor.update = [this](const organisation::ApproverPost& post, const ListedStep& asRead) {
        ListedStep s{AdjustmentStepRecords::update(post, asRead), {}};
        s.departmentTyped = departmentShown(post);
        return s;
    };
    m_stepEditor.remove = [this](const ListedStep& asRead) {
        AdjustmentStepRecords::remove(asRead);
        // The records lowered every later step by one: the list holds them so.
        platform::RecordList<ListedStep>& list = m_steps.list();
        const platform::FlexGrid::Batch batch(MSFlexGrid5);
        for (int i = 0; i < list.count(); ++i)
            if (list.at(i)->number > asRead.number)
                list.change(i, [](ListedStep& s) { --s.number; });
    };
    // The only step gone: the first is entered, its number 1.
    m_stepEditor.emptied = [this] { m_stepEditor.startAdd(); };
    m_stepEditor.deleteQuestion = [this](const ListedStep& s) {
        const int n = m_stepEditor.position(m_steps.rowOf(QVariant(s.id)));
        return QStringLiteral("确认要删除第") + QString::number(n) + QStringLiteral("审批环节?");
    };
    // Another user changed a step, added one at the number shown or deleted
    // the path: the paths are read again, and the path shown as it now
    // stands with its steps. A new step of that path is still new, as
    // picked, after the steps as now stored: the next 保存 adds it rather
    // than writing over the step the list now shows.
    m_stepEditor.readAgainOnConflict = [this] {
        const bool adding = m_stepEditor.adding();
        const QString path = m_stepPath;
        const ApproverPost picked = m_stepBoxes.read();
        m_editor.readAgainAfterConflict();
        if (!adding || path.isEmpty() || m_stepPath != path || !stepsOpen())
            return;
        m_stepEditor.startAdd();
        if (picked.departmentCode.isEmpty())
            return;
        m_stepBoxes.show(picked);
        selectInTree(picked.departmentCode);
    };
    m_stepEditor.written = [this](const std::optional<ListedStep>& now) {
        if (!now)
            return;
        m_steps.widenRowToText(m_steps.rowOf(QVariant(now->id)), StepNo, StepPost);
        if (m_stepEditor.shownJustInserted())
            TreeView1->hide();
        showStepCommands();
    };
}

QList<organisation::PickedPost> AdjustmentPathsPanel::postsOf(const QString& departmentCode)
{
    const QList<organisation::PostName> posts =
        organisation::DepartmentRecords::postNamesOf(departmentCode, organisation::PostsListed::Live);
    QList<organisation::PickedPost> out;
    out.reserve(posts.size());
    for (const organisation::PostName& p : posts)
        out.append({departmentCode, {}, p.code, p.name, {}});
    m_keptPosts.insert(departmentCode, out);
    return out;
}

QList<organisation::PickedPost> AdjustmentPathsPanel::postsOfShown(const QString& departmentCode)
{
    // A department the tree does not show offers no post, so no other
    // department's post is saved with it.
    if (!TreeView1->node(organisation::DepartmentTreeLoader::departmentKey(departmentCode)))
        return {};
    const auto kept = m_keptPosts.constFind(departmentCode);
    return kept != m_keptPosts.cend() ? *kept : postsOf(departmentCode);
}

QString AdjustmentPathsPanel::departmentShown(const organisation::ApproverPost& post) const
{
    const QTreeWidgetItem* node = TreeView1->node(organisation::DepartmentTreeLoader::departmentKey(post.departmentCode));
    return node ? node->text(0) : post.departmentName;
}

void AdjustmentPathsPanel::selectInTree(const QString& departmentCode)
{
    if (QTreeWidgetItem* node = TreeView1->node(organisation::DepartmentTreeLoader::departmentKey(departmentCode)))
        TreeView1->selectNode(node);
}

bool AdjustmentPathsPanel::stepsOpen() const
{
    return !m_stepPath.isEmpty() && !m_editor.adding();
}

bool AdjustmentPathsPanel::canDeleteStep() const
{
    return stepsOpen() && !m_stepEditor.adding() && m_stepEditor.hasShown() && !m_stepEditor.shownJustInserted();
}

void AdjustmentPathsPanel::showStepCommands()
{
    Command25[0]->setEnabled(stepsOpen());
    Command25[1]->setEnabled(stepsOpen());
    Command25[2]->setEnabled(canDeleteStep());
}

void AdjustmentPathsPanel::MSFlexGrid5_Click()
{
    if (m_stepEditor.showRow(m_steps.currentRow()))
        showStepCommands();
}

void AdjustmentPathsPanel::Command25_Click(int index)
{
    if (!stepsOpen())
        return;
    switch (index) {
    case 0:
        if (!m_stepEditor.adding()) {
            m_stepEditor.startAdd();
            return;
        }
        // Back to the step the list has current; with none listed the
        // editor stays on the new step.
        if (m_steps.isEmpty())
            return;
        m_stepEditor.cancelAdd();
        MSFlexGrid5_Click();
        return;
    case 1:
        m_stepEditor.save();
        return;
    case 2:
        if (canDeleteStep())
            m_stepEditor.removeShown();
        return;
    default:
        return;
    }
}

void AdjustmentPathsPanel::Command22_Click()
{
    // The panel's own drop-down: a pick leaves it open, where the picker's
    // would close it.
    TreeView1->setHidden(!TreeView1->isHidden());
    if (TreeView1->isHidden())
        return;
    TreeView1->raise();
    // The department picked, by its code.
    if (QTreeWidgetItem* node =
            TreeView1->node(organisation::DepartmentTreeLoader::departmentKey(m_picker.departmentCode()))) {
        TreeView1->selectNode(node);
        TreeView1->scrollToItem(node);
    }
    TreeView1->setFocus();
}

void AdjustmentPathsPanel::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    m_picker.nodeClicked(node);
}

void AdjustmentPathsPanel::TreeView1_DblClick()
{
    TreeView1->hide();
    Text8[1]->setFocus();
}

} // namespace budget
