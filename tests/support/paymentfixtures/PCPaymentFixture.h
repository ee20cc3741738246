#pragma once

#include "FakePrinters.h"
#include "PaymentFixture.h"

#include "payments/frmPCReceivePayment.h"

#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

// One per capita installation and bills whose amounts are easy to read, per body at face
// (discount 2 % under it, penalty 10 % over it):
//   county per capita 5, occupation 10; township per capita 10, occupation 20;
//   school per capita 5, occupation 15.
// The county is billed early (discount to 04/30, penalty from 07/01), township and school late
// (discount to 09/30, penalty from 12/01). Tolerance 1.00. Payments are entered on 07/20/2014.
class PCPaymentTest : public PaymentDataTest
{
protected:
    PCPaymentTest();
    ~PCPaymentTest() override;

    // A bill with the amounts above; columns in extra replace or add to them.
    void insertBill(const QString& billNo, const QVariantMap& extra = {});
    void expectColumns(const QVariantMap& row, const std::vector<std::pair<const char*, QVariant>>& expected);

    // The window loaded, as its menu entry opens it.
    frmPCReceivePayment& window();
    void lookUp(const QString& typed);
    // Payor and check number typed and their boxes left; an amount typed when given.
    void enter(const QString& payor, const QString& checknum, const std::optional<QString>& amount = std::nullopt);
    // Accept pressed with the mouse, the confirmation answered Yes.
    void accept();

    ScriptedDialogs dialogs;
    FixedClock clock{QDateTime(QDate(2014, 7, 20), QTime(10, 0))};
    FakePrinters printers;
    std::unique_ptr<frmPCReceivePayment> w;
};
