#pragma once

#include "db/CurrentBill.h"

#include <QString>

#include <optional>
#include <variant>

class DatabaseConnection;

// The six actions of the scan window, in the order of its options.
enum class ScanAction { Payment, Adjust, Address, VoidReceipt, ReprintReceipt, TaxBill };

// The action the scan window starts with when the named window opened it; nothing for a window
// that is not a scan opener.
std::optional<ScanAction> defaultScanAction(const QString& callerWindowName);

// The kind of a scan code, from its first two characters as they stand (a leading blank makes
// a code of no kind): "20"/"30" real estate bill, "21"/"31" per capita bill, "40"/"41" receipts.
enum class ScanCodeKind { None, RealEstateBill, PerCapitaBill, RealEstateReceipt, PerCapitaReceipt };
ScanCodeKind scanCodeKind(const QString& text);

// Whether the scan box holds a whole code: a bill kind and 12 characters, or a receipt kind and
// 14, counted without leading and trailing blanks. The next key then starts the processing.
bool isCompleteScanCode(const QString& text);

// What the scan box holds. Invalid: too short, or a known kind of the wrong length (the
// collector is told). NoKind: not a code at all (nothing happens, the text stays).
struct ScanCode
{
    enum class Verdict { Invalid, NoKind, Code };
    Verdict verdict = Verdict::Invalid;
    ScanCodeKind kind = ScanCodeKind::None;
    QString number;  // a bill code's control number (characters 7-12), a receipt code's Recnum (3-14)
};
ScanCode classifyScanCode(const QString& text);

// The bill (and receipt) a code names. billNo is the bill row's; recnum the receipt's, for a bill
// code with a receipt action its latest receipt (voided or not); hfFlag the real estate bill's.
struct ScannedItem
{
    TaxKind taxKind = TaxKind::RealEstate;
    QString billNo;
    QString recnum;
    QString hfFlag;
};

// Why nothing was found: the message the scan window shows.
struct ScanRefusal
{
    QString text;
};

// Finds the bill or receipt of a code of a known kind. The numbers go into the statements quoted.
std::variant<ScannedItem, ScanRefusal> lookUpScannedCode(DatabaseConnection& db, const ScanCode& code,
                                                        ScanAction action);
