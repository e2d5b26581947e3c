/*
 * Builds the dialog for the invoicing server and taxpayer settings. The constructor pairs each of
 * the six design boxes with a column, a label name, trimming and a required message, and routes
 * the editor's insert and update to InvoiceServerRecords::save. onLoad clears the boxes and loads
 * the row: it shows the stored row or, for an empty table, puts the editor in Add mode. 保存 hands
 * the boxes to the editor, which chooses insert or update from what it holds, and 关闭 closes the
 * form.
 */
#include "invoicing/invoice_server_window.h"

#include "shell/window_kit.h"

#include <QPushButton>

#include <algorithm>
#include <utility>

namespace invoicing {

using platform::Icon;
using shell::Trim;

namespace {

QString mustMatchServer(const QString& first)
{
    return first + QStringLiteral("\n") + QStringLiteral("并且必须与税控服务器保持一致！");
}

} // namespace

frm开票服务器及纳税人设置::frm开票服务器及纳税人设置(QWidget* parent)
    : shell::SettingsForm(parent),
      m_boxes(shell::WindowBoxes::prompts(shell::ErrorBox::codeColon(shell::promptTitle()))),
      m_bindings(InvoiceServerRecords::table()),
      m_editor(m_boxes, m_bindings)
{
    setupUi(this);
    QLineEdit* const design[6] = {Text1_0_, Text1_1_, Text1_2_, Text1_3_, Text1_4_, Text1_5_};
    // The design's boxes are copied into Text1 so that the loop below, and other code, can reach
    // them by index.
    std::copy(std::begin(design), std::end(design), std::begin(Text1));

    // Stored trimmed; each box is held to its column (20, 80, 100 and 100
    // characters for the taxpayer's four). The port is text like the others:
    // another program may keep a name there ("https"), and a save of the
    // taxpayer's data must not refuse it.
    using S = InvoiceServerSettings;
    const std::pair<QString S::*, QString> boxes[6] = {
        {&S::host, QStringLiteral("开票服务器域名")},   {&S::port, QStringLiteral("服务器端口号")},
        {&S::taxpayerId, QStringLiteral("纳税人识别号")}, {&S::taxpayerName, QStringLiteral("纳税人名称")},
        {&S::addressPhone, QStringLiteral("纳税人地址电话")}, {&S::bankAccount, QStringLiteral("纳税人银行账号")},
    };
    // These messages line up with boxes by index. Only the taxpayer's identifier and name, at
    // indexes 2 and 3, add the line saying they must match the tax-control server.
    const QString required[6] = {
        QStringLiteral("税控服务器域名不能为空！"),
        QStringLiteral("税控服务器端口号不能为空！"),
        mustMatchServer(QStringLiteral("纳税单位识别号不能为空！")),
        mustMatchServer(QStringLiteral("纳税单位名称不能为空！")),
        QStringLiteral("纳税单位地址及电话不能为空！"),
        QStringLiteral("纳税单位银行及账号不能为空！"),
    };
    // A refusal names the box as its label does.
    const QString named[6] = {
        QStringLiteral("税控开票服务器域名(IP)"), QStringLiteral("税控开票服务器端口号"),
        QStringLiteral("纳税单位识别号"),         QStringLiteral("纳税单位名称"),
        QStringLiteral("纳税单位地址及电话"),     QStringLiteral("纳税单位银行及账号"),
    };
    for (int i = 0; i < 6; ++i)
        m_bindings.bind(Text1[i], boxes[i].first)
            .column(boxes[i].second)
            .named(named[i])
            .trim(Trim::Blanks)
            .required(required[i]);
    // With no row read, save refuses with StaleRecord if another user has added the row meanwhile.
    m_editor.insert = [](const InvoiceServerSettings& edited) { return InvoiceServerRecords::save(edited, std::nullopt); };
    m_editor.update = [](const InvoiceServerSettings& edited, const InvoiceServerSettings& asRead) {
        return InvoiceServerRecords::save(edited, asRead);
    };
    // Another user's change: the row as it now stands.
    m_editor.readAgainOnConflict = [this] { loadRow(); };
    m_editor.written = [this](const std::optional<InvoiceServerSettings>&) {
        m_boxes.say(QStringLiteral("开票服务器及纳税人信息已保存！"));
    };

    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
}

void frm开票服务器及纳税人设置::onLoad()
{
    shell::centreOnScreenSoon(this);
    // Clearing first means that a read failing inside loadRow leaves the boxes empty rather than
    // showing old text.
    m_bindings.clear();
    loadRow();
}

void frm开票服务器及纳税人设置::loadRow()
{
    shell::guarded([this] {
        if (const std::optional<InvoiceServerSettings> row = InvoiceServerRecords::current()) {
            m_editor.showRecord(*row);
        } else {
            // forget drops any row held from before, so the next 保存 inserts instead of updating a
            // row that is gone.
            m_editor.forget();
            m_editor.startAdd(false);
        }
    }, m_boxes.error);
}

void frm开票服务器及纳税人设置::Command1_Click()
{
    m_editor.save();
}

void frm开票服务器及纳税人设置::Command2_Click()
{
    shell::closeForm(this);
}

} // namespace invoicing
