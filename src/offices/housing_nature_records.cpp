#include "offices/housing_nature_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sqlite_bridge.h"
#include "db/sql.h"
#include "db/table.h"

namespace offices {

QString HousingNatureRecords::table()
{
    return QStringLiteral("FWXZK");
}

QString HousingNatureRecords::codeColumn()
{
    return QStringLiteral("FWXZ_DH");
}

QString HousingNatureRecords::natureColumn()
{
    return QStringLiteral("FWXZ_xz");
}

namespace {

const db::Table<HousingNature> kNatures{HousingNatureRecords::table(),
                                        {
                                            db::identity(QStringLiteral("FWXZ_ID"), &HousingNature::id),
                                            db::column(HousingNatureRecords::codeColumn(), &HousingNature::code),
                                            db::column(HousingNatureRecords::natureColumn(), &HousingNature::nature),
                                        }};

// What the boxes held is stored as it is: an empty nature as empty text.
HousingNature asStored(HousingNature n)
{
    if (n.code.isNull())
        n.code = QStringLiteral("");
    if (n.nature.isNull())
        n.nature = QStringLiteral("");
    return n;
}

// Whether a row other than `except` (0: any) holds the code. Codes are
// stored as typed, but " Q9" beside "Q9" lists as its twin: leading blanks
// are passed over here, as the column's collation passes over trailing ones.
bool codeTaken(const QString& code, qint64 except)
{
    bool taken = false;
    for (const db::Row& r : db::select(QStringLiteral("SELECT [FWXZ_DH] FROM [FWXZK] WHERE [FWXZ_ID] <> ?"), {except}))
        taken = taken || db::twinCodes(r.text(QStringLiteral("FWXZ_DH")), code);
    return taken;
}

} // namespace

void HousingNatureRecords::readInto(QList<HousingNature>& into)
{
    kNatures.readInto(into, kNatures.select() + QStringLiteral(" ORDER BY [FWXZ_DH]"));
}

QList<HousingNature> HousingNatureRecords::list()
{
    QList<HousingNature> out;
    readInto(out);
    return out;
}

std::optional<HousingNature> HousingNatureRecords::find(qint64 id)
{
    return kNatures.readOne(kNatures.select() + QStringLiteral(" WHERE [FWXZ_ID] = ?"), {id});
}

HousingNature HousingNatureRecords::insert(const HousingNature& nature)
{
    HousingNature stored = asStored(nature);
    db::guardedTransaction([&] {
        if (codeTaken(stored.code, 0))
            throw db::DuplicateKey(codeColumn());
        stored = kNatures.insert(stored);
    });
    return stored;
}

HousingNature HousingNatureRecords::update(const HousingNature& edited, const HousingNature& asRead)
{
    HousingNature stored = asStored(edited);
    stored.id = asRead.id;
    db::guardedTransaction([&] {
        if (codeTaken(stored.code, stored.id))
            throw db::DuplicateKey(codeColumn());
        kNatures.update(stored, asRead);
    });
    return stored;
}

void HousingNatureRecords::remove(const HousingNature& asRead)
{
    kNatures.remove(asRead);
}

} // namespace offices
