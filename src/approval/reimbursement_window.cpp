#include "approval/reimbursement_window.h"

#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "platform/ui.h"
#include "shell/current_user.h"
#include "shell/input_boxes.h"
#include "shell/window_kit.h"

#include <QEvent>
#include <QStyle>
#include <QTreeWidgetItem>

#include <algorithm>

namespace approval {

namespace {

using platform::Icon;

const QString kRouteTable = QStringLiteral("报销审批路径设置");
const QString kStepTable = QStringLiteral("报销审批路径");

const shell::ErrorBox kErrorBox{shell::ErrorStyle::Standard, QStringLiteral("提示"), Icon::Information, {}};
// The move reports the description alone.
const shell::ErrorBox kMoveBox = shell::ErrorBox::descriptionOnly(shell::promptTitle());

const QString kRouteFormat = QStringLiteral(
    "<序 |<路径代号|<路径名称|<部门类型|<报销类型|>金额下限|>金额上限|部门主管审批|部门审批对应层次|<备  注   |");
const QString kStepFormat = QStringLiteral(
    "<序 |<环节|<层次            |<部门名称                     |<岗位名称                           |");
const QString kGroupFormat = QStringLiteral(
    "序 |<组编号     |<组名                             |<审批要求|<说明                             |");

const QColor kBand(249, 249, 249);
constexpr int kFitMarginTwips = 90;

const QString kAdd = QStringLiteral("新增");
const QString kCancel = QStringLiteral("取消");
const QString kNothingToEdit = QStringLiteral("没有可以编辑的信息,请重新查询!");
const QString kNothingToDelete = QStringLiteral("没有可以删除的信息,请添加新项!");
const QString kNotWholeNumber = QStringLiteral("环节序号必须是整数!");
// A department category entry carries its name beside its code.
constexpr int kCategoryNameRole = Qt::UserRole + 1;

// Every message of the window: OK boxes and the delete questions with the
// information icon and the program title.
shell::WindowBoxes windowBoxes()
{
    return shell::WindowBoxes::with(Icon::Information, Icon::Information, kErrorBox);
}

QString amountText(double v)
{
    return QString::number(v, 'f', 2);
}

QString codeName(const QString& code, const QString& name)
{
    return code + QLatin1Char(' ') + name;
}

QString postItemText(const QString& code, const QString& name, const QString& holder)
{
    return code + QLatin1Char(' ') + name + QLatin1Char('[') + holder + QLatin1Char(']');
}

QString inUseMessage(const QString& code)
{
    return QStringLiteral("审批路径代号= ") + code + QStringLiteral(" 有审批路径关联,不能删除!");
}

// Chooses the item carrying value; where none does, the combo keeps its choice.
void chooseListed(QComboBox* combo, const QString& value)
{
    if (const int i = combo->findData(value); i >= 0)
        combo->setCurrentIndex(i);
}

ReimbursementRecords::StepInput inputOf(const RouteStep& s)
{
    return {s.number, s.level, s.departmentCode, s.postCode, s.remark};
}

// A step as stored, with the names the boxes were read with (a read brings
// them as stored).
RouteStep named(RouteStep stored, const RouteStep& edit)
{
    stored.departmentName = edit.departmentName;
    stored.postName = edit.postName;
    stored.holderName = edit.holderName;
    return stored;
}

// The department tree (no posts) dropped down under the department box, or
// above it where the window ends; a click on a department picks it and offers
// its live posts that have a holder in cobGW, the first chosen. Until a
// department is picked or shown, cobGW offers nothing and is disabled.
organisation::DepartmentPostPicker::Rules pickerRules(QWidget* window, QWidget* button)
{
    using organisation::PickedPost;
    organisation::DepartmentPostPicker::Rules r;
    r.posts = organisation::DepartmentPostPicker::Posts::InComboBox;
    r.firstPostChosen = true;
    r.clearTakesPosts = true;
    r.postsOf = &ReimbursementRecords::approverPosts;
    r.postText = [](const PickedPost& p) { return postItemText(p.postCode, p.postName, p.holderName); };
    r.place = [window, button](QWidget* tree, QWidget* box) {
        const QPoint below = box->mapTo(window, QPoint(0, box->height()));
        const int height = 170;
        int top = below.y();
        if (top + height > window->height())
            top = box->mapTo(window, QPoint(0, 0)).y() - height;
        tree->setGeometry(below.x(), top, box->width() + button->width() + 2, height);
    };
    r.guarded = [](const std::function<void()>& fn) { shell::guarded(fn, kErrorBox); };
    return r;
}

} // namespace

frm报销审批路径设置::frm报销审批路径设置(QWidget* parent)
    : shell::SettingsForm(parent),
      m_routes((setupUi(this), MSFlexGrid1), [](const ReimbursementRoute& r) { return QVariant(r.id); }),
      m_steps(MSFlexGrid2, [](const RouteStep& s) { return QVariant(s.id); }),
      m_picker({.tree = TreeView1, .treeButton = Command1, .departmentBox = Text2, .postComboBox = cobGW},
               pickerRules(this, Command1)),
      m_routeBoxes(kRouteTable),
      m_stepBoxes(kStepTable),
      m_routeEditor(windowBoxes(), m_routeBoxes),
      m_stepEditor(windowBoxes(), m_stepBoxes)
{
    Text1 = {Text1_0_, Text1_1_, Text1_2_, Text1_3_, Text1_4_};
    Label1 = {Label1_0_, Label1_1_, Label1_2_,  Label1_3_,  Label1_4_,  Label1_5_, Label1_6_,
              Label1_7_, Label1_8_, Label1_9_, Label1_10_, Label1_11_, Label1_12_};
    Option1 = {Option1_0_, Option1_1_};
    Picture1 = {Picture1_0_, Picture1_1_};
    txtUp = txtUp_0_;
    txtDown = txtDown_1_;

    shell::setUpGrid(MSFlexGrid1, kRouteFormat, {.hiddenColumns = 1});
    shell::setUpGrid(MSFlexGrid2, kStepFormat, {.hiddenColumns = 1});
    shell::setUpGrid(MSFlexGrid3, kGroupFormat);

    using Routes = platform::RecordGrid<ReimbursementRoute>;
    m_routes.numberColumn(RNo)
        .column(RCode, [](const ReimbursementRoute& r) { return r.code; })
        .column(RName, [](const ReimbursementRoute& r) { return r.name; })
        .column(RCategory, [](const ReimbursementRoute& r) { return codeName(r.categoryCode, r.categoryName); })
        .column(RReimb, [](const ReimbursementRoute& r) { return r.reimbursementCategory; })
        .column(RLower, [](const ReimbursementRoute& r) { return amountText(r.lower); })
        .column(RUpper, [](const ReimbursementRoute& r) { return amountText(r.upper); })
        .column(RHead, Routes::yesNo([](const ReimbursementRoute& r) { return r.headApproves; }, QStringLiteral("否")))
        .column(RLevel, [](const ReimbursementRoute& r) { return r.level; })
        .column(RRemark, [](const ReimbursementRoute& r) { return r.remark; });

    m_steps.numberColumn(SNo)
        .column(SNumber, [](const RouteStep& s) { return s.number; })
        .column(SLevel, [](const RouteStep& s) { return s.level; })
        .keyedColumn(
            SDepartment, [](const RouteStep& s) { return codeName(s.departmentCode, s.departmentName); },
            [](const RouteStep& s) { return s.departmentCode; })
        .keyedColumn(
            SPost, [](const RouteStep& s) { return postItemText(s.postCode, s.postName, s.holderName); },
            [](const RouteStep& s) { return s.postCode; });


    StatusBar1->setPanels({{shell::StatusPanels::Text, QStringLiteral("操作员"), 0},
                           {shell::StatusPanels::Text, QString(), 1},
                           {shell::StatusPanels::Text, QStringLiteral("部门"), 0},
                           {shell::StatusPanels::Text, QString(), 1},
                           {shell::StatusPanels::Text, QStringLiteral("岗位"), 0},
                           {shell::StatusPanels::Text, QString(), 1},
                           {shell::StatusPanels::Text, QString(), 1},
                           {shell::StatusPanels::Date, QString(), 0},
                           {shell::StatusPanels::Time, QString(), 0}});

    Image1->setPixmap(style()->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(14, 14));
    Image1->installEventFilter(this);

    bindRouteBoxes();
    bindStepBoxes();
    setUpRouteEditor();
    setUpStepEditor();

    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
    shell::onClick(comAdd, this, [this] { comAdd_Click(); });
    shell::onClick(comSave, this, [this] { comSave_Click(); });
    shell::onClick(comDel, this, [this] { comDel_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });

    connect(MSFlexGrid2, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid2_Click(); });
    shell::onClick(comSAdd, this, [this] { comSAdd_Click(); });
    shell::onClick(comSSave, this, [this] { comSSave_Click(); });
    shell::onClick(comSDel, this, [this] { comSDel_Click(); });
    shell::onClick(Command1, this, [this] { Command1_Click(); });
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](QTreeWidgetItem* node) { TreeView1_NodeClick(node); });
    shell::onClick(Option1[0], this, [this] { Option1_Click(0); });
    shell::onClick(Option1[1], this, [this] { Option1_Click(1); });
    connect(Label2, &QLabel::linkActivated, this, [this] { Label2_Click(); });
    shell::onClick(txtUp, this, [this] { txtUp_Click(); });
    shell::onClick(txtDown, this, [this] { txtDown_Click(); });
}

