/*
 * Reads and writes the records a supplier has besides its register row: its profile, its services
 * and its department links. Three db::Table descriptions (kProfiles, kServices, kLinks) pair each
 * column with the member it fills. Services are read only through listedServices, which joins 供方信息
 * to fetch the supplier name. Profile saves, service inserts and link replacements check inside
 * their transaction that the supplier code is still registered, and throw db::StaleRecord
 * otherwise. Inserted and updated records are read back in the same transaction, so callers get
 * them as stored.
 */
#include "suppliers/supplier_tab_records.h"

#include "db/guarded_write.h"
#include "db/sql.h"
#include "db/table.h"
#include "suppliers/supplier_records.h"
#include "suppliers/supplier_write_records.h"

namespace suppliers {

QString SupplierTabRecords::profileTable()
{
    return QStringLiteral("供方单位基本信息");
}

QString SupplierTabRecords::serviceTable()
{
    return QStringLiteral("供方服务内容信息");
}


namespace {

// The supplier-code column that ties all three tables to their supplier.
const QString kCode = QStringLiteral("供应商编号");
// Passed to supplier_writes::endOn by endService as the one column the end write names.
const QString kServiceEnd = QStringLiteral("结束日期");

// The code column is insert-only, so an update leaves the supplier a profile belongs to as stored.
const db::Table<SupplierProfile> kProfiles{
    SupplierTabRecords::profileTable(),
    {
        db::identity(QStringLiteral("ID"), &SupplierProfile::id),
        db::column(kCode, &SupplierProfile::code).insertOnly(),
        db::column(QStringLiteral("中文名称"), &SupplierProfile::chineseName),
        db::column(QStringLiteral("英文名称"), &SupplierProfile::englishName),
        db::column(QStringLiteral("公司所在地"), &SupplierProfile::location),
        db::column(QStringLiteral("详细地址"), &SupplierProfile::address),
        db::column(QStringLiteral("注册日期"), &SupplierProfile::registered),
        db::column(QStringLiteral("注册资金"), &SupplierProfile::capital),
        db::column(QStringLiteral("企业类型"), &SupplierProfile::enterpriseType),
        db::column(QStringLiteral("业务范围"), &SupplierProfile::scope),
        db::column(QStringLiteral("总经理"), &SupplierProfile::manager),
        db::column(QStringLiteral("联系人"), &SupplierProfile::contact),
        db::column(QStringLiteral("联系人电话"), &SupplierProfile::contactPhone),
        db::column(QStringLiteral("公司电话"), &SupplierProfile::phone),
        db::column(QStringLiteral("传真"), &SupplierProfile::fax),
        db::column(QStringLiteral("开户行"), &SupplierProfile::bank),
        db::column(QStringLiteral("帐号"), &SupplierProfile::account),
        db::column(QStringLiteral("备注"), &SupplierProfile::remark),
    }};

// supplierName comes from the joined s.[供应商名称], so only queries built on listedServices (alias s)
// can fill it; end and remark are empty-as-null, matching the header's "" for Null.
const db::Table<SupplierService> kServices{
    SupplierTabRecords::serviceTable(),
    {
        db::identity(QStringLiteral("ID"), &SupplierService::id),
        db::column(kCode, &SupplierService::code).insertOnly(),
        db::joined(QStringLiteral("供应商名称"), &SupplierService::supplierName, QStringLiteral("s.[供应商名称]")),
        db::column(QStringLiteral("服务内容"), &SupplierService::content),
        db::column(QStringLiteral("开始日期"), &SupplierService::start),
        db::column(kServiceEnd, &SupplierService::end).emptyAsNull(),
        db::column(QStringLiteral("备注"), &SupplierService::remark).emptyAsNull(),
    }};

// One row of 供方对应部门; callers only ever get its department.
struct DepartmentLink {
    qint64 id = 0;
    QString code;       // 供应商编号
    QString department; // 职能部门编号
};

// Unguarded because replaceDepartments deletes and reinserts a supplier's links as a whole,
// checking the set with requireSameSet instead of per-row guards.
const db::Table<DepartmentLink> kLinks{
    QStringLiteral("供方对应部门"),
    {
        db::identity(QStringLiteral("ID"), &DepartmentLink::id),
        db::column(kCode, &DepartmentLink::code),
        db::column(QStringLiteral("职能部门编号"), &DepartmentLink::department),
    },
    db::Unguarded{QStringLiteral("a supplier's links are replaced as a set, never updated from a read")}};

// A supplier's services with its name, as the services tab lists them.
QString listedServices()
{
    // Only services whose supplier is stored; ended services too.
    return QStringLiteral("SELECT ") + kServices.columns(QStringLiteral("v"))
         + QStringLiteral(" FROM [供方服务内容信息] v INNER JOIN [供方信息] s ON v.[供应商编号] = s.[供应商编号]");
}

// The service as now stored, read in the write's own transaction.
SupplierService serviceNow(qint64 id)
{
    const std::optional<SupplierService> now =
        kServices.readOne(listedServices() + QStringLiteral(" WHERE v.[ID] = ?"), {id});
    // A service that was deleted, or whose supplier row is gone (the inner join drops it), counts
    // as stale.
    if (!now)
        throw db::StaleRecord();
    return *now;
}

// A profile, service or link is never written under a supplier that is gone.
void requireSupplier(const QString& code)
{
    // Called inside each write's transaction, so the check and the write see the same stored
    // state.
    if (!SupplierRecords::codeTaken(code))
        throw db::StaleRecord();
}

} // namespace

bool SupplierService::endedBy(const QString& today) const
{
    return endDateReached(end, today);
}

// Three separate queries, run one after another.
SupplierTabs SupplierTabRecords::of(const QString& code)
{
    SupplierTabs tabs;
    tabs.profile = profile(code);
    tabs.services = services(code);
    tabs.departments = departments(code);
    return tabs;
}

std::optional<SupplierProfile> SupplierTabRecords::profile(const QString& code)
{
    return kProfiles.readOne(kProfiles.select() + QStringLiteral(" WHERE [供应商编号] = ?"), {code});
}

QList<SupplierService> SupplierTabRecords::services(const QString& code)
{
    // The alias v is needed: both joined tables have a 供应商编号 column, so an unqualified name would
    // be ambiguous.
    return kServices.read(listedServices() + QStringLiteral(" WHERE v.[供应商编号] = ?"), {code});
}

QStringList SupplierTabRecords::departments(const QString& code)
{
    QStringList out;
    for (const DepartmentLink& l : kLinks.read(kLinks.select() + QStringLiteral(" WHERE [供应商编号] = ?"), {code}))
        out << l.department;
    return out;
}

SupplierProfile SupplierTabRecords::saveProfile(const ProfileEdit& edit, const std::optional<SupplierProfile>& asRead)
{
    const QString& code = edit.profile.code;
    // Each listed column becomes a Null assignment; for example, nulls {"传真"} writes Null to 传真 in
    // place of the empty fax text.
    db::Assignments nulls;
    for (const QString& column : edit.nulls)
        nulls.append({column, QVariant()});
    SupplierProfile now;
    db::guardedTransaction([&] {
        requireSupplier(code);
        if (asRead) {
            SupplierProfile written = edit.profile;
            // The ID comes from the profile as read, so the update targets that row whatever ID
            // the edit carries.
            written.id = asRead->id;
            kProfiles.update(written, *asRead, nulls);
        } else if (profile(code)) {
            // Another user gave the supplier its profile since it was read.
            throw db::StaleRecord();
        } else {
            kProfiles.insert(edit.profile, nulls);
        }
        // Read back inside the transaction, so the returned profile has the stored ID and values.
        now = *profile(code);
    });
    return now;
}

SupplierService SupplierTabRecords::insertService(const SupplierService& service)
{
    // The check lambda runs requireSupplier before the insert; serviceNow then reads the new row
    // back through the join.
    return supplier_writes::insert(kServices, service, [&] { requireSupplier(service.code); }, serviceNow);
}

SupplierService SupplierTabRecords::updateService(const SupplierService& edited, const SupplierService& asRead)
{
    // supplier_writes::update copies the ID and code from asRead, so the code in edited is not
    // written.
    return supplier_writes::update(kServices, edited, asRead, serviceNow);
}

SupplierService SupplierTabRecords::endService(const SupplierService& asRead, const QString& today)
{
    // The returned service is asRead with only end replaced, not a fresh read.
    return supplier_writes::endOn(kServices, kServiceEnd, asRead, today);
}

void SupplierTabRecords::replaceDepartments(const QString& code, const QStringList& departments,
                                            const QStringList& linksAsRead)
{
    db::guardedTransaction([&] {
        requireSupplier(code);
        // Compares the stored links with linksAsRead as sets, so their order does not matter.
        db::requireSameSet(QStringLiteral("SELECT [职能部门编号] FROM [供方对应部门] WHERE [供应商编号] = ?"), {code},
                           linksAsRead);
        // Every existing link is deleted, then the new ones are inserted in the given order with
        // ID 0 for the identity column.
        db::execute(QStringLiteral("DELETE FROM [供方对应部门] WHERE [供应商编号] = ?"), {code});
        for (const QString& department : departments)
            kLinks.insert({0, code, department});
    });
}

} // namespace suppliers
