#pragma once

#include "db/DatabaseConnection.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>

enum class TaxKind { RealEstate, PerCapita };

// The tables of one tax kind: those that make up its current bill, and its receipts and their refunds.
struct BillTables
{
    const char* master;
    const char* adjust;
    const char* address;
    const char* receipt;
    const char* refund;
};
const BillTables& billTables(TaxKind kind);

class Recordset;

// One row of named values, found by name without regard to case.
class BillRecord
{
public:
    // The current row of a record set, every field.
    static BillRecord fromCurrentRow(const Recordset& rs);
    // A row of names and their values, in order.
    static BillRecord fromValues(QStringList names, QVector<QVariant> values);

    bool has(const QString& field) const { return indexOf(field) >= 0; }
    QVariant value(const QString& field) const;
    QString text(const QString& field) const;   // empty for a null or a missing field
    double number(const QString& field) const;  // 0 for a null or a missing field
    void set(const QString& field, const QVariant& v);
    const QStringList& fieldNames() const { return m_names; }

private:
    int indexOf(const QString& field) const;
    void shareIndex();
    QStringList m_names;
    QVector<QVariant> m_values;
    mutable QHash<QString, int> m_index;  // lower-cased names, built on the first look-up
};

enum class BillLookup { Found, NotOnFile, IncompleteAdjustment, IncompleteAddressChange };

// Which overlay is checked first: a bill with both faults reports the first one only.
enum class BillCheckOrder { AdjustmentFirst, AddressFirst };

inline constexpr const char* IntegrityErrorTitle = "Database Integrity Error";
inline constexpr const char* IncompleteAdjustmentText =
    "The system has detected an incomplete adjustment transaction. Please got to the UTILITIES menu and run "
    "the VERIFY DATA INTEGRITY option to correct this issue.";
inline constexpr const char* IncompleteAddressChangeText =
    "The system has detected an incomplete address change transaction. Please got to the UTILITIES menu and "
    "run the VERIFY DATA INTEGRITY option to correct this issue.";

struct CurrentBill
{
    BillLookup status = BillLookup::NotOnFile;
    BillRecord bill;        // the master row overlaid by its last version and last address change
    BillRecord master;      // the master row as billed
    int adjNo = 0;          // AdjNo of the version in force, 0 when none
    int addrId = 0;         // AddrID of the address change in force, 0 when none
    // Every version in AdjNo order and every address change in AddrID order, each row as stored.
    // Read only where the master's flag says they exist; the last of each is the one in force.
    QVector<BillRecord> versions;
    QVector<BillRecord> addresses;

    bool found() const { return status == BillLookup::Found; }
    // The version in force (amounts, property, installments), else the master row; the address
    // change in force (name and address), else the master row.
    const BillRecord& amountRow() const { return versions.isEmpty() ? master : versions.last(); }
    const BillRecord& addressRow() const { return addresses.isEmpty() ? master : addresses.last(); }
    // The "Database Integrity Error" text for the two incomplete cases, else empty.
    QString integrityText() const;
};

// Whether a master row says its bill has versions: its AdjFlag exactly "A". Any other value beyond
// the table ("A ", "a") says nothing: a reader that decides from it refuses it in words first.
bool hasVersions(const BillRecord& master);
// Whether a master row says its bill has address changes: its CAddrFlag exactly "A", as above.
bool hasAddressChange(const BillRecord& master);
// A bill's last version (its highest AdjNo), the row of the amounts in force, every column as
// stored; none when the version table holds none of the bill.
std::optional<BillRecord> readLastVersion(DatabaseConnection& db, TaxKind kind, const QString& billNo);

// The master row of a bill by its number as stored, through one statement prepared once: a run
// over the duplicate reads each bill as it comes to it, its amounts as a record set reads them.
// Empty when the bill is not there.
std::optional<BillRecord> readBillMaster(DatabaseConnection& db, TaxKind kind, const QString& billNo);
// The current bill by its bill number as stored (five characters, leading blanks kept).
CurrentBill readCurrentBill(DatabaseConnection& db, TaxKind kind, const QString& billNo,
                            BillCheckOrder order = BillCheckOrder::AdjustmentFirst);
// The same from a master row already read (a run over the duplicate): the version and address
// tables are read only when the master's flag says they hold rows of the bill.
CurrentBill currentBillOf(DatabaseConnection& db, TaxKind kind, const BillRecord& master,
                          BillCheckOrder order = BillCheckOrder::AdjustmentFirst);
