#pragma once

// The payment-state text of a bill: which shares are exonerated or paid, by which receipt, and the
// total paid. Lines end with LF CR; the total line has no line end.

#include "db/DatabaseConnection.h"

#include <QString>

struct PaymentInfoBill
{
    QString billNo;
    QString cPayFlag, tPayFlag, sPayFlag;
};

QString GetREPaymentInfo(DatabaseConnection& db, const PaymentInfoBill& bill, const QString& btFlag);
QString GetPCPaymentInfo(DatabaseConnection& db, const PaymentInfoBill& bill, const QString& btFlag);

// The callers' form: the bill row and the municipality row, read on the program's connection.
template <class BillRow, class MunicipalityRow>
QString GetREPaymentInfo(const BillRow& bill, const MunicipalityRow& municipality)
{
    return GetREPaymentInfo(Connection(),
                            {bill.text("BillNo"), bill.text("CPayFlag"), bill.text("TPayFlag"), bill.text("SPayFlag")},
                            municipality.text("BTFlag"));
}

template <class BillRow, class MunicipalityRow>
QString GetPCPaymentInfo(const BillRow& bill, const MunicipalityRow& municipality)
{
    return GetPCPaymentInfo(Connection(),
                            {bill.text("BillNo"), bill.text("CPayFlag"), bill.text("TPayFlag"), bill.text("SPayFlag")},
                            municipality.text("BTFlag"));
}

inline constexpr const char* PaymentInformationTitle = "Payment Information";
inline constexpr const char* NoPaymentsText = "There have been no payments made on this account";
