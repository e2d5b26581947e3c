/*
 * The second tab's company-profile editor: each box is bound once to a SupplierProfile member and
 * its column, and an EditorController keeps the profile as read and writes either a first profile
 * or over the one read. Supplier changes arrive through SupplierTab's hooks (clearTab, fillTab,
 * newSupplier), which all end in showing a read profile or starting an add. Before a write,
 * readOwn stamps the shown supplier's code into the edit. A write conflict reads the profile
 * again, and a stored profile puts its capital back into its box rounded to the column.
 */
#include "suppliers/supplier_profile_panel.h"

#include "shell/clicks.h"
#include "shell/stamp_rules.h"
#include "shell/window_boxes.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace suppliers {

namespace {

using namespace supplier_register;
using shell::Trim;

// Used to bind the capital box and by capitalText to look up the column's number format.
const QString kCapital = QStringLiteral("注册资金");
// Two decimals, so 0.5 shows as "0.50".
const int kCapitalPlaces = 2;
const QString kEnterpriseType = QStringLiteral("企业类型");
const QString kRemark = QStringLiteral("备注");

} // namespace

SupplierProfilePanel::SupplierProfilePanel(QWidget* parent)
    : SupplierTab(parent), m_boxes(SupplierTabRecords::profileTable()), m_editor(shell::WindowBoxes::informing(), m_boxes)
{
    // Must run first: the boxes and Combo2 used below exist only after it.
    setupUi(this);
    setSupplierBoxes(Text6, Text7);
    Combo2->addItems({QStringLiteral("国企"), QStringLiteral("民营"), QStringLiteral("中外合资"),
                      QStringLiteral("外商独资(欧美)"), QStringLiteral("外商独资(非欧美)")});
    // Index -1 leaves the box empty, so no enterprise type is chosen until a profile sets one.
    Combo2->setCurrentIndex(-1);
    bindBoxes();
    // Clearing right after binding starts every box empty, with the date box on today through its
    // clearsTo.
    m_boxes.clear();

    // The nulls list starts empty and is filled by the text setters for the boxes that hold Null.
    m_editor.editOf = [](const SupplierProfile& p) { return ProfileEdit{p, {}}; };
    // Command5_Click saves only while a supplier is shown, so supplierShown() is set here.
    m_editor.readOwn = [this](ProfileEdit& e) {
        e.profile.code = supplierShown()->supplier.code;
        return true;
    };
    // None read: the supplier's first profile; else over the profile as read.
    m_editor.setWrites([](const ProfileEdit& e) { return SupplierTabRecords::saveProfile(e, std::nullopt); },
                       &SupplierTabRecords::saveProfile, {});
    // After another user's write, the tab shows that supplier's profile as now stored.
    m_editor.readAgainOnConflict = [this] { rereadProfile(); };
    // The capital as stored, rounded to its column.
    m_editor.written = [this](const std::optional<SupplierProfile>& now) {
        // Nothing is shown when the write returned no profile.
        if (now)
            Text12->setText(capitalText(now->capital));
    };

    shell::onClick(Command5, this, [this] { Command5_Click(); });
}

void SupplierProfilePanel::bindBoxes()
{
    // An empty box stores Null (its column written Null); one of blanks an empty text.
    const auto text = [this](auto* box, QString SupplierProfile::*member, const QString& column) {
        // Each setter also adds the column to nulls when the value is Null, so the write stores
        // Null rather than an empty text.
        m_boxes
            .bind(box, [member](const ProfileEdit& e) { return QVariant(e.profile.*member); },
                  [member, column](ProfileEdit& e, const QVariant& v) {
                      e.profile.*member = v.toString();
                      if (v.isNull())
                          e.nulls << column;
                  })
            .column(column)
            .trim(Trim::Blanks)
            .emptyAsNull();
    };
    text(Text8, &SupplierProfile::chineseName, QStringLiteral("中文名称"));
    text(Text9, &SupplierProfile::englishName, QStringLiteral("英文名称"));
    text(Text10, &SupplierProfile::location, QStringLiteral("公司所在地"));
    text(Text11, &SupplierProfile::address, QStringLiteral("详细地址"));
    // A profile without a date shows none and keeps none until one is set;
    // a new one starts on today.
    shell::allowNoDate(DTPicker1);
    m_boxes
        .bind(DTPicker1, [](const ProfileEdit& e) { return shell::detail::toBoxValue(e.profile.registered); },
              [](ProfileEdit& e, const QVariant& v) { e.profile.registered = shell::detail::fromBoxValue<QDate>(v); })
        .clearsTo([] { return shell::stampClock().date(); });
    // A number, or Null for a box of blanks; shown to two decimals ("0.50").
    m_boxes
        .bindNumber(
            Text12, [](const ProfileEdit& e) { return e.profile.capital; },
            [](ProfileEdit& e, const QVariant& v) { e.profile.capital = v; }, kCapital, shell::kNotNegative, kCapital,
            kCapitalPlaces)
        .number(shell::kNotNegative, QStringLiteral("请输入正确的注册资金！"), kCapital);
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
    // Rounds through the profile table's definition of the column, the same path a save takes, so
    // an unchanged capital writes back equal.
    return shell::numberText(capital, SupplierTabRecords::profileTable(), kCapital, kCapitalPlaces);
}

void SupplierProfilePanel::clearTab()
{
    m_boxes.clear();
}

void SupplierProfilePanel::fillTab(const SupplierTabs& tabs)
{
    showProfile(tabs.profile);
}

SupplierProfilePanel::ProfileMode SupplierProfilePanel::profileMode() const
{
    // m_followed is never reset here, so once any supplier was shown the mode is never None again.
    if (!m_followed)
        return ProfileMode::None;
    return m_editor.adding() ? ProfileMode::Add : ProfileMode::Change;
}

void SupplierProfilePanel::newSupplier()
{
    // A supplier stored on the first tab has no profile yet; the boxes keep
    // what was typed for it.
    m_followed = true;
    // Dropping the read profile makes the next 确定 write a first profile for the new supplier.
    m_editor.forget();
    m_editor.startAdd(false);
}

void SupplierProfilePanel::showProfile(const std::optional<SupplierProfile>& profile)
{
    // Emptying first means a supplier without a profile shows none of the previous supplier's
    // values.
    clearTab();
    m_followed = true;
    if (profile) {
        // The profile becomes the one read, which puts the editor in Change mode.
        m_editor.showRecord(*profile);
        return;
    }
    m_editor.forget();
    m_editor.startAdd(false);
}

void SupplierProfilePanel::Command5_Click()
{
    if (supplierShown())
        m_editor.save();
}

void SupplierProfilePanel::rereadProfile()
{
    const std::optional<SupplierShown>& s = supplierShown();
    // With no supplier shown there is nothing to read again.
    if (s)
        shell::guarded([&] { showProfile(SupplierTabRecords::profile(s->supplier.code)); },
                       shell::ErrorBox::descriptionOnly());
}

} // namespace suppliers
