/*
 * The third tab lists the services of the supplier shown in a grid and edits one of them, with 新增
 * / 取消新增, 确定 and 终止. Each row carries the service as stored together with the start and end texts
 * to display: a save writes normalized dates but goes on showing what was typed. An
 * EditorController ties grid rows to the boxes. The kept service, the return key and m_listedCode
 * (the code whose services are listed) are the state that the buttons and reloads work from.
 * SupplierTab's hooks fill the grid from a loaded supplier or empty it.
 */
#include "suppliers/supplier_services_panel.h"

#include "shell/window_kit.h"

namespace suppliers {

namespace {

using namespace supplier_register;
using shell::Trim;

const QString kServicesFormat = QStringLiteral("<序 |<供应商编号|<供应商名称                |<服务内容                 |"
                                               ">开始日期       |>结束日期       |<备注    |");
const QString kServiceEnded = QStringLiteral("供应商服务已终止！");

ListedService listed(const SupplierService& s)
{
    // The dates as stored are also the dates shown.
    return {s, s.start, s.end};
}

} // namespace

SupplierServicesPanel::SupplierServicesPanel(QWidget* parent)
    : SupplierTab(parent),
      m_grid((setupUi(this), MSFlexGrid2), [](const ListedService& s) { return QVariant(s.service.id); }),
      m_boxes(SupplierTabRecords::serviceTable()),
      m_editor(shell::WindowBoxes::informing(), m_boxes)
{
    setSupplierBoxes(Text22, Text23);
    shell::setUpGrid(MSFlexGrid2, kServicesFormat, {.hiddenColumns = 1, .wholeRows = true});
    m_grid.numberColumn(ColNo)
        .column(ColCode, [](const ListedService& s) { return s.service.code; })
        .column(ColName, [](const ListedService& s) { return s.service.supplierName; })
        .column(ColContent, [](const ListedService& s) { return s.service.content; })
        .column(ColStart, [](const ListedService& s) { return s.start; })
        .column(ColEnd, [](const ListedService& s) { return s.end; })
        .column(ColRemark, [](const ListedService& s) { return s.service.remark; })
        .column(ColId, [](const ListedService& s) { return s.service.id; });

    m_boxes.bind(Text24, &SupplierService::content)
        .column(QStringLiteral("服务内容"))
        .trim(Trim::Blanks)
        .required(QStringLiteral("请输入服务内容！"));
    m_boxes.bind(Text25, &SupplierService::start)
        .column(QStringLiteral("开始日期"))
        .trim(Trim::Blanks)
        .required(QStringLiteral("请输入开始日期！"))
        .date(dateFormatMessage());
    // Unlike the start, the end date may stay empty.
    m_boxes.bind(Text26, &SupplierService::end)
        .column(QStringLiteral("结束日期"))
        .trim(Trim::Blanks)
        .date(dateFormatMessage());
    m_boxes.bind(Text27, &SupplierService::remark).column(QStringLiteral("备注")).trim(Trim::Blanks);
    setUpEditor();

    connect(MSFlexGrid2, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid2_Click(); });
    shell::onClick(Command10, this, [this] { Command10_Click(); });
    shell::onClick(Command9, this, [this] { Command9_Click(); });
    shell::onClick(Command8, this, [this] { Command8_Click(); });
}

void SupplierServicesPanel::setUpEditor()
{
    m_editor.bindGrid(&m_grid);
    m_editor.setModeButton(Command10);
    // The dates show as listed: as stored, or as typed for a save here.
    m_editor.editOf = [](const ListedService& s) {
        SupplierService e = s.service;
        e.start = s.start;
        e.end = s.end;
        return e;
    };
    m_editor.readOwn = [this](SupplierService& e) { return readOwn(e); };
    // The stored service is paired with the texts readOwn kept, so the row shows what was typed.
    m_editor.insert = [this](const SupplierService& e) { return typed(SupplierTabRecords::insertService(e)); };
    m_editor.update = [this](const SupplierService& e, const ListedService& asRead) {
        return typed(SupplierTabRecords::updateService(e, asRead.service));
    };
    m_editor.written = [this](const std::optional<ListedService>& saved) {
        // A save that returned nothing, or a service the grid does not list, widens nothing.
        const int row = saved ? m_grid.rowOf(saved->service.id) : -1;
        if (row >= 0)
            m_grid.widenRowToText(row, ColCode, ColRemark);
    };
    // A write conflict lists the services again and keeps the kept service where it is still
    // listed.
    m_editor.readAgainOnConflict = [this] { reloadServices(); };
}

