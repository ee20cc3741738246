#include "Captions.h"

#include "payments/frmPCRefund.h"
#include "payments/frmRERefund.h"

#include <gtest/gtest.h>

// Both refund windows show every caption whole in the program's fonts ("Display Owner's Address"
// and "Refund Amount Left To Be Distributed:" were cut off in the real estate one).
TEST(RefundWindows, CaptionsFitTheirControls)
{
    ProgramFonts fonts;
    frmRERefund re;
    EXPECT_EQ(cutOffCaptions(re).join("; ").toStdString(), "");
    frmPCRefund pc;
    EXPECT_EQ(cutOffCaptions(pc).join("; ").toStdString(), "");
}
