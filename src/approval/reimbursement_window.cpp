#include "approval/reimbursement_window.h"

#include "db/db_error.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "platform/ui.h"
#include "shell/current_user.h"
#include "shell/input_rules.h"
#include "shell/window_kit.h"

#include <QEvent>
#include <QStyle>
#include <QTreeWidgetItem>

#include <algorithm>

namespace approval {

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

const QString kRouteTable = QStringLiteral("报销审批路径设置");
const QString kStepTable = QStringLiteral("报销审批路径");

const shell::ErrorBox kErrorBox{shell::ErrorStyle::Standard, QStringLiteral("提示"), Icon::Information, {}};
// The move reports the description alone.
const shell::ErrorBox kMoveBox{shell::ErrorStyle::DescriptionOnly, QStringLiteral("系统提示"),
                               Icon::Information, {}};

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

void info(const QString& text)
{
    platform::ui().message(text, Buttons::Ok, Icon::Information);
}

bool confirmed(const QString& question)
{
    return platform::ui().message(question, Buttons::YesNo, Icon::Information) == Answer::Yes;
}

QString amountText(double v)
{
    return QString::number(v, 'f', 2);
}

QString yesNo(bool v)
{
    return v ? QStringLiteral("是") : QStringLiteral("否");
}

QString codeName(const QString& code, const QString& name)
{
    return code + QLatin1Char(' ') + name;
}

QString postItemText(const QString& code, const QString& name, const QString& holder)
{
    return code + QLatin1Char(' ') + name + QLatin1Char('[') + holder + QLatin1Char(']');
}

void setUpGrid(platform::FlexGrid* grid, const QString& format)
{
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    grid->setFormatString(format);
    grid->setRows(1);
}

} // namespace

frm报销审批路径设置::frm报销审批路径设置(QWidget* parent) : shell::SettingsForm(parent)
{
    setupUi(this);
    Text1 = {Text1_0_, Text1_1_, Text1_2_, Text1_3_, Text1_4_};
    Label1 = {Label1_0_, Label1_1_, Label1_2_,  Label1_3_,  Label1_4_,  Label1_5_, Label1_6_,
              Label1_7_, Label1_8_, Label1_9_, Label1_10_, Label1_11_, Label1_12_};
    Option1 = {Option1_0_, Option1_1_};
    Picture1 = {Picture1_0_, Picture1_1_};
    txtUp = txtUp_0_;
    txtDown = txtDown_1_;

    setUpGrid(MSFlexGrid1, kRouteFormat);
    setUpGrid(MSFlexGrid2, kStepFormat);
    setUpGrid(MSFlexGrid3, kGroupFormat);
    MSFlexGrid1->setColWidthTwips(RId, 0);
    MSFlexGrid2->setColWidthTwips(SId, 0);

    shell::holdToColumn(Text1[0], kRouteTable, QStringLiteral("审批路径代号"));
    shell::holdToColumn(Text1[1], kRouteTable, QStringLiteral("审批路径名称"));
    shell::holdToColumn(Text1[4], kRouteTable, QStringLiteral("备注"));
    shell::holdToColumn(Text4, kRouteTable, QStringLiteral("层次"));
    shell::holdToColumn(Text3, kStepTable, QStringLiteral("层次"));

    StatusBar1->setPanels({{shell::StatusPanels::Text, QStringLiteral("操作员"), 0},
                           {shell::StatusPanels::Text, QString(), 1},
                           {shell::StatusPanels::Text, QStringLiteral("部门"), 0},
                           {shell::StatusPanels::Text, QString(), 1},
                           {shell::StatusPanels::Text, QStringLiteral("岗位"), 0},
                           {shell::StatusPanels::Text, QString(), 1},
                           {shell::StatusPanels::Text, QString(), 1},
                           {shell::StatusPanels::Date, QString(), 0},
                           {shell::StatusPanels::Time, QString(), 0}});

    m_loader = std::make_unique<organisation::DepartmentTreeLoader>(TreeView1);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(14, 14));
    Image1->installEventFilter(this);

    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
    connect(comAdd, &QPushButton::clicked, this, [this] { comAdd_Click(); });
    connect(comSave, &QPushButton::clicked, this, [this] { comSave_Click(); });
    connect(comDel, &QPushButton::clicked, this, [this] { comDel_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    connect(MSFlexGrid2, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid2_Click(); });
    connect(comSAdd, &QPushButton::clicked, this, [this] { comSAdd_Click(); });
    connect(comSSave, &QPushButton::clicked, this, [this] { comSSave_Click(); });
    connect(comSDel, &QPushButton::clicked, this, [this] { comSDel_Click(); });
    connect(Command1, &QToolButton::clicked, this, [this] { Command1_Click(); });
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](QTreeWidgetItem* node) { TreeView1_NodeClick(node); });
    connect(Option1[0], &QRadioButton::clicked, this, [this] { Option1_Click(0); });
    connect(Option1[1], &QRadioButton::clicked, this, [this] { Option1_Click(1); });
    connect(Label2, &QLabel::linkActivated, this, [this] { Label2_Click(); });
    connect(txtUp, &QPushButton::clicked, this, [this] { txtUp_Click(); });
    connect(txtDown, &QPushButton::clicked, this, [this] { txtDown_Click(); });

    setRouteMode(Mode::Edit);
    setStepMode(Mode::Edit);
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
    shell::guarded([this] { m_loader->load(); }, kErrorBox);
    shell::guarded([this] { LoadRouteGrid(); }, kErrorBox);

    if (MSFlexGrid1->rows() <= 1) {
        Frame2->setEnabled(false);
        txtLinkNumber->setReadOnly(true);
    } else {
        MSFlexGrid1->setCurrent(1, RNo);
        MSFlexGrid1_Click();
    }
}