frm报销审批路径设置::~frm报销审批路径设置() = default;

bool frm报销审批路径设置::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        Image1_Click();
        return true;
    }
    return shell::SettingsForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Route side

void frm报销审批路径设置::bindRouteBoxes()
{
    // The checks leave the focus where it is.
    m_routeBoxes.bind(Text1[0], &ReimbursementRoute::code)
        .column(QStringLiteral("审批路径代号"))
        .named(QStringLiteral("路径代号"))
        .required(QStringLiteral("路径代号不能为空!"))
        .keepsFocusOnRefusal();
    m_routeBoxes.bind(Text1[1], &ReimbursementRoute::name)
        .column(QStringLiteral("审批路径名称"))
        .named(QStringLiteral("路径名称"))
        .required(QStringLiteral("路径名称不能为空!"))
        .keepsFocusOnRefusal();
    // The amounts show with two places; a text that is no number reads as 0
    // (a check refuses it first).
    const auto amount = [](const QVariant& text, const QString& column) {
        return shell::numberForColumn(text.toString().trimmed(), kRouteTable, column, shell::kNotNegative).value_or(0);
    };
    m_routeBoxes
        .bind(Text1[2], [](const ReimbursementRoute& r) { return QVariant(amountText(r.lower)); },
              [amount](ReimbursementRoute& r, const QVariant& text) {
                  r.lower = amount(text, QStringLiteral("金额下限"));
              })
        .required(QStringLiteral("金额下限不能为空!"))
        .keepsFocusOnRefusal();
    m_routeBoxes
        .bind(Text1[3], [](const ReimbursementRoute& r) { return QVariant(amountText(r.upper)); },
              [amount](ReimbursementRoute& r, const QVariant& text) {
                  r.upper = amount(text, QStringLiteral("金额上限"));
              })
        .required(QStringLiteral("金额上限不能为空!"))
        .keepsFocusOnRefusal();
    // A route whose category no item carries leaves the combo's choice as it was.
    m_routeBoxes
        .bind(cobLB, {},
              [this](ReimbursementRoute& r, const QVariant& code) {
                  r.categoryCode = code.toString();
                  r.categoryName =
                      shell::applyTrim(cobLB->currentData(kCategoryNameRole).toString(), shell::Trim::Blanks);
              })
        .shownBy([this](const ReimbursementRoute& r) { chooseListed(cobLB, r.categoryCode); }, {})
        .required(QStringLiteral("部门类别不能为空!"))
        .keepsFocusOnRefusal();
    m_routeBoxes.bind(cobBX, &ReimbursementRoute::reimbursementCategory)
        .shownBy([this](const ReimbursementRoute& r) { chooseListed(cobBX, r.reimbursementCategory); }, {})
        .required(QStringLiteral("报销类别不能为空!"))
        .keepsFocusOnRefusal();
    // A new route starts unticked; a delete leaves the tick as it was.
    m_routeBoxes.bind(Check1, &ReimbursementRoute::headApproves).clearsTo([this] {
        return QVariant(m_routeEditor.adding() ? false : Check1->isChecked());
    });
    // The level carries over to the next new route.
    m_routeBoxes.bind(Text4, &ReimbursementRoute::level)
        .column(QStringLiteral("层次"))
        .named(QStringLiteral("部门主管对应层次"))
        .keptOnClear();
    m_routeBoxes.bind(Text1[4], &ReimbursementRoute::remark).column(QStringLiteral("备注"));
}

