#include "documents/routing_editor.h"

#include "documents/step_path_kit.h"
#include "organisation/department_tree_loader.h"
#include "platform/flex_grid.h"
#include "platform/ui.h"
#include "shell/input_rules.h"
#include "shell/window_kit.h"

#include <QLineEdit>
#include <QStyle>
#include <QTreeWidgetItem>

namespace documents {

namespace {

using organisation::DepartmentTreeLoader;
using platform::FlexGrid;
using platform::KeyedTree;

const QString kYes = QStringLiteral("是");
const QString kNo = QStringLiteral("否");
const QString kFormat =
    QStringLiteral("^序 |<部门            |<岗位            |<环节序号|<需要回复|<显示序号|");

using step_path::askYesNo;
using step_path::info;

// A text that is a number as a whole (blanks around it allowed).
bool isNumeric(const QString& text, double* value = nullptr)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (value)
        *value = ok ? v : 0;
    return ok;
}

QString orderText(const QVariant& order)
{
    return order.isNull() ? QString() : QString::number(order.toDouble());
}

void showCheckBoxes(KeyedTree* tree, bool on)
{
    tree->setCheckBoxes(on);
    for (QTreeWidgetItem* node : tree->nodesInOrder()) {
        if (on)
            KeyedTree::setChecked(node, false);
        else
            node->setData(0, Qt::CheckStateRole, QVariant());
    }
}

} // namespace

double StepPathEditor::leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+')))
        ++end;
    bool point = false;
    while (end < t.size() && (t[end].isDigit() || (t[end] == QLatin1Char('.') && !point))) {
        point = point || t[end] == QLatin1Char('.');
        ++end;
    }
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    return ok ? v : 0;
}