void frm报销审批路径设置::LoadDeptCategoryCombo()
{
    cobLB->clear();
    for (const DepartmentCategory& c : ReimbursementRecords::departmentCategories())
        cobLB->addItem(codeName(c.code, c.name), c.code);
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

void frm报销审批路径设置::writeRouteRow(int row, const ReimbursementRoute& r)
{
    platform::FlexGrid* g = MSFlexGrid1;
    g->setTextMatrix(row, RNo, QString::number(row));
    g->setTextMatrix(row, RCode, r.code);
    g->setTextMatrix(row, RName, r.name);
    g->setTextMatrix(row, RCategory, codeName(r.categoryCode, r.categoryName));
    g->setTextMatrix(row, RReimb, r.reimbursementCategory);
    g->setTextMatrix(row, RLower, amountText(r.lower));
    g->setTextMatrix(row, RUpper, amountText(r.upper));
    g->setTextMatrix(row, RHead, yesNo(r.headApproves));
    g->setTextMatrix(row, RLevel, r.level);
    g->setTextMatrix(row, RRemark, r.remark);
    g->setRowData(row, r.id);
}

void frm报销审批路径设置::fitRouteColumns(int row)
{
    // Columns widen to their widest cell, never narrow. The margin comes on
    // top of the padding the view draws around a cell's text.
    const int padding =
        2 * (MSFlexGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, MSFlexGrid1) + 1)
        * platform::FlexGrid::kTwipsPerPixel;
    for (int c = RNo; c <= RRemark; ++c) {
        const int need = MSFlexGrid1->textWidthTwips(MSFlexGrid1->textMatrix(row, c)) + kFitMarginTwips + padding;
        if (need > MSFlexGrid1->colWidthTwips(c))
            MSFlexGrid1->setColWidthTwips(c, need);
    }
}