void frm报销审批路径设置::setUpRouteEditor()
{
    using shell::EditMode;
    m_routeEditor.bindGrid(&m_routes);
    m_routeEditor.setModeButton(comAdd, kAdd, kCancel);
    m_routeEditor.modeChanged = [this](EditMode mode, bool) {
        // The code of a stored route is never retyped: only a new route takes one.
        Text1[0]->setReadOnly(mode != EditMode::Add);
    };
    m_routeEditor.clear = [this] { clearStepSide(); };
    // Amounts: never below zero, held to their column, the lower one not
    // over the upper one; each refused with the focus in its box.
    const auto amount = [this](int box, const QString& column) {
        return [this, box, column] {
            return shell::readNumber(Text1[box]->text().trimmed(), kRouteTable, column, shell::kNotNegative);
        };
    };
    const auto lower = amount(2, QStringLiteral("金额下限"));
    const auto upper = amount(3, QStringLiteral("金额上限"));
    // After every box's own check: an amount that is no number is refused
    // only once both categories are chosen.
    m_routeEditor.addChecks(shell::numberChecks(lower, QStringLiteral("金额下限必须是数字!"),
                                                QStringLiteral("金额下限"), Text1[2]));
    m_routeEditor.addChecks(shell::numberChecks(upper, QStringLiteral("金额上限必须是数字!"),
                                                QStringLiteral("金额上限"), Text1[3]));
    m_routeEditor.addCheck(shell::boundsCheck(lower, upper, QStringLiteral("金额下限"), QStringLiteral("金额上限"),
                                              Text1[2]));
    m_routeEditor.addCheck({[this] { return m_routeEditor.adding() || m_routeEditor.hasShown(); }, kNothingToEdit});
    m_routeEditor.insert = [](const ReimbursementRoute& e) {
        return ReimbursementRecords::addRoute(e, shell::Stamp::now());
    };
    m_routeEditor.update = [](const ReimbursementRoute& e, const ReimbursementRoute& asRead) {
        return ReimbursementRecords::updateRoute(asRead.id, e, asRead, shell::Stamp::now());
    };
    m_routeEditor.duplicate = [this](const QString&) {
        m_routeEditor.boxes().say(QStringLiteral("审批路径代号已经存在,请重新设置!"));
    };
    m_routeEditor.readAgainOnConflict = [this] { LoadRouteGrid(); };
    m_routeEditor.written = [this](const std::optional<ReimbursementRoute>& r) {
        // The row written keeps its band; an appended one has none.
        if (r)
            m_routes.widenRowToText(m_routes.rowOf(r->id), RNo, RRemark, kFitMarginTwips);
    };
    m_routeEditor.deleteQuestion = [](const ReimbursementRoute& r) {
        return QStringLiteral("是否要删除  路径代号=") + r.code + QStringLiteral("的信息？");
    };
    // A step added by someone else since the question keeps the route.
    m_routeEditor.tryRemove = [this](const ReimbursementRoute& r) {
        if (ReimbursementRecords::deleteRoute(r.id, r) == RouteDeletion::Deleted)
            return true;
        boxes().say(inUseMessage(r.code));
        return false;
    };
    m_routeEditor.removed = [this](const ReimbursementRoute&) {
        // No route is shown afterwards; the list's last row is current.
        m_routeBoxes.clear();
        clearStepSide();
        m_routeId = 0;
        laSP_ID->clear();
        if (shell::guarded([this] { LoadRouteGrid(); }, kErrorBox))
            boxes().say(QStringLiteral("删除成功!"));
    };
}

