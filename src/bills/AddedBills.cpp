/*
 * Hands out numbers for added bills from a counter row per tax kind, in two steps.
 * readAddedBillCounter() finds the next free number without writing anything; when the bill is
 * recorded, takeAddedBillNumber() checks that the counter and the number are still as they were
 * read and moves the counter on. If another workstation came in between, an error tells the user
 * and the counter is left alone. Control numbers are only checked, not reserved.
 */
#include "bills/AddedBills.h"

#include "common/Keys.h"
#include "db/ChangedElsewhere.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/Transaction.h"

QString AddedBillCounter::billNo() const
{
    return usedUp() ? QString() : AddedBillNo(number);
}

QString AddedBillCounter::controlNo() const
{
    // Padded to five digits: 42 gives A00042.
    return usedUp() ? QString() : QLatin1Char('A') + QString::number(number).rightJustified(5, QLatin1Char('0'));
}

const char* addedBillCounterTable(TaxKind kind)
{
    return kind == TaxKind::RealEstate ? "LKBillNum" : "PCBillNum";
}

namespace {

bool billOnFile(DatabaseConnection& db, TaxKind kind, const QString& billNo)
{
    // A row found means eof() is false, so the negation reads as "on file". The number is bound as
    // a parameter, not put into the text.
    return !db.open(QStringLiteral("Select BillNo from %1 where BillNo = ?").arg(QLatin1String(billTables(kind).master)),
                    {billNo})
                .eof();
}

// BillNum as the counter row holds it.
qint64 counterValue(DatabaseConnection& db, TaxKind kind)
{
    const QString table = QLatin1String(addedBillCounterTable(kind));
    Recordset row = db.open(QStringLiteral("Select * from %1").arg(table));
    if (row.eof())
        throw MissingRowError(QStringLiteral("The added bill counter row is missing from %1.").arg(table));
    return row.value("BillNum").toLongLong();
}

} // namespace

AddedBillCounter readAddedBillCounter(DatabaseConnection& db, TaxKind kind)
{
    AddedBillCounter read{counterValue(db, kind)};
    // Steps over numbers already on bills: if 120 and 121 are on file, a search from 120 stops at
    // 122. read.counter is not touched, since takeAddedBillNumber() compares it with the row.
    while (!read.usedUp() && billOnFile(db, kind, read.billNo()))
        ++read.number;
    return read;
}

QString takeAddedBillNumber(DatabaseConnection& db, TaxKind kind, const AddedBillCounter& read)
{
    if (read.usedUp())
        throw DbError(QString::fromLatin1(AddedBillsUsedUpText));
    // The checks and the update belong to one transaction, and both checks come before the update,
    // so a refusal has written nothing.
    Transaction t(db);
    // Compared with the counter as read, not with the number offered, which may be higher after
    // skipping bills on file.
    if (counterValue(db, kind) != read.counter)
        throw ChangedElsewhere::told(
            QStringLiteral("Bill number %1 was given to a bill added at another workstation after this bill was "
                           "begun. Nothing was recorded: clear the screen and add the bill again, under the next "
                           "number.")
                .arg(read.billNo()));
    // A bill under the number can come to the file without the counter moving (a restore at another
    // workstation brings one back): told in words, not refused by the table's key.
    if (billOnFile(db, kind, read.billNo()))
        throw ChangedElsewhere::told(
            QStringLiteral("Bill number %1 was put on a bill that came to the data file at another workstation after "
                           "this bill was begun. Nothing was recorded: clear the screen and add the bill again, "
                           "under the next free number.")
                .arg(read.billNo()));
    // Writes the number after the one given, so skipped numbers are passed for good: giving 122
    // stores 123. There is no where clause, as the table is used as a single row.
    db.execute(QStringLiteral("Update %1 set BillNum = ?").arg(QLatin1String(addedBillCounterTable(kind))),
               {read.number + 1});
    t.commit();
    return read.billNo();
}

bool controlOnFile(DatabaseConnection& db, TaxKind kind, const QString& control)
{
    return !db.open(QStringLiteral("Select Control from %1 where Control = ?").arg(QLatin1String(billTables(kind).master)),
                    {control})
                .eof();
}

// Meant for the moment of recording, since the control may have been free when it was entered. It
// only looks, and throws if a bill now has it.
void expectControlStillFree(DatabaseConnection& db, TaxKind kind, const QString& control)
{
    if (controlOnFile(db, kind, control))
        throw ChangedElsewhere::told(
            QStringLiteral("Control number %1 was put on a bill at another workstation after this bill was begun. "
                           "Nothing was recorded: enter a different control number.")
                .arg(control.trimmed()));
}