void frm报销审批路径设置::LoadRouteGrid()
{
    const QList<ReimbursementRoute> routes = ReimbursementRecords::liveRoutes();
    MSFlexGrid1->clearData(int(routes.size()));
    m_routesRead.clear();
    bool grey = false;
    QString previousCategory;
    for (int i = 0; i < routes.size(); ++i) {
        const ReimbursementRoute& r = routes.at(i);
        const int row = i + 1;
        writeRouteRow(row, r);
        m_routesRead.insert(r.id, r);
        // A new category starts a new band; the first band is grey.
        if (i == 0 || r.categoryCode != previousCategory)
            grey = !grey;
        previousCategory = r.categoryCode;
        if (grey)
            for (int c = RCode; c <= RRemark; ++c)
                MSFlexGrid1->setCellBackground(row, c, kBand);
        fitRouteColumns(row);
    }
    MSFlexGrid1->setColWidthTwips(RId, 0);
    if (!routes.isEmpty())
        MSFlexGrid1->setCurrent(int(routes.size()), RNo);
}

bool frm报销审批路径设置::routeRowCurrent() const
{
    const int row = MSFlexGrid1->row();
    return MSFlexGrid1->rows() > 1 && row >= 1 && !MSFlexGrid1->textMatrix(row, RCode).isEmpty();
}

qint64 frm报销审批路径设置::currentRouteId() const
{
    return MSFlexGrid1->rowData(MSFlexGrid1->row()).toLongLong();
}

void frm报销审批路径设置::setRouteMode(Mode mode)
{
    m_routeMode = mode;
    comAdd->setText(mode == Mode::Add ? kCancel : kAdd);
    // The code of a stored route is never retyped: only a new route takes one.
    Text1[0]->setReadOnly(mode != Mode::Add);
}

void frm报销审批路径设置::showRoute(const ReimbursementRoute& r)
{
    Text1[0]->setText(r.code);
    Text1[1]->setText(r.name);
    const int category = cobLB->findData(r.categoryCode);
    if (category >= 0)
        cobLB->setCurrentIndex(category);
    const int reimbursement = cobBX->findData(r.reimbursementCategory);
    if (reimbursement >= 0)
        cobBX->setCurrentIndex(reimbursement);
    Text1[2]->setText(amountText(r.lower));
    Text1[3]->setText(amountText(r.upper));
    Check1->setChecked(r.headApproves);
    Text4->setText(r.level);
    Text1[4]->setText(r.remark);
}

void frm报销审批路径设置::MSFlexGrid1_Click()
{
    Text2->clear();
    m_departmentCode.clear();
    TreeView1->hide();
    const int row = MSFlexGrid1->row();
    if (row >= 1)
        MSFlexGrid1->selectRow(row);
    if (!routeRowCurrent()) {
        info(kNothingToEdit);
        return;
    }
    const qint64 id = currentRouteId();
    const bool read = shell::guarded([&] {
        if (const std::optional<ReimbursementRoute> r = ReimbursementRecords::route(id)) {
            showRoute(*r);
            m_routesRead.insert(id, *r);
        }
    }, kErrorBox);
    if (!read)
        return;
    setRouteMode(Mode::Edit);
    Frame2->setEnabled(true);
    cobGW->setEnabled(false);
    m_routeId = id;
    laSP_ID->setText(QString::number(id));
    LoadStepGrid();
}

void frm报销审批路径设置::clearStepGrid()
{
    MSFlexGrid2->clearData();
    m_stepsRead.clear();
}

void frm报销审批路径设置::resetStepEditor()
{
    txtLinkNumber->clear();
    Text2->clear();
    m_departmentCode.clear();
    TreeView1->hide();
    cobGW->setCurrentIndex(-1);
}

void frm报销审批路径设置::comAdd_Click()
{
    if (m_routeMode == Mode::Add) {
        setRouteMode(Mode::Edit);
        MSFlexGrid1_Click();
        return;
    }
    setRouteMode(Mode::Add);
    for (QLineEdit* box : Text1)
        box->clear();
    cobLB->setCurrentIndex(-1);
    cobBX->setCurrentIndex(-1);
    resetStepEditor();
    Frame2->setEnabled(false);
    clearStepGrid();
    Check1->setChecked(false);
}