void frm报销审批路径设置::onLoad()
{
    shell::centreInMainWindowSoon(this);
    const shell::LoginPost& user = shell::currentUser();
    StatusBar1->setPanelText(2, user.UserName);
    StatusBar1->setPanelText(4, user.UserDeptName);
    StatusBar1->setPanelText(6, user.UserPostName);
    shell::showLabelsAsPlainText(StatusBar1);

    shell::guarded([this] { LoadDeptCategoryCombo(); }, kErrorBox);
    shell::guarded([this] { LoadReimbCategoryCombo(); }, kErrorBox);
    shell::guarded([this] { m_picker.load(); }, kErrorBox);
    shell::guarded([this] { LoadRouteGrid(); }, kErrorBox);

    if (m_routes.isEmpty()) {
        Frame2->setEnabled(false);
        txtLinkNumber->setReadOnly(true);
    } else {
        MSFlexGrid1->setCurrent(m_routes.firstRow(), RNo);
        MSFlexGrid1_Click();
    }
}

void frm报销审批路径设置::LoadDeptCategoryCombo()
{
    cobLB->clear();
    for (const DepartmentCategory& c : ReimbursementRecords::departmentCategories()) {
        cobLB->addItem(codeName(c.code, c.name), c.code);
        cobLB->setItemData(cobLB->count() - 1, c.name, kCategoryNameRole);
    }
    cobLB->setCurrentIndex(-1);
}

