#include "suppliers/supplier_profile_panel.h"

#include <QDate>

namespace suppliers {

namespace {

using namespace supplier_register;
using shell::Trim;

const QString kCapital = QStringLiteral("注册资金");
const QString kEnterpriseType = QStringLiteral("企业类型");
const QString kRemark = QStringLiteral("备注");

} // namespace

SupplierProfilePanel::SupplierProfilePanel(QWidget* parent) : SupplierTab(parent)
{
    setupUi(this);
    setSupplierBoxes(Text6, Text7);
    Combo2->addItems({QStringLiteral("国企"), QStringLiteral("民营"), QStringLiteral("中外合资"),
                      QStringLiteral("外商独资(欧美)"), QStringLiteral("外商独资(非欧美)")});
    Combo2->setCurrentIndex(-1);
    DTPicker1->setDate(QDate::currentDate());

    const QString& table = SupplierTabRecords::kProfileTable;
    for (const TextBox& t : textBoxes())
        shell::holdToColumn(t.box, table, t.column, Trim::Blanks);
    shell::holdToColumn(Combo2->lineEdit(), table, kEnterpriseType, Trim::Blanks);
    shell::holdToColumn(Text21, table, kRemark, Trim::Blanks);

    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
}

QList<SupplierProfilePanel::TextBox> SupplierProfilePanel::textBoxes() const
{
    return {
        {Text8, &SupplierProfile::chineseName, QStringLiteral("中文名称")},
        {Text9, &SupplierProfile::englishName, QStringLiteral("英文名称")},
        {Text10, &SupplierProfile::location, QStringLiteral("公司所在地")},
        {Text11, &SupplierProfile::address, QStringLiteral("详细地址")},
        {Text13, &SupplierProfile::scope, QStringLiteral("业务范围")},
        {Text14, &SupplierProfile::manager, QStringLiteral("总经理")},
        {Text15, &SupplierProfile::contact, QStringLiteral("联系人")},
        {Text16, &SupplierProfile::contactPhone, QStringLiteral("联系人电话")},
        {Text17, &SupplierProfile::phone, QStringLiteral("公司电话")},
        {Text18, &SupplierProfile::fax, QStringLiteral("传真")},
        {Text19, &SupplierProfile::bank, QStringLiteral("开户行")},
        {Text20, &SupplierProfile::account, QStringLiteral("帐号")},
    };
}

QString SupplierProfilePanel::capitalText(const QVariant& capital)
{
    if (capital.isNull())
        return QString();
    QString text = QString::number(capital.toDouble(), 'f', 2);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

void SupplierProfilePanel::clearTab()
{
    for (const TextBox& t : textBoxes())
        t.box->clear();
    Text12->clear();
    Text21->clear();
    Combo2->setCurrentIndex(-1);
    Combo2->clearEditText();
    DTPicker1->setDate(QDate::currentDate());
}

void SupplierProfilePanel::fillTab(const SupplierTabs& tabs)
{
    showProfile(tabs.profile);
}

void SupplierProfilePanel::newSupplier()
{
    // A supplier stored on the first tab has no profile yet; the boxes keep
    // what was typed for it.
    m_asRead.reset();
    m_mode = ProfileMode::Add;
}

void SupplierProfilePanel::showProfile(const std::optional<SupplierProfile>& profile)
{
    clearTab();
    m_asRead = profile;
    if (!profile) {
        m_mode = ProfileMode::Add;
        return;
    }
    m_mode = ProfileMode::Change;
    const SupplierProfile& p = *profile;
    for (const TextBox& t : textBoxes())
        t.box->setText(p.*t.member);
    Text12->setText(capitalText(p.capital));
    Text21->setPlainText(p.remark);
    // A profile without a registration date leaves the picker on today.
    if (p.registered.isValid())
        DTPicker1->setDate(p.registered);
    Combo2->setEditText(p.enterpriseType);
}

std::optional<ProfileEdit> SupplierProfilePanel::read(const QString& code)
{
    ProfileEdit e;
    SupplierProfile& p = e.profile;
    p.code = code;
    // An empty box stores Null; one of blanks an empty text.
    const auto take = [&e](const QString& text, QString& member, const QString& column) {
        if (text.isEmpty())
            e.nulls << column;
        else
            member = trimmed(text);
    };
    for (const TextBox& t : textBoxes())
        take(t.box->text(), p.*t.member, t.column);
    take(Combo2->currentText(), p.enterpriseType, kEnterpriseType);
    take(Text21->toPlainText(), p.remark, kRemark);
    p.registered = DTPicker1->date();

    // The registered capital is a number, or Null for a box of blanks.
    const QString capital = trimmed(Text12->text());
    if (!capital.isEmpty()) {
        const std::optional<double> value =
            shell::numberForColumn(capital, SupplierTabRecords::kProfileTable, kCapital);
        if (!value) {
            boxes().refuse(QStringLiteral("请输入正确的注册资金！"), Text12);
            return std::nullopt;
        }
        p.capital = *value;
    }
    return e;
}

void SupplierProfilePanel::Command5_Click()
{
    const std::optional<SupplierShown>& s = supplierShown();
    if (!s)
        return;
    const std::optional<ProfileEdit> edit = read(s->supplier.code);
    if (!edit)
        return;
    shell::Conflicts conflicts;
    conflicts.reload = [this] { rereadProfile(); };
    shell::guarded([&] {
        m_asRead = SupplierTabRecords::saveProfile(*edit, m_asRead);
        m_mode = ProfileMode::Change;
    }, shell::ErrorBox::descriptionOnly(), conflicts);
}

void SupplierProfilePanel::rereadProfile()
{
    const std::optional<SupplierShown>& s = supplierShown();
    if (s)
        shell::guarded([&] { showProfile(SupplierTabRecords::profile(s->supplier.code)); },
                       shell::ErrorBox::descriptionOnly());
}

} // namespace suppliers