ReimbursementRoute frm报销审批路径设置::routeFromEditor() const
{
    ReimbursementRoute r;
    r.code = Text1[0]->text();
    r.name = Text1[1]->text();
    r.categoryCode = cobLB->currentData().toString();
    r.categoryName = shell::applyTrim(cobLB->currentText().mid(r.categoryCode.size()), shell::Trim::Blanks);
    r.reimbursementCategory = cobBX->currentText();
    r.headApproves = Check1->isChecked();
    r.level = Text4->text();
    r.remark = Text1[4]->text();
    return r;
}

void frm报销审批路径设置::comSave_Click()
{
    const struct {
        bool missing;
        const char* message;
    } checks[] = {
        {shell::isBlank(Text1[0]->text()), "路径代号不能为空!"},
        {shell::isBlank(Text1[1]->text()), "路径名称不能为空!"},
        {shell::isBlank(Text1[2]->text()), "金额下限不能为空!"},
        {shell::isBlank(Text1[3]->text()), "金额上限不能为空!"},
        {cobLB->currentIndex() < 0, "部门类别不能为空!"},
        {cobBX->currentIndex() < 0, "报销类别不能为空!"},
    };
    for (const auto& c : checks) {
        if (c.missing) {
            info(QString::fromUtf8(c.message));
            return;
        }
    }
    const std::optional<double> lower =
        shell::numberForColumn(Text1[2]->text().trimmed(), kRouteTable, QStringLiteral("金额下限"));
    if (!lower) {
        info(QStringLiteral("金额下限必须是数字!"));
        return;
    }
    const std::optional<double> upper =
        shell::numberForColumn(Text1[3]->text().trimmed(), kRouteTable, QStringLiteral("金额上限"));
    if (!upper) {
        info(QStringLiteral("金额上限必须是数字!"));
        return;
    }
    ReimbursementRoute r = routeFromEditor();
    r.lower = *lower;
    r.upper = *upper;
    const QString op = shell::currentUser().UserCode;

    if (m_routeMode == Mode::Add) {
        shell::Conflicts conflicts;
        conflicts.duplicate = shell::duplicateMessage(QStringLiteral("审批路径代号已经存在,请重新设置!"));
        shell::guarded([&] {
            r.id = ReimbursementRecords::addRoute(r, op);
            m_routesRead.insert(r.id, r);
            const int row = MSFlexGrid1->addRow();
            writeRouteRow(row, r);
            fitRouteColumns(row);
            MSFlexGrid1->setCurrent(row, RNo);
            setRouteMode(Mode::Edit);
        }, kErrorBox, conflicts);
        return;
    }

    if (!routeRowCurrent()) {
        info(kNothingToEdit);
        return;
    }
    const int row = MSFlexGrid1->row();
    const qint64 id = currentRouteId();
    shell::Conflicts conflicts;
    conflicts.reload = [this, id] {
        LoadRouteGrid();
        for (int i = 1; i < MSFlexGrid1->rows(); ++i) {
            if (MSFlexGrid1->rowData(i).toLongLong() == id) {
                MSFlexGrid1->setCurrent(i, RNo);
                MSFlexGrid1_Click();
                return;
            }
        }
    };
    shell::guarded([&] {
        ReimbursementRecords::updateRoute(id, r, m_routesRead.value(id), op);
        r.id = id;
        m_routesRead.insert(id, r);
        writeRouteRow(row, r);
        fitRouteColumns(row);
    }, kErrorBox, conflicts);
}