void frm报销审批路径设置::LoadReimbCategoryCombo()
{
    const QStringList names = ReimbursementRecords::expenseCategories();
    cobBX->clear();
    for (const QString& name : names)
        cobBX->addItem(name, name);
    cobBX->addItem(QStringLiteral("结账退款"), QStringLiteral("结账退款"));
    cobBX->setCurrentIndex(-1);
}

void frm报销审批路径设置::LoadRouteGrid()
{
    {
        const platform::FlexGrid::Batch batch(MSFlexGrid1);
        m_routes.setRecords(ReimbursementRecords::liveRoutes());
        // A new category starts a new band; the first band is grey.
        bool grey = false;
        for (int i = 0; i < m_routes.count(); ++i) {
            const QString& category = m_routes.records().at(i).categoryCode;
            if (i == 0 || category != m_routes.records().at(i - 1).categoryCode)
                grey = !grey;
            if (grey)
                for (int c = RCode; c <= RRemark; ++c)
                    MSFlexGrid1->setCellBackground(m_routes.firstRow() + i, c, kBand);
        }
        m_routes.widenToText(RNo, RRemark, kFitMarginTwips);
    }
    if (!m_routes.isEmpty())
        MSFlexGrid1->setCurrent(MSFlexGrid1->rows() - 1, RNo);
}

void frm报销审批路径设置::MSFlexGrid1_Click()
{
    m_picker.clearDepartment();
    m_picker.hideDropDowns();
    const int row = m_routes.currentRow();
    if (row >= 0)
        MSFlexGrid1->selectRow(row);
    const ReimbursementRoute* listed = m_routes.record(row);
    if (!listed || listed->code.isEmpty()) {
        boxes().say(kNothingToEdit);
        return;
    }
    // The route as it is stored now; one deleted meanwhile shows as listed,
    // and a save of it finds it gone.
    const ReimbursementRoute route = *listed;
    std::optional<ReimbursementRoute> now;
    if (!shell::guarded([&] { now = ReimbursementRecords::route(route.id); }, kErrorBox))
        return;
    m_routeEditor.showRecord(now ? *now : route);
    Frame2->setEnabled(true);
    cobGW->setEnabled(false);
    m_routeId = route.id;
    laSP_ID->setText(QString::number(route.id));
    LoadStepGrid();
}

void frm报销审批路径设置::clearStepGrid()
{
    m_steps.clear();
    m_stepEditor.forget();
}

void frm报销审批路径设置::resetStepEditor()
{
    txtLinkNumber->clear();
    m_picker.clear();
    m_picker.hideDropDowns();
}

void frm报销审批路径设置::clearStepSide()
{
    resetStepEditor();
    Frame2->setEnabled(false);
    clearStepGrid();
}

void frm报销审批路径设置::comAdd_Click()
{
    if (m_routeEditor.adding()) {
        m_routeEditor.cancelAdd();
        MSFlexGrid1_Click();
        return;
    }
    m_routeEditor.startAdd();
}

void frm报销审批路径设置::comSave_Click()
{
    m_routeEditor.save();
}

void frm报销审批路径设置::comDel_Click()
{
    const std::optional<ReimbursementRoute>& shown = m_routeEditor.shown();
    if (m_routeEditor.adding() || !shown) {
        boxes().say(kNothingToDelete);
        return;
    }
    bool hasSteps = false;
    if (!shell::guarded([&] { hasSteps = ReimbursementRecords::hasLiveSteps(shown->id); }, kErrorBox))
        return;
    if (hasSteps) {
        boxes().say(inUseMessage(shown->code));
        return;
    }
    m_routeEditor.removeShown();
}

void frm报销审批路径设置::Command2_Click()
{
    shell::closeForm(this);
}

// ---------------------------------------------------------------------------
// Step side

