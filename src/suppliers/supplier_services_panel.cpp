#include "suppliers/supplier_services_panel.h"

namespace suppliers {

namespace {

const QString kServicesFormat = QStringLiteral("<序 |<供应商编号|<供应商名称                |<服务内容                 |"
                                               ">开始日期       |>结束日期       |<备注    |");

} // namespace

SupplierServicesPanel::SupplierServicesPanel(QWidget* parent)
    : SupplierTab(parent),
      m_grid((setupUi(this), MSFlexGrid2), [](const SupplierService& s) { return QVariant(s.id); })
{
    supplier_register::setUpGrid(MSFlexGrid2, kServicesFormat);
    m_grid.numberColumn(ColNo)
        .column(ColCode, [](const SupplierService& s) { return s.code; })
        .column(ColName, [](const SupplierService& s) { return s.supplierName; })
        .column(ColContent, [](const SupplierService& s) { return s.content; })
        .column(ColStart, [](const SupplierService& s) { return s.start; })
        .column(ColEnd, [](const SupplierService& s) { return s.end; })
        .column(ColRemark, [](const SupplierService& s) { return s.remark; })
        .column(ColId, [](const SupplierService& s) { return s.id; });
}

void SupplierServicesPanel::FillServiceGrid(const QList<SupplierService>& services)
{
    m_grid.setRecords(services);
    m_grid.widenToText(ColCode, ColRemark);
    if (!m_grid.isEmpty())
        MSFlexGrid2->setCurrent(MSFlexGrid2->rows() - 1, ColCode);
}

void SupplierServicesPanel::showSupplier(const QString& code, const QString& name)
{
    Text22->setText(code);
    Text23->setText(name);
}

void SupplierServicesPanel::clearTab()
{
    for (QLineEdit* box : {Text22, Text23, Text24, Text25, Text26})
        box->clear();
    Text27->clear();
}

void SupplierServicesPanel::fillTab(const SupplierTabs& tabs)
{
    FillServiceGrid(tabs.services);
}

} // namespace suppliers