void frm报销审批路径设置::comDel_Click()
{
    if (!routeRowCurrent()) {
        info(kNothingToDelete);
        return;
    }
    const qint64 id = currentRouteId();
    const QString code = MSFlexGrid1->textMatrix(MSFlexGrid1->row(), RCode);
    const QString inUse = QStringLiteral("审批路径代号= ") + code + QStringLiteral(" 有审批路径关联,不能删除!");
    bool hasSteps = false;
    if (!shell::guarded([&] { hasSteps = ReimbursementRecords::hasLiveSteps(id); }, kErrorBox))
        return;
    if (hasSteps) {
        info(inUse);
        return;
    }
    if (!confirmed(QStringLiteral("是否要删除  路径代号=") + code + QStringLiteral("的信息？")))
        return;

    shell::Conflicts conflicts;
    conflicts.reload = [this] { shell::guarded([this] { LoadRouteGrid(); }, kErrorBox); };
    RouteDeletion result = RouteDeletion::Deleted;
    if (!shell::guarded([&] { result = ReimbursementRecords::deleteRoute(id, m_routesRead.value(id)); },
                        kErrorBox, conflicts))
        return;
    if (result == RouteDeletion::HasLiveSteps) {
        info(inUse);
        return;
    }
    for (QLineEdit* box : Text1)
        box->clear();
    cobLB->setCurrentIndex(-1);
    cobBX->setCurrentIndex(-1);
    resetStepEditor();
    Frame2->setEnabled(false);
    clearStepGrid();
    setRouteMode(Mode::Edit);
    m_routeId = 0;
    laSP_ID->clear();
    if (shell::guarded([this] { LoadRouteGrid(); }, kErrorBox))
        info(QStringLiteral("删除成功!"));
}

void frm报销审批路径设置::Command2_Click()
{
    shell::closeForm(this);
}

// ---------------------------------------------------------------------------
// Step side

void frm报销审批路径设置::setStepMode(Mode mode)
{
    m_stepMode = mode;
    comSAdd->setText(mode == Mode::Add ? kCancel : kAdd);
}

bool frm报销审批路径设置::stepRowCurrent() const
{
    const int row = MSFlexGrid2->row();
    return MSFlexGrid2->rows() > 1 && row >= 1 && !MSFlexGrid2->textMatrix(row, SNumber).isEmpty();
}

void frm报销审批路径设置::writeStepRow(int row, qint64 id, const ReimbursementRecords::StepInput& s)
{
    platform::FlexGrid* g = MSFlexGrid2;
    g->setTextMatrix(row, SNo, QString::number(row));
    g->setTextMatrix(row, SNumber, QString::number(s.number));
    g->setTextMatrix(row, SLevel, s.level);
    g->setCellKey(row, SDepartment, s.departmentCode);
    g->setCellKey(row, SPost, s.postCode);
    g->setRowData(row, id);
    m_stepsRead.insert(id, s);
}

void frm报销审批路径设置::LoadStepGrid()
{
    shell::guarded([this] {
        const QList<RouteStep> steps = ReimbursementRecords::liveSteps(m_routeId);
        clearStepGrid();
        MSFlexGrid2->clearData(int(steps.size()));
        for (int i = 0; i < steps.size(); ++i) {
            const RouteStep& s = steps.at(i);
            writeStepRow(i + 1, s.id, {s.number, s.level, s.departmentCode, s.postCode});
            MSFlexGrid2->setTextMatrix(i + 1, SDepartment, codeName(s.departmentCode, s.departmentName));
            MSFlexGrid2->setTextMatrix(i + 1, SPost, postItemText(s.postCode, s.postName, s.holderName));
        }
        MSFlexGrid2->setColWidthTwips(SId, 0);
    }, kErrorBox);
    if (MSFlexGrid2->rows() > 1)
        selectStepRow(1);
}

void frm报销审批路径设置::LoadPostCombo(const QString& departmentCode)
{
    cobGW->clear();
    cobGW->setEnabled(true);
    for (const ApproverPost& p : ReimbursementRecords::approverPosts(departmentCode))
        cobGW->addItem(postItemText(p.code, p.name, p.holderName), p.code);
    cobGW->setCurrentIndex(cobGW->count() > 0 ? 0 : -1);
}

void frm报销审批路径设置::selectStepRow(int row)
{
    MSFlexGrid2->setCurrent(row, SNo);
    MSFlexGrid2_Click();
}

