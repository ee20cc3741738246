#pragma once

#include "ScreenReadBack.h"

#include "PaymentFixture.h"

// The payment fixture's installation and its bill 101 (DOE JOHN) to be called up, with a child to
// start on the test's own server, data file and home.
class PaymentOnScreenTest : public OnScreenTestOver<PaymentTest>
{
protected:
    void SetUp() override
    {
        OnScreenTestOver<PaymentTest>::SetUp();
        if (!HasFatalFailure())
            seedBillToReceive();
    }
};
