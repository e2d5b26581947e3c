#include "suppliers/supplier_profile_panel.h"

#include "shell/window_boxes.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace suppliers {

namespace {

using namespace supplier_register;
using shell::Trim;

const QString kCapital = QStringLiteral("注册资金");
const QString kEnterpriseType = QStringLiteral("企业类型");
const QString kRemark = QStringLiteral("备注");

} // namespace

SupplierProfilePanel::SupplierProfilePanel(QWidget* parent)
    : SupplierTab(parent), m_boxes(SupplierTabRecords::profileTable())
{
    setupUi(this);
    setSupplierBoxes(Text6, Text7);
    Combo2->addItems({QStringLiteral("国企"), QStringLiteral("民营"), QStringLiteral("中外合资"),
                      QStringLiteral("外商独资(欧美)"), QStringLiteral("外商独资(非欧美)")});
    Combo2->setCurrentIndex(-1);
    bindBoxes();
    m_boxes.clear();

    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
}

void SupplierProfilePanel::bindBoxes()
{
    // An empty box stores Null; one of blanks an empty text.
    const auto text = [this](auto* box, QString SupplierProfile::*member, const QString& column) {
        m_boxes.bind(box, member).column(column).trim(Trim::Blanks).emptyAsNull();
    };
    text(Text8, &SupplierProfile::chineseName, QStringLiteral("中文名称"));
    text(Text9, &SupplierProfile::englishName, QStringLiteral("英文名称"));
    text(Text10, &SupplierProfile::location, QStringLiteral("公司所在地"));
    text(Text11, &SupplierProfile::address, QStringLiteral("详细地址"));
    // A profile without a date shows none and keeps none until one is set;
    // a new one starts on today.
    shell::allowNoDate(DTPicker1);
    m_boxes.bind(DTPicker1, &SupplierProfile::registered).clearsTo([] { return QDate::currentDate(); });
    // Read apart: a number, or Null for a box of blanks.
    m_boxes.bind(Text12, [](const SupplierProfile& p) { return QVariant(capitalText(p.capital)); }, {});
    text(Combo2, &SupplierProfile::enterpriseType, kEnterpriseType);
    text(Text13, &SupplierProfile::scope, QStringLiteral("业务范围"));
    text(Text14, &SupplierProfile::manager, QStringLiteral("总经理"));
    text(Text15, &SupplierProfile::contact, QStringLiteral("联系人"));
    text(Text16, &SupplierProfile::contactPhone, QStringLiteral("联系人电话"));
    text(Text17, &SupplierProfile::phone, QStringLiteral("公司电话"));
    text(Text18, &SupplierProfile::fax, QStringLiteral("传真"));
    text(Text19, &SupplierProfile::bank, QStringLiteral("开户行"));
    text(Text20, &SupplierProfile::account, QStringLiteral("帐号"));
    text(Text21, &SupplierProfile::remark, kRemark);
}

QString SupplierProfilePanel::capitalText(const QVariant& capital)
{
    return shell::numberText(capital, SupplierTabRecords::profileTable(), kCapital, 2);
}

void SupplierProfilePanel::clearTab()
{
    m_boxes.clear();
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
    m_boxes.show(*profile);
}

std::optional<ProfileEdit> SupplierProfilePanel::read(const QString& code)
{
    ProfileEdit e;
    SupplierProfile& p = e.profile;
    m_boxes.readInto(p, &e.nulls);
    p.code = code;

    // The registered capital is a number, or Null for a box of blanks.
    const QString capital = trimmed(Text12->text());
    if (!capital.isEmpty()) {
        const shell::ColumnNumber value =
            shell::readNumber(capital, SupplierTabRecords::profileTable(), kCapital, shell::kNotNegative);
        if (!value.ok()) {
            shell::WindowBoxes::informing().refuse(value.fault == shell::NumberFault::NotANumber
                               ? QStringLiteral("请输入正确的注册资金！")
                               : shell::numberFaultMessage(value.fault, kCapital),
                           Text12);
            return std::nullopt;
        }
        p.capital = value.value;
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
    conflicts.readAgain = [this] { rereadProfile(); };
    shell::guarded([&] {
        m_asRead = SupplierTabRecords::saveProfile(*edit, m_asRead);
        m_mode = ProfileMode::Change;
        // The capital as stored, rounded to its column.
        Text12->setText(capitalText(m_asRead->capital));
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