void frm报销审批路径设置::MSFlexGrid2_Click()
{
    Text2->clear();
    m_departmentCode.clear();
    TreeView1->hide();
    if (MSFlexGrid2->rows() <= 1)
        return;
    const int row = MSFlexGrid2->row();
    if (row < 1)
        return;
    MSFlexGrid2->selectRow(row);
    txtLinkNumber->setText(MSFlexGrid2->textMatrix(row, SNumber));
    Option1[0]->setChecked(true);
    Option1_Click(0);
    Text3->setText(MSFlexGrid2->textMatrix(row, SLevel));
    Text2->setText(MSFlexGrid2->textMatrix(row, SDepartment));
    m_departmentCode = MSFlexGrid2->cellKey(row, SDepartment).toString();
    shell::guarded([&] {
        LoadPostCombo(m_departmentCode);
        // A post that has ended (or lost its holder) is not offered: the
        // department's first post stays chosen.
        const int post = cobGW->findData(MSFlexGrid2->cellKey(row, SPost));
        if (post >= 0)
            cobGW->setCurrentIndex(post);
    }, kErrorBox);
    setStepMode(Mode::Edit);
}

void frm报销审批路径设置::comSAdd_Click()
{
    if (m_stepMode == Mode::Add) {
        setStepMode(Mode::Edit);
        txtUp->setEnabled(true);
        txtDown->setEnabled(true);
        return;
    }
    setStepMode(Mode::Add);
    txtLinkNumber->clear();
    Text3->clear();
    Text2->clear();
    m_departmentCode.clear();
    TreeView1->hide();
    cobGW->clear();
    cobGW->setEnabled(false);
    txtUp->setEnabled(false);
    txtDown->setEnabled(false);
    shell::guarded([this] {
        txtLinkNumber->setText(QString::number(ReimbursementRecords::proposedStepNumber(m_routeId)));
    }, kErrorBox);
}

void frm报销审批路径设置::comSSave_Click()
{
    if (shell::isBlank(txtLinkNumber->text())) {
        info(QStringLiteral("环节序号不能为空!"));
        return;
    }
    if (Text2->text().isEmpty() || m_departmentCode.isEmpty()) {
        info(QStringLiteral("部门信息不能为空!"));
        return;
    }
    if (cobGW->currentIndex() < 0) {
        info(QStringLiteral("岗位信息不能为空!"));
        return;
    }
    const std::optional<double> number =
        shell::numberForColumn(txtLinkNumber->text().trimmed(), kStepTable, QStringLiteral("审批环节序号"));
    if (!number) {
        info(kNotWholeNumber);
        return;
    }
    ReimbursementRecords::StepInput s;
    s.number = qint64(*number);
    s.level = Text3->text();
    s.departmentCode = m_departmentCode;
    s.postCode = cobGW->currentData().toString();
    const QString departmentText = Text2->text();
    const QString postText = cobGW->currentText();
    const QString op = shell::currentUser().UserCode;

    auto showSaved = [&](int row, qint64 id) {
        writeStepRow(row, id, s);
        MSFlexGrid2->setTextMatrix(row, SDepartment, departmentText);
        MSFlexGrid2->setTextMatrix(row, SPost, postText);
        txtUp->setEnabled(true);
        txtDown->setEnabled(true);
    };

    if (m_stepMode == Mode::Add) {
        shell::guarded([&] {
            const qint64 id = ReimbursementRecords::addStep(m_routeId, s, op);
            setStepMode(Mode::Edit);
            const int row = MSFlexGrid2->addRow();
            showSaved(row, id);
            MSFlexGrid2->setCurrent(row, SNo);
            MSFlexGrid2->selectRow(row);
        }, kErrorBox);
        return;
    }
    if (!stepRowCurrent()) {
        info(kNothingToEdit);
        return;
    }
    const int row = MSFlexGrid2->row();
    const qint64 id = MSFlexGrid2->rowData(row).toLongLong();
    shell::Conflicts conflicts;
    conflicts.reload = [this] { LoadStepGrid(); };
    shell::guarded([&] {
        ReimbursementRecords::updateStep(id, m_routeId, s, m_stepsRead.value(id), op);
        showSaved(row, id);
    }, kErrorBox, conflicts);
}

