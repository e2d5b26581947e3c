#pragma once
// The supplier register's third tab: the services of the supplier last
// loaded, ended ones included, and the edit boxes of one service.
//
// 确定 updates, and 终止 ends, the service the boxes show (the row clicked,
// or the one just added); while a new service is typed, 终止 acts on the
// service shown before 新增. An arrow key or a fill of the grid chooses no
// service.

#include "platform/record_grid.h"
#include "shell/box_bindings.h"
#include "shell/editor_controller.h"
#include "suppliers/supplier_register_kit.h"
#include "ui_supplier_services_panel.h"

#include <QVariant>

#include <optional>

namespace suppliers {

// A service as listed: as stored, and its dates as the grid shows them,
// the stored text or, after a save here, the text as typed.
struct ListedService {
    SupplierService service;
    QString start;
    QString end;
};

class SupplierServicesPanel : public SupplierTab, public Ui::SupplierServicesPanelForm {
public:
    enum Col { ColNo, ColCode, ColName, ColContent, ColStart, ColEnd, ColRemark, ColId };

    explicit SupplierServicesPanel(QWidget* parent = nullptr);

    // The services of a loaded supplier, the last one current; none shown.
    void FillServiceGrid(const QList<SupplierService>& services);
    const platform::RecordGrid<ListedService>& list() const { return m_grid; }

    void MSFlexGrid2_Click(); // show the clicked service
    void Command10_Click();   // 新增 / 取消新增
    void Command9_Click();    // 确定
    void Command8_Click();    // 终止

    // Browse (确定 updates the service shown, "新增") or Add (确定 inserts, "取消新增").
    shell::EditMode mode() const { return m_editor.mode(); }
    // The service 确定 and 终止 act on, as read.
    const std::optional<ListedService>& kept() const { return m_editor.kept(); }

protected:
    void clearTab() override;
    void fillTab(const SupplierTabs& tabs) override;
    void newSupplier() override;
    void noSupplier() override;
    void supplierEntering(bool entering) override;

private:
    void setUpEditor();
    // No services listed: those of another supplier must not be changed
    // under the supplier now shown.
    void emptyGrid();
    // What a save adds to the boxes read: the supplier, the dates as stored.
    bool readOwn(SupplierService& e);
    ListedService typed(const SupplierService& stored) const;
    // After another user's change: the services read again, the one kept
    // shown again where it is still listed.
    void reloadServices();

    platform::RecordGrid<ListedService> m_grid;
    // The edit boxes: a service's dates as listed, its texts as stored.
    shell::BoxBindings<SupplierService> m_boxes;
    // Its kept service is what 终止 acts on while a new one is typed; its
    // return key the grid's current service (the row last clicked, added, or
    // last when filled), which 取消新增 shows again.
    shell::EditorController<ListedService, SupplierService> m_editor;
    // The supplier whose services are listed ("" for none).
    QString m_listedCode;
    // The dates as typed for the save under way.
    QString m_typedStart;
    QString m_typedEnd;
};

} // namespace suppliers

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(suppliers::ListedService, Q_RELOCATABLE_TYPE);
