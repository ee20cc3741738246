#pragma once

#include "ScriptedDialogs.h"
#include "FixedClock.h"
#include "TestDatabase.h"

#include "db/CurrentBill.h"
#include "payments/ReceivePayment.h"
#include "db/Recordset.h"

#include <QStringList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

// A receipt's money columns, each 0 unless named.
QVariantMap amounts(const QStringList& columns, const QVariantMap& named);
// The money columns of a real estate receipt.
extern const QStringList REAmountColumns;

// The data file both kinds' payment tests work on, with what their fixtures share.
class PaymentDataTest : public ::testing::Test
{
protected:
    // One row of a query as name -> value.
    QVariantMap row(const QString& sql);
    // A bill row: the columns given, each amount item at its face with its D twin 2 % under it and
    // its P twin 10 % over it, the flags blank; columns in extra replace or add to them.
    void insertBillRow(const char* table, QVariantMap columns, const std::vector<std::pair<const char*, double>>& items,
                       const QStringList& blankFlags, const QVariantMap& extra);
    // A per capita bill of district 12 for DOE JANE, clerk, at the per capita fixture's amounts;
    // columns in extra replace or add to them.
    void insertPCBill(const QString& billNo, const QVariantMap& extra = {});

    TestDatabase database;
};

// One installation and one bill whose amounts are easy to read:
//   county 100 / library 5 / county debt 10, township 60 / street lights (special 3) 20,
//   school 400, school installments 133.33, 133.33, 133.34 (penalty 146.67, 146.67, 146.66);
//   discount 2 % under face, penalty 10 % over it.
// County and township are billed early (discount to 04/30, penalty from 07/01), the school late
// (discount to 09/30, penalty from 12/01; installments due 09/30, 10/31, 11/30).
class PaymentTest : public PaymentDataTest
{
protected:
    void SetUp() override;
    void seedInstallation(const QString& district);
    // A bill with the amounts above; columns in extra replace or add to them.
    void insertBill(const QString& billNo, const QVariantMap& extra = {});
    // Bill 101 in the tax year 2014 and the state PA, for Receive Payment to call up.
    void seedBillToReceive();
    CurrentBill bill(const QString& billNo);
    // The receipt row of bill 101 paid on 05/15/2014 by its owner in cash, as Receive Payment
    // posts it: county and township at face, the school at its discount (its D column the discount
    // less the face); columns in overrides replace them.
    QVariantMap ownersCashReceiptOf101(const QVariantMap& overrides);
    // That payment stored whole: its one receipt under recnum, the counter past it, the bill's flags.
    void expectOwnersCashPaymentOf101Stored(const QVariantMap& billBefore, const QString& recnum);

    // A payment as Accept posts it: the amounts due on the day received, the receipt drafted from
    // what is ticked, the tolerance rule and the one-transaction posting. No amount pays exactly
    // what is due. The payor is the owner, paying by check 1001.
    struct REPosting
    {
        REAmountsDue due;
        REReceiptDraft draft;
        ToleranceCase tolerance = ToleranceCase::Exact;
        PostedReceipt posted;
    };
    REPosting postREPayment(const QString& billNo, const QDate& received, REPaymentChoice choice = {},
                            std::optional<Money> amount = std::nullopt, const QVector<RefundEntry>& refunds = {},
                            const QDate& entered = QDate(2014, 7, 20));
    // The same up to the posting: the bill looked up and the receipt drafted, nothing written.
    REPosting draftREPayment(const QString& billNo, const QDate& received, REPaymentChoice choice = {},
                             std::optional<Money> amount = std::nullopt);

    QString district = QStringLiteral("12");
};