void frm报销审批路径设置::comSDel_Click()
{
    if (!stepRowCurrent()) {
        info(kNothingToDelete);
        return;
    }
    const int row = MSFlexGrid2->row();
    const qint64 id = MSFlexGrid2->rowData(row).toLongLong();
    if (!confirmed(QStringLiteral("是否要删除  环节=") + MSFlexGrid2->textMatrix(row, SNumber)
                   + QStringLiteral("的信息？")))
        return;
    shell::Conflicts conflicts;
    conflicts.reload = [this] { LoadStepGrid(); };
    if (!shell::guarded([&] { ReimbursementRecords::deleteStep(id, m_routeId, m_stepsRead.value(id)); },
                        kErrorBox, conflicts))
        return;
    txtLinkNumber->clear();
    Text2->clear();
    m_departmentCode.clear();
    TreeView1->hide();
    cobGW->clear();
    cobGW->setEnabled(false);
    setStepMode(Mode::Edit);
    LoadStepGrid();
}

void frm报销审批路径设置::placeTree()
{
    // Below the department box, or above it where the window ends.
    const QPoint below = Text2->mapTo(this, QPoint(0, Text2->height()));
    const int width = Text2->width() + Command1->width() + 2;
    const int height = 170;
    int top = below.y();
    if (top + height > this->height())
        top = Text2->mapTo(this, QPoint(0, 0)).y() - height;
    TreeView1->setGeometry(below.x(), top, width, height);
}

void frm报销审批路径设置::Command1_Click()
{
    if (TreeView1->isVisible()) {
        TreeView1->hide();
        return;
    }
    placeTree();
    TreeView1->show();
    TreeView1->raise();
}

void frm报销审批路径设置::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    if (!node)
        return;
    const QString key = platform::KeyedTree::key(node);
    if (!organisation::DepartmentTreeLoader::isDepartmentKey(key))
        return;
    cobGW->setEnabled(true);
    Text2->setText(node->text(0));
    m_departmentCode = organisation::DepartmentTreeLoader::codeFromKey(key);
    shell::guarded([this] { LoadPostCombo(m_departmentCode); }, kErrorBox);
    TreeView1->hide();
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
    if (!stepRowCurrent())
        return;
    platform::BusyCursor busy;
    bool ok = false;
    const qint64 n = txtLinkNumber->text().trimmed().toLongLong(&ok);
    if (!ok) {
        shell::showError(kMoveBox, 13, kNotWholeNumber);
        return;
    }
    const int current = MSFlexGrid2->row();
    const int last = MSFlexGrid2->rows() - 1;
    const qint64 movedId = MSFlexGrid2->rowData(current).toLongLong();
    int target = current;
    auto swapWith = [&](int neighbourRow, bool upward) {
        const qint64 neighbourId = MSFlexGrid2->rowData(neighbourRow).toLongLong();
        shell::guarded([&] { ReimbursementRecords::UpdateHJXH(n, movedId, neighbourId, upward); },
                       kMoveBox);
        target = neighbourRow;
    };
    if (down) {
        const qint64 lastNumber = MSFlexGrid2->textMatrix(last, SNumber).toLongLong();
        if (n < lastNumber && current < last)
            swapWith(current + 1, false);
        else if (n >= lastNumber)
            target = int(std::clamp<qint64>(n, 1, last));
    } else {
        if (n < 2)
            target = 1;
        else if (current > 1)
            swapWith(current - 1, true);
    }
    LoadStepGrid();
    if (target >= 1 && target < MSFlexGrid2->rows())
        selectStepRow(target);
}

} // namespace approval