StepPathEditor::StepPathEditor(const QString& windowName, StepStore store, QWidget* parent)
    : QDialog(parent), m_store(std::move(store))
{
    setupUi(this);
    setObjectName(windowName);
    Label1 = {Label1_0_, Label1_1_, Label1_2_, Label1_3_, Label1_4_};
    Command32 = {Command32_0_, Command32_1_};

    MSFlexGrid2->setFixedRows(1);
    MSFlexGrid2->setFixedCols(1);
    MSFlexGrid2->setFormatString(kFormat);
    MSFlexGrid2->setRows(1);
    MSFlexGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    const int widths[] = {450, 1800, 1800, 1000, 1000, 1000, 0};
    for (int c = 0; c < MSFlexGrid2->cols(); ++c) {
        MSFlexGrid2->setColWidthTwips(c, widths[c]);
        MSFlexGrid2->setColAlignment(c, platform::AlignCenterCenter);
    }
    MSFlexGrid2->setTextEditor(ColOrder, QStringLiteral("Text2"), {},
                               [this](int row) { return stepAt(row) != nullptr; },
                               [this](QLineEdit* box) {
                                   box->setStyleSheet(QStringLiteral("background: #ffffc0;"));
                                   connect(box, &QLineEdit::returnPressed, this, [this] { Text2_Validate(); });
                               });
    Text3->clear();

    organisation::DepartmentTreeSettings settings = step_path::treeSettings();
    settings.postSource = organisation::PostSource::JoinedWithHolder;
    settings.postText = organisation::PostText::CodeNameHolder;
    // Pictures: 1 department, 2 post.
    QList<QIcon> images = KeyedTree::standardImages();
    images[DepartmentTreeLoader::kPostImage] = style()->standardIcon(QStyle::SP_FileIcon);
    TreeView1->setImages(images);
    m_loader = std::make_unique<DepartmentTreeLoader>(TreeView1, settings);

    connect(TreeView1, &KeyedTree::nodeClicked, this, [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); });
    connect(TreeView1, &KeyedTree::nodeDoubleClicked, this, [this] { TreeView1_DblClick(); });
    connect(TreeView1, &KeyedTree::nodeChecked, this,
            [this](QTreeWidgetItem* n, bool on) { TreeView1_NodeCheck(n, on); });
    connect(MSFlexGrid2, &FlexGrid::dataCellClicked, this, [this] { MSFlexGrid2_Click(); });
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(Check3, &QCheckBox::toggled, this, [this] { Check3_Click(); });
    connect(Command10, &QToolButton::clicked, this, [this] { Command10_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command32[0], &QPushButton::clicked, this, [this] { Command32_Click(0); });
    connect(Command32[1], &QPushButton::clicked, this, [this] { Command32_Click(1); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

StepPathEditor::~StepPathEditor() = default;

bool StepPathEditor::guardedHere(const std::function<void()>& fn)
{
    return step_path::guarded(fn, [this] { fillGrid(); });
}

void StepPathEditor::handOver(const KindHandOver& h)
{
    m_key = h.key.trimmed();
    m_singleLevel = h.mode.toInt() == 1;
    Label1[0]->setProperty("tag", h.mode);
    shell::setPlainText(Label1[0], h.caption);
    Command32[0]->setEnabled(!m_singleLevel);
    Command32[1]->setEnabled(!m_singleLevel);
    if (m_singleLevel)
        Text14->setText(QStringLiteral("1"));
    activate();
}

void StepPathEditor::showFor(const KindHandOver& h)
{
    shell::CenterInMainWindow(this);
    handOver(h);
    exec();
}

void StepPathEditor::activate()
{
    TreeView1->hide();
    showCheckBoxes(TreeView1, false);
    setState(State::Edit);
    guardedHere([this] {
        m_loader->load();
        if (TreeView1->topLevelItemCount() > 0)
            TreeView1->topLevelItem(0)->setExpanded(true);
    });
    guardedHere([this] { fillGrid(); });
    guardedHere([this] { Check1->setChecked(允许修改() == 1); });
}

int StepPathEditor::允许修改()
{
    const RouteFlags flags = m_store.flags(m_key);
    Check3->setChecked(flags.headApproval);
    return flags.mayEditRoute ? 1 : 0;
}

void StepPathEditor::setState(State state)
{
    m_state = state;
    Command6->setText(state == State::Add         ? QStringLiteral("取消")
                      : state == State::Selection ? QStringLiteral("选择")
                                                  : QStringLiteral("新增"));
    Command9->setText(state == State::Selection ? QStringLiteral("取消") : QStringLiteral("保存"));
    Command8->setEnabled(state != State::Selection);
}

int StepPathEditor::dataRows() const
{
    return MSFlexGrid2->rows() - MSFlexGrid2->fixedRows();
}

const RoutingStep* StepPathEditor::stepAt(int row) const
{
    const int i = row - MSFlexGrid2->fixedRows();
    return i >= 0 && i < m_steps.size() ? &m_steps[i] : nullptr;
}

void StepPathEditor::fillGrid()
{
    m_steps.clear();
    MSFlexGrid2->clearData();
    const QList<RoutingStep> steps = m_store.steps(m_key);
    QList<QVariantList> rows;
    QVariantList ids;
    int n = 0;
    for (const RoutingStep& s : steps) {
        rows << QVariantList{++n,
                             s.departmentCode + QLatin1Char(' ') + s.departmentName,
                             s.postCode + QLatin1Char(' ') + s.postName,
                             s.step,
                             s.reply ? kYes : kNo,
                             orderText(s.displayOrder),
                             s.id};
        ids << s.id;
    }
    MSFlexGrid2->setDataRows(rows, ids);
    m_steps = steps;
    step_path::widenToText(MSFlexGrid2, ColNo, ColPost);
}

void StepPathEditor::showPost(const QString& departmentText, const QString& departmentCode, const QString& postText,
                              const QString& postCode)
{
    Text13->setText(departmentText);
    Text1->setText(postText);
    m_departmentCode = departmentCode;
    m_postCode = postCode;
}

void StepPathEditor::showRow(int row)
{
    const RoutingStep* step = stepAt(row);
    showPost(MSFlexGrid2->textMatrix(row, ColDepartment), step ? step->departmentCode : QString(),
             MSFlexGrid2->textMatrix(row, ColPost), step ? step->postCode : QString());
    Text14->setText(MSFlexGrid2->textMatrix(row, ColStep));
    Text3->setText(MSFlexGrid2->textMatrix(row, ColOrder));
    Check2->setChecked(MSFlexGrid2->textMatrix(row, ColReply) == kYes);
    MSFlexGrid2->setCurrent(row, ColNo);
    MSFlexGrid2->selectRow(row);
}

void StepPathEditor::selectStep(qint64 id)
{
    for (int r = MSFlexGrid2->fixedRows(); r < MSFlexGrid2->rows(); ++r)
        if (MSFlexGrid2->rowData(r).toLongLong() == id) {
            m_clickedRow = r;
            showRow(r);
            return;
        }
}

void StepPathEditor::MSFlexGrid2_Click()
{
    const int row = MSFlexGrid2->row();
    const int col = MSFlexGrid2->col();
    showPost({}, {}, {}, {});
    Text14->clear();
    Text3->clear();
    if (!stepAt(row))
        return;
    m_clickedRow = row;
    showRow(row);
    if (col == ColOrder) {
        MSFlexGrid2->setCurrent(row, ColOrder);
        MSFlexGrid2->activate(row, ColOrder);
    }
    if (m_state == State::Add)
        setState(State::Edit);
}

bool StepPathEditor::Text2_Validate()
{
    auto* box = qobject_cast<QLineEdit*>(MSFlexGrid2->activeEditor());
    if (!box)
        return true;
    const QString text = box->text();
    if (leadingNumber(text) <= 0) {
        info(QStringLiteral("显示序号必须大于零！"));
        box->setFocus();
        return false;
    }
    double value = 0;
    if (!isNumeric(text, &value)) {
        info(QStringLiteral("请输入数字！"));
        box->setFocus();
        return false;
    }
    const int row = m_clickedRow;
    MSFlexGrid2->closeActiveEditor();
    MSFlexGrid2->setTextMatrix(row, ColOrder, QString::number(qRound(value)));
    return true;
}

void StepPathEditor::placeTree()
{
    step_path::placeTreeAbove(TreeView1, Text13, 15);
}

void StepPathEditor::Command10_Click()
{
    placeTree();
    TreeView1->setVisible(!TreeView1->isVisible());
    TreeView1->raise();
}

void StepPathEditor::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    guardedHere([&] { m_loader->loadPostsOnFirstClick(node); });
}

void StepPathEditor::TreeView1_DblClick()
{
    QTreeWidgetItem* node = TreeView1->selectedNode();
    if (!node || TreeView1->checkBoxes() || KeyedTree::image(node) != DepartmentTreeLoader::kPostImage
        || !node->parent())
        return;
    showPost(node->parent()->text(0), DepartmentTreeLoader::codeFromKey(KeyedTree::key(node->parent())),
             node->text(0), DepartmentTreeLoader::codeFromKey(KeyedTree::key(node)));
    TreeView1->hide();
}

void StepPathEditor::TreeView1_NodeCheck(QTreeWidgetItem* node, bool checked)
{
    const QList<QTreeWidgetItem*> nodes = TreeView1->nodesInOrder();
    for (qsizetype i = nodes.indexOf(node) + 1; i > 0 && i < nodes.size(); ++i)
        if (nodes[i]->parent() == node)
            KeyedTree::setChecked(nodes[i], checked);
}

void StepPathEditor::Command6_Click()
{
    MSFlexGrid2->closeActiveEditor();
    showPost({}, {}, {}, {});
    Check2->setChecked(false);
    Text14->setText(Check1->isChecked() ? QStringLiteral("0") : QString::number(dataRows()));
    if (!m_singleLevel) {
        showCheckBoxes(TreeView1, false);
        if (m_state != State::Add) {
            setState(State::Add);
            Text14->setText(QString::number(dataRows() + 1));
            Text3->clear();
        } else {
            setState(State::Edit);
            if (dataRows() > 0) {
                m_clickedRow = MSFlexGrid2->rows() - 1;
                showRow(m_clickedRow);
            }
        }
        return;
    }
    if (m_state != State::Selection) {
        setState(State::Selection);
        showCheckBoxes(TreeView1, true);
        placeTree();
        TreeView1->setVisible(!TreeView1->isVisible());
        TreeView1->raise();
        return;
    }
    if (!askYesNo(QStringLiteral("您确定要新增所勾选岗位人员的流转路径？")))
        return;
    guardedHere([this] {
        QList<RoutingStepDraft> drafts;
        for (QTreeWidgetItem* node : TreeView1->nodesInOrder()) {
            if (!KeyedTree::isChecked(node) || KeyedTree::image(node) != DepartmentTreeLoader::kPostImage
                || !node->parent())
                continue;
            RoutingStepDraft d;
            d.departmentCode = DepartmentTreeLoader::codeFromKey(KeyedTree::key(node->parent()));
            d.postCode = DepartmentTreeLoader::codeFromKey(KeyedTree::key(node));
            d.step = 0;
            d.singleLevel = true;
            d.reply = false;
            d.displayOrder = dataRows() + drafts.size() + 1;
            drafts << d;
        }
        if (!drafts.isEmpty())
            m_store.insertMany(m_key, drafts);
        fillGrid();
    });
    TreeView1->hide();
    setState(State::Edit);
}

void StepPathEditor::Command9_Click()
{
    MSFlexGrid2->closeActiveEditor();
    if (m_state == State::Selection) {
        setState(State::Edit);
        TreeView1->hide();
        return;
    }
    if (shell::isBlank(Text13->text())) {
        info(QStringLiteral("请选择部门！"));
        return;
    }
    if (Text1->text().isEmpty()) {
        info(QStringLiteral("请选择岗位！"));
        return;
    }
    double order = 0;
    isNumeric(Text3->text(), &order);
    if (order <= 0) {
        info(QStringLiteral("显示序号必须是大于零的数字！"));
        Text3->setFocus();
        return;
    }
    if (m_state == State::Add)
        for (const RoutingStep& s : m_steps)
            if (s.postCode == m_postCode) {
                info(QStringLiteral("此岗位信息已存在！"));
                return;
            }
    RoutingStepDraft d;
    d.departmentCode = m_departmentCode;
    d.postCode = m_postCode;
    d.step = Text14->text().trimmed().toInt();
    d.singleLevel = m_singleLevel;
    d.reply = Check2->isChecked();
    d.displayOrder = order;
    guardedHere([&] {
        qint64 id = 0;
        if (m_state == State::Add) {
            id = m_store.insert(m_key, d);
        } else {
            const RoutingStep* step = stepAt(MSFlexGrid2->row());
            if (!step)
                return;
            id = step->id;
            m_store.update(*step, d);
        }
        fillGrid();
        selectStep(id);
        setState(State::Edit);
    });
}

void StepPathEditor::Command8_Click()
{
    MSFlexGrid2->closeActiveEditor();
    const int row = MSFlexGrid2->row();
    const RoutingStep* step = stepAt(row);
    if (!step)
        return;
    const RoutingStep asRead = *step;
    if (!askYesNo(QStringLiteral("您确定要删除流转路径【%1 %2】吗？")
                      .arg(MSFlexGrid2->textMatrix(row, ColDepartment), MSFlexGrid2->textMatrix(row, ColPost))))
        return;
    guardedHere([&] {
        m_store.remove(m_key, asRead);
        showPost({}, {}, {}, {});
        Text14->clear();
        Text3->clear();
        fillGrid();
        info(QStringLiteral("流转路径删除成功！"));
    });
}

void StepPathEditor::Command32_Click(int index)
{
    MSFlexGrid2->closeActiveEditor();
    const int row = MSFlexGrid2->row();
    const RoutingStep* step = stepAt(row);
    if (!step)
        return;
    const int neighbourRow = index == 0 ? row - 1 : row + 1;
    const RoutingStep* neighbour = stepAt(neighbourRow);
    if (!neighbour)
        return; // the first row up, the last row down
    const RoutingStep moved = *step;
    const RoutingStep other = *neighbour;
    const int n = moved.step;
    guardedHere([&] {
        m_store.renumberPair(moved, index == 0 ? n - 1 : n + 1, other, n);
        fillGrid();
        selectStep(moved.id);
    });
}

void StepPathEditor::Command2_Click()
{
    MSFlexGrid2->closeActiveEditor();
    if (dataRows() == 0)
        return;
    if (!askYesNo(QStringLiteral("您确定要保存修改后的显示序号吗？")))
        return;
    QList<QPair<qint64, double>> orders;
    for (int r = MSFlexGrid2->fixedRows(); r < MSFlexGrid2->rows(); ++r) {
        double value = 0;
        if (!isNumeric(MSFlexGrid2->textMatrix(r, ColOrder), &value) || value <= 0) {
            info(QStringLiteral("显示序号必须是大于零的数字！"));
            MSFlexGrid2->setCurrent(r, ColOrder);
            MSFlexGrid2_Click();
            return;
        }
        if (const RoutingStep* s = stepAt(r))
            orders << qMakePair(s->id, value);
    }
    guardedHere([&] {
        m_store.saveDisplayOrders(orders);
        info(QStringLiteral("流转路径显示序号保存完毕！"));
    });
}

void StepPathEditor::Command1_Click()
{
    close();
}

void StepPathEditor::Check1_Click()
{
    guardedHere([this] { m_store.setMayEditRoute(m_key, Check1->isChecked()); });
}

void StepPathEditor::Check3_Click()
{
    guardedHere([this] { m_store.setHeadApproval(m_key, Check3->isChecked()); });
}

StepStore documentRoutingStore()
{
    StepStore s;
    s.steps = &RoutingRecords::steps;
    s.flags = &RoutingRecords::flags;
    s.setMayEditRoute = &RoutingRecords::setMayEditRoute;
    s.setHeadApproval = &RoutingRecords::setHeadApproval;
    s.insert = &RoutingRecords::insertStep;
    s.insertMany = &RoutingRecords::insertSteps;
    s.update = &RoutingRecords::updateStep;
    s.remove = &RoutingRecords::deleteStep;
    s.renumberPair = &RoutingRecords::renumberPair;
    s.saveDisplayOrders = &RoutingRecords::saveDisplayOrders;
    return s;
}

frmXZ文件默认流转路径设置::frmXZ文件默认流转路径设置(QWidget* parent)
    : StepPathEditor(windowName(), documentRoutingStore(), parent)
{
}

} // namespace documents
