#pragma once
// The supplier register's third tab: the services of the supplier last
// loaded, ended ones included, and the edit boxes of one service.

#include "platform/record_grid.h"
#include "suppliers/supplier_register_kit.h"
#include "ui_supplier_services_panel.h"

namespace suppliers {

class SupplierServicesPanel : public SupplierTab, public Ui::SupplierServicesPanelForm {
public:
    enum Col { ColNo, ColCode, ColName, ColContent, ColStart, ColEnd, ColRemark, ColId };

    explicit SupplierServicesPanel(QWidget* parent = nullptr);

    // The services of a loaded supplier, the last one current.
    void FillServiceGrid(const QList<SupplierService>& services);
    const platform::RecordGrid<SupplierService>& list() const { return m_grid; }

protected:
    void showSupplier(const QString& code, const QString& name) override;
    void clearTab() override;
    void fillTab(const SupplierTabs& tabs) override;

private:
    platform::RecordGrid<SupplierService> m_grid;
};

} // namespace suppliers
