#include "budget/adjustment_category_window.h"

#include "shell/error_guard.h"
#include "shell/window_kit.h"

namespace budget {

frm预算调整科目类别设置::frm预算调整科目类别设置(QWidget* parent)
    : shell::SettingsForm(parent),
      m_grid((setupUi(this), MSFlexGrid1), [](const AdjustmentCategory& c) { return QVariant(c.id); }),
      m_boxes(AdjustmentCategoryRecords::table()),
      // The dialog's messages and questions carry no icon and the program's
      // title; a failure shows its description as every budget box does.
      m_editor(shell::WindowBoxes::with(platform::Icon::None, platform::Icon::None,
                                        shell::ErrorBox::descriptionOnly(shell::promptTitle())),
               m_boxes)
{
    Text1 = {Text1_0_, Text1_1_};
    shell::setUpGrid(MSFlexGrid1, QStringLiteral("序|科目类型   |说明                            |"),
                     {.wholeRows = true});

    // Texts are stored as typed. Only a new category needs a name; a change
    // is written as typed.
    m_boxes.bind(Text1[0], &AdjustmentCategory::name)
        .column(AdjustmentCategoryRecords::nameColumn())
        .named(QStringLiteral("科目类型"))
        .required(QStringLiteral("请输入科目类别"), shell::BoxBase::Blanks::Text)
        .checkedOnlyIf([this] { return m_editor.adding(); });
    m_boxes.bind(Text1[1], &AdjustmentCategory::remark).column(QStringLiteral("说明"));

    m_grid.numberColumn(ColNo)
        .column(ColName, [](const AdjustmentCategory& c) { return QVariant(c.name); })
        .column(ColRemark, [](const AdjustmentCategory& c) { return QVariant(c.remark); })
        .column(ColId, [](const AdjustmentCategory& c) { return QVariant(c.id); });

    m_editor.bindGrid(&m_grid);
    m_editor.setModeButton(Command1, QStringLiteral("新增"), QStringLiteral("取消"));
    m_editor.modeChanged = [this](Mode mode, bool) { Command4->setEnabled(mode == Mode::Browse && !m_grid.isEmpty()); };
    m_editor.setWrites(&AdjustmentCategoryRecords::insert, &AdjustmentCategoryRecords::update,
                       &AdjustmentCategoryRecords::remove);
    m_editor.duplicate = [this](const QString&) {
        m_editor.boxes().say(Text1[0]->text() + QStringLiteral("科目类别已经设置"));
    };
    m_editor.deleteQuestion = [](const AdjustmentCategory& c) {
        return QStringLiteral("确认删除“") + c.name + QStringLiteral("”科目类别?");
    };
    m_editor.readAgainOnConflict = [this] { fill(); };
    m_editor.written = [this](const std::optional<AdjustmentCategory>& now) {
        if (now)
            m_grid.widenRowToText(m_grid.rowOf(QVariant(now->id)), ColNo, ColRemark);
    };
    // A delete leaves the boxes as they are: the row now current is the one
    // 确定 writes. The last one gone, a new category is entered.
    m_editor.remaining = [this] {
        if (const AdjustmentCategory* c = m_grid.record(m_grid.currentRow())) {
            m_editor.setShown(*c);
            m_grid.selectRow(m_grid.currentRow(), 0);
        }
    };

    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
    shell::onClick(Command3, this, [this] { Command3_Click(); });
    shell::onClick(Command4, this, [this] { Command4_Click(); });
}

void frm预算调整科目类别设置::onLoad()
{
    shell::guarded([this] { fill(); }, m_editor.boxes().error);
}

void frm预算调整科目类别设置::fill()
{
    m_grid.setRecords(AdjustmentCategoryRecords::list());
    m_grid.widenToText(ColNo, ColRemark);
    m_editor.cancelAdd();
    m_editor.forget();
    // The last category is current and shown; with none a new one is entered
    // in empty boxes.
    if (m_grid.isEmpty()) {
        m_boxes.clear();
        m_editor.startAdd(false);
    } else {
        m_editor.showRow(m_grid.firstRow() + m_grid.count() - 1);
    }
}

void frm预算调整科目类别设置::MSFlexGrid1_Click()
{
    m_editor.showRow(m_grid.currentRow());
}

void frm预算调整科目类别设置::Command1_Click()
{
    if (!m_editor.adding()) {
        // The boxes keep their text: typing replaces the name.
        m_editor.startAdd(false);
        Text1[0]->setFocus();
        Text1[0]->selectAll();
        return;
    }
    m_editor.cancelAdd();
    MSFlexGrid1_Click();
}

void frm预算调整科目类别设置::Command2_Click()
{
    m_editor.save();
}

void frm预算调整科目类别设置::Command3_Click()
{
    shell::closeForm(this);
}

void frm预算调整科目类别设置::Command4_Click()
{
    m_editor.removeShown();
}

} // namespace budget
