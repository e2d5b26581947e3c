#include "suppliers/supplier_profile_panel.h"

#include <QDate>

namespace suppliers {

SupplierProfilePanel::SupplierProfilePanel(QWidget* parent) : SupplierTab(parent)
{
    setupUi(this);
    Combo2->addItems({QStringLiteral("国企"), QStringLiteral("民营"), QStringLiteral("中外合资"),
                      QStringLiteral("外商独资(欧美)"), QStringLiteral("外商独资(非欧美)")});
    Combo2->setCurrentIndex(-1);
    DTPicker1->setDate(QDate::currentDate());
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

void SupplierProfilePanel::showSupplier(const QString& code, const QString& name)
{
    Text6->setText(code);
    Text7->setText(name);
}

void SupplierProfilePanel::clearTab()
{
    for (QLineEdit* box : {Text6, Text7, Text8, Text9, Text10, Text11, Text12, Text13, Text14, Text15, Text16, Text17,
                           Text18, Text19, Text20})
        box->clear();
    Text21->clear();
    Combo2->setCurrentIndex(-1);
    Combo2->clearEditText();
    DTPicker1->setDate(QDate::currentDate());
}

void SupplierProfilePanel::fillTab(const SupplierTabs& tabs)
{
    if (!tabs.profile) {
        m_mode = ProfileMode::Add;
        return;
    }
    m_mode = ProfileMode::Change;
    const SupplierProfile& p = *tabs.profile;
    Text8->setText(p.chineseName);
    Text9->setText(p.englishName);
    Text10->setText(p.location);
    Text11->setText(p.address);
    Text12->setText(capitalText(p.capital));
    Text13->setText(p.scope);
    Text14->setText(p.manager);
    Text15->setText(p.contact);
    Text16->setText(p.contactPhone);
    Text17->setText(p.phone);
    Text18->setText(p.fax);
    Text19->setText(p.bank);
    Text20->setText(p.account);
    Text21->setPlainText(p.remark);
    // A profile without a registration date leaves the picker on today.
    if (p.registered.isValid())
        DTPicker1->setDate(p.registered);
    Combo2->setEditText(p.enterpriseType);
}

} // namespace suppliers