void frm报销审批路径设置::bindStepBoxes()
{
    // The checks leave the focus where it is.
    m_stepBoxes
        .bind(txtLinkNumber, [](const RouteStep& s) { return QVariant(QString::number(s.number)); },
              [](RouteStep& s, const QVariant& text) {
                  s.number = qint64(shell::numberForColumn(text.toString().trimmed(), kStepTable,
                                                           QStringLiteral("审批环节序号"))
                                        .value_or(0));
              })
        .required(QStringLiteral("环节序号不能为空!"))
        .keepsFocusOnRefusal();
    // A new step starts without a level; a delete leaves it as it was.
    m_stepBoxes.bind(Text3, &RouteStep::level)
        .column(QStringLiteral("层次"))
        .named(QStringLiteral("层次名称"))
        .clearsTo([this] { return QVariant(m_stepEditor.adding() ? QString() : Text3->text()); });
    // The department and post are the picker's: a step's department lists its
    // posts, the step's chosen where it is still offered (an ended post, or
    // one that lost its holder, leaves the first chosen).
    using organisation::ApproverPost;
    const auto picked = m_picker.bind(
        m_stepBoxes, {.department = [](const ApproverPost& p) { return codeName(p.departmentCode, p.departmentName); },
                      .post = [](const ApproverPost& p) { return postItemText(p.postCode, p.postName, p.holderName); }});
    picked.department.check([this] { return !m_picker.departmentCode().isEmpty(); }, QStringLiteral("部门信息不能为空!"))
        .keepsFocusOnRefusal();
    picked.post.check([this] { return m_picker.post().has_value(); }, QStringLiteral("岗位信息不能为空!"))
        .keepsFocusOnRefusal();
}

void frm报销审批路径设置::setUpStepEditor()
{
    // ↑ and ↓ follow the window's own states (add mode, 取消, a save).
    m_stepEditor.adopt(&m_steps, txtUp, txtDown, shell::StepArrows::Member);
    m_stepEditor.moveRecords = [this](const RouteStep& moved, int row, shell::StepDirection direction) {
        return moveRecords(moved, row, direction);
    };
    m_stepEditor.readAgainAfterMove = [this] { LoadStepGrid(); };
    m_stepEditor.click = [this](int row) { selectStepRow(row); };
    m_stepEditor.moveError = kMoveBox;
    m_stepEditor.setModeButton(comSAdd, kAdd, kCancel);
    // A step shown names a department and post: their option is chosen, the
    // group panel hidden.
    m_stepEditor.show = [this](const RouteStep&) {
        Option1[0]->setChecked(true);
        Option1_Click(0);
    };
    // A new step: the arrows wait, and the number proposed for it.
    m_stepEditor.clear = [this] {
        txtUp->setEnabled(false);
        txtDown->setEnabled(false);
        shell::guarded([this] {
            txtLinkNumber->setText(QString::number(ReimbursementRecords::proposedStepNumber(m_routeId)));
        }, kErrorBox);
    };
    // After every box's own check.
    m_stepEditor.setChecks({
        {[this] {
             return shell::numberForColumn(txtLinkNumber->text().trimmed(), kStepTable,
                                           QStringLiteral("审批环节序号"))
                 .has_value();
         },
         kNotWholeNumber},
        {[this] { return m_stepEditor.adding() || m_stepEditor.hasShown(); }, kNothingToEdit},
    });
    m_stepEditor.insert = [this](const RouteStep& edit) {
        return named(ReimbursementRecords::addStep(m_routeId, inputOf(edit), shell::Stamp::now()), edit);
    };
    m_stepEditor.update = [this](const RouteStep& edit, const RouteStep& asRead) {
        return named(ReimbursementRecords::updateStep(asRead.id, m_routeId, inputOf(edit), inputOf(asRead),
                                                      shell::Stamp::now()),
                     edit);
    };
    // A new step stays at the bottom until the next load.
    m_stepEditor.written = [this](const std::optional<RouteStep>&) {
        txtUp->setEnabled(true);
        txtDown->setEnabled(true);
    };
    m_stepEditor.readAgainOnConflict = [this] { m_steps.setRecords(ReimbursementRecords::liveSteps(m_routeId)); };
    m_stepEditor.deleteQuestion = [](const RouteStep& s) {
        return QStringLiteral("是否要删除  环节=") + QString::number(s.number) + QStringLiteral("的信息？");
    };
    m_stepEditor.remove = [this](const RouteStep& asRead) {
        ReimbursementRecords::deleteStep(asRead.id, m_routeId, inputOf(asRead));
    };
    m_stepEditor.removed = [this](const RouteStep&) {
        m_stepBoxes.clear();
        LoadStepGrid();
    };
}