void SupplierServicesPanel::FillServiceGrid(const QList<SupplierService>& services)
{
    QList<ListedService> rows;
    rows.reserve(services.size());
    for (const SupplierService& s : services)
        rows << listed(s);
    m_grid.setRecords(rows);
    m_grid.widenToText(ColCode, ColRemark);
    // The kept service and the return key belong to the old rows, so both are dropped first.
    m_editor.forget();
    m_editor.setReturnKey(QVariant());
    if (!m_grid.isEmpty()) {
        const int last = MSFlexGrid2->rows() - 1;
        // When rows exist, the last one becomes current and is what 取消新增 goes back to.
        MSFlexGrid2->setCurrent(last, ColCode);
        m_editor.setReturnKey(m_grid.keyOf(*m_grid.record(last)));
    }
}

void SupplierServicesPanel::emptyGrid()
{
    m_grid.clear();
    m_editor.forget();
    m_editor.setReturnKey(QVariant());
}

void SupplierServicesPanel::clearTab()
{
    m_boxes.clear();
}

void SupplierServicesPanel::fillTab(const SupplierTabs& tabs)
{
    // Remembered so that a later reload reads this supplier's services.
    m_listedCode = supplierShown()->supplier.code;
    FillServiceGrid(tabs.services);
}

void SupplierServicesPanel::newSupplier()
{
    emptyGrid();
    // A supplier just stored has no services yet, but a reload must list its code.
    m_listedCode = supplierShown()->supplier.code;
}

void SupplierServicesPanel::noSupplier()
{
    emptyGrid();
    m_listedCode.clear();
}

void SupplierServicesPanel::supplierEntering(bool entering)
{
    if (!entering)
        return;
    emptyGrid();
    // While a new supplier is being typed, no supplier's services are listed or reloaded.
    m_listedCode.clear();
}

void SupplierServicesPanel::MSFlexGrid2_Click()
{
    // A click leaves adding, also where it shows no service.
    if (!m_editor.showRow(m_grid.currentRow()) && m_editor.adding())
        m_editor.cancelAdd();
}

void SupplierServicesPanel::Command10_Click()
{
    clearTab();
    if (m_editor.adding()) {
        m_editor.cancelAdd();
        // Goes back to the row that was current before 新增, if it is still listed.
        const int row = m_grid.rowOf(m_editor.returnKey());
        if (row >= 0)
            m_editor.showRow(row);
        return;
    }
    m_editor.startAdd(false);
    Text24->setFocus();
}

bool SupplierServicesPanel::readOwn(SupplierService& e)
{
    // A service whose end date has come cannot be changed; this check applies only to updates, not
    // adds.
    if (!m_editor.adding() && m_editor.shown()->service.endedBy(platform::todayText())) {
        m_editor.boxes().say(kServiceEnded);
        return false;
    }
    e.code = supplierShown()->supplier.code;
    m_typedStart = e.start;
    m_typedEnd = e.end;
    // Writes normalized dates; a text normalDateText cannot read is written empty.
    e.start = platform::normalDateText(m_typedStart).value_or(QString());
    e.end = platform::normalDateText(m_typedEnd).value_or(QString());
    return true;
}

ListedService SupplierServicesPanel::typed(const SupplierService& stored) const
{
    return {stored, m_typedStart, m_typedEnd};
}

void SupplierServicesPanel::Command9_Click()
{
    if (!supplierShown())
        return;
    m_editor.save();
}

void SupplierServicesPanel::Command8_Click()
{
    // Without a kept service, 终止 does nothing.
    if (!m_editor.kept())
        return;
    const QString today = platform::todayText();
    if (m_editor.kept()->service.endedBy(today)) {
        m_editor.boxes().say(kServiceEnded);
        return;
    }
    // Copied before the write, because keep and setShown replace the kept service.
    const ListedService asRead = *m_editor.kept();
    shell::Conflicts conflicts;
    conflicts.readAgain = [this] { reloadServices(); };
    shell::guarded([&] {
        // The end date shows as today's text; the start keeps its listed text.
        const ListedService now{SupplierTabRecords::endService(asRead.service, today), asRead.start, today};
        // If the boxes show this service they are refreshed; otherwise only the kept copy changes.
        if (m_editor.shown() && m_editor.shown()->service.id == now.service.id)
            m_editor.setShown(now);
        else
            m_editor.keep(now);
        const int row = m_grid.rowOf(now.service.id);
        if (row >= 0)
            m_grid.widenRowToText(row, ColEnd, ColEnd);
    }, shell::ErrorBox::descriptionOnly(), conflicts);
}

void SupplierServicesPanel::reloadServices()
{
    // Taken before the reload, because FillServiceGrid forgets the kept service.
    const QVariant key = m_editor.kept() ? QVariant(m_editor.kept()->service.id) : QVariant();
    shell::guarded([&] { FillServiceGrid(SupplierTabRecords::services(m_listedCode)); },
                   shell::ErrorBox::descriptionOnly());
    const int row = m_grid.rowOf(key);
    if (row < 0)
        return;
    // While adding, the service is only kept again, so the boxes being typed into stay as they
    // are.
    if (m_editor.adding()) {
        m_editor.keep(*m_grid.record(row));
        m_editor.setReturnKey(key);
    } else {
        m_editor.showRow(row);
    }
}

} // namespace suppliers
