#pragma once

#include "FixedClock.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "bills/frmPCAdjustTaxBill.h"

#include <QVariantMap>

#include <gtest/gtest.h>

// One per capita installation, district 12 ward 0, a borough, and its rates:
//   county per capita 5.00 (no occupation tax), discount 2.5 % (held as 2), penalty 10 %;
//   borough per capita 10.00, occupation 20.00, discount 2 %, penalty 10 %;
//   school per capita 5.00, occupation 15.00, discount 2.5 %, penalty 10 %.
// ZIP codes 17011 (CAMP HILL, then LEMOYNE, state given in lower case) and 17013 (CARLISLE).
// Today is 07/20/2014.
class PCAdjustTest : public ::testing::Test
{
protected:
    PCAdjustTest();
    ~PCAdjustTest() override;

    // The installation again, with another district, school name or county rates.
    void seedInstallation(const QString& district, const QString& schoolName, double countyPerCapita,
                          double countyOccupation);
    // Bill "   12"-like rows at the rates above: DOE JOHN A, 12 OAK LANE, TAX CLERK 2000; extra replaces.
    void insertBill(const QString& billNo, const QVariantMap& extra = {});
    void insertVersion(const QString& billNo, int adjNo, const QVariantMap& extra = {});
    void insertAddressChange(const QString& billNo, int addrId, const QVariantMap& extra = {});

    QVariantMap row(const QString& sql);
    // The row holds exactly these columns with these values (a null as an invalid QVariant).
    void expectRow(const QVariantMap& actual, const QVariantMap& expected);

    // The window as its menu entry opens it.
    frmPCAdjustTaxBill& window();
    // "Adjust An Existing Tax Bill" chosen, the number typed and the box left.
    frmPCAdjustTaxBill& lookUp(const QString& typed);
    // "Add A New Tax Bill To The Duplicate" chosen.
    frmPCAdjustTaxBill& chooseAdd();

    TestDatabase database;
    ScriptedDialogs dialogs;
    FixedClock clock{QDateTime(QDate(2014, 7, 20), QTime(10, 0))};
};