void frm报销审批路径设置::LoadStepGrid()
{
    m_stepEditor.forget();
    shell::guarded([this] {
        m_steps.setRecords(ReimbursementRecords::liveSteps(m_routeId));
    }, kErrorBox);
    if (!m_steps.isEmpty())
        selectStepRow(m_steps.firstRow());
}

void frm报销审批路径设置::selectStepRow(int row)
{
    MSFlexGrid2->setCurrent(row, SNo);
    MSFlexGrid2_Click();
}

void frm报销审批路径设置::MSFlexGrid2_Click()
{
    m_picker.hideDropDowns();
    const int row = m_steps.currentRow();
    if (row >= 0)
        m_stepEditor.showRow(row);
}

void frm报销审批路径设置::comSAdd_Click()
{
    if (m_stepEditor.adding()) {
        // The editor keeps what it holds.
        m_stepEditor.cancelAdd();
        txtUp->setEnabled(true);
        txtDown->setEnabled(true);
        return;
    }
    m_stepEditor.startAdd();
}

void frm报销审批路径设置::comSSave_Click()
{
    m_stepEditor.save();
}

void frm报销审批路径设置::comSDel_Click()
{
    if (m_stepEditor.adding() || !m_stepEditor.hasShown()) {
        boxes().say(kNothingToDelete);
        return;
    }
    m_stepEditor.removeShown();
}

void frm报销审批路径设置::Command1_Click()
{
    m_picker.toggleTree();
}

void frm报销审批路径设置::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    m_picker.nodeClicked(node);
}

void frm报销审批路径设置::Option1_Click(int index)
{
    // The group panel is a placeholder: a save still takes department and post.
    if (index == 1) {
        Picture1[1]->setGeometry(Picture1[0]->geometry());
        Picture1[0]->hide();
        Picture1[1]->show();
        Picture1[1]->raise();
    } else {
        Picture1[0]->show();
        Picture1[1]->hide();
        Picture1[0]->raise();
    }
}

void frm报销审批路径设置::Label2_Click()
{
    Picture2->show();
    Picture2->raise();
}

void frm报销审批路径设置::Image1_Click()
{
    Picture2->hide();
}

void frm报销审批路径设置::txtUp_Click()
{
    MoveStep(false);
}

void frm报销审批路径设置::txtDown_Click()
{
    MoveStep(true);
}

void frm报销审批路径设置::MoveStep(bool down)
{
    platform::BusyCursor busy;
    m_stepEditor.move(down ? shell::StepDirection::Down : shell::StepDirection::Up);
}

// The step moves from the number in the step box, n: down past the last
// row's number, or up from below 2, nothing is exchanged and the row at that
// place is shown; otherwise n and the neighbour's number are exchanged (each
// row only while it holds the number expected), and the neighbour's row
// shown. A failed exchange is reported, and the move goes on.
std::optional<int> frm报销审批路径设置::moveRecords(const RouteStep& moved, int current, shell::StepDirection direction)
{
    bool ok = false;
    const qint64 n = txtLinkNumber->text().trimmed().toLongLong(&ok);
    if (!ok) {
        shell::showError(kMoveBox, 13, kNotWholeNumber);
        return std::nullopt;
    }
    const int first = m_steps.firstRow();
    const int last = MSFlexGrid2->rows() - 1;
    int target = current;
    auto swapWith = [&](int neighbourRow, bool upward) {
        const RouteStep neighbour = *m_steps.record(neighbourRow);
        shell::guarded([&] { ReimbursementRecords::UpdateHJXH(n, moved, neighbour, upward); }, kMoveBox);
        target = neighbourRow;
    };
    if (direction == shell::StepDirection::Down) {
        const qint64 lastNumber = m_steps.record(last)->number;
        if (n < lastNumber && current < last)
            swapWith(current + 1, false);
        else if (n >= lastNumber)
            target = int(std::clamp<qint64>(n, first, last));
    } else {
        if (n < 2)
            target = first;
        else if (current > first)
            swapWith(current - 1, true);
    }
    return target;
}

} // namespace approval
