#pragma once
// Housing natures (FWXZK): a code, unique over the table, and the nature it
// stands for. Rows are addressed by their ID, never by their code, so a code
// that holds a blank reaches no other row.

#include <QList>
#include <QString>

#include <optional>

namespace offices {

struct HousingNature {
    qint64 id = 0;  // FWXZ_ID; 0 for a nature not stored yet
    QString code;   // FWXZ_DH, as typed (blanks included)
    QString nature; // FWXZ_xz; Null reads as empty text
};

class HousingNatureRecords {
public:
    static QString table();        // FWXZK
    static QString codeColumn();   // FWXZ_DH
    static QString natureColumn(); // FWXZ_xz

    // Every nature, by code compared as text ("10" before "9"). Rows fetched
    // before a failure stay in `into`.
    static void readInto(QList<HousingNature>& into);
    static QList<HousingNature> list();
    // The nature stored under this ID, as it now stands.
    static std::optional<HousingNature> find(qint64 id);
    // Adds the nature when no row holds its code, checked in the insert's
    // transaction: db::DuplicateKey(codeColumn()). Returns it with its ID.
    static HousingNature insert(const HousingNature& nature);
    // Writes code and nature over the row read as asRead (by its ID) while it
    // still holds what was read (db::StaleRecord) and no other row holds the
    // code (db::DuplicateKey). Returns the row as stored.
    static HousingNature update(const HousingNature& edited, const HousingNature& asRead);
    // Deletes the row read as asRead while it still holds what was read.
    static void remove(const HousingNature& asRead);
};

} // namespace offices

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(offices::HousingNature, Q_RELOCATABLE_TYPE);
