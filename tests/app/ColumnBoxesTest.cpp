#include "addresses/AddressChange.h"
#include "addresses/frmPCAddressChange.h"
#include "addresses/frmREAddressChange.h"
#include "bills/PCNames.h"
#include "bills/frmPCAdjustTaxBill.h"
#include "bills/frmREAdjustTaxBill.h"
#include "db/ColumnLimits.h"
#include "payments/frmPCReceivePayment.h"
#include "payments/frmPCRefund.h"
#include "payments/frmREReceivePayment.h"
#include "payments/frmRERefund.h"
#include "platform/TypingLimit.h"
#include "receipts/frmPCVoidReceipt.h"
#include "receipts/frmREVoidReceipt.h"
#include "utilities/frmEditSpecialTaxes.h"
#include "utilities/frmEditSpecialTaxpayers.h"
#include "utilities/frmMaintainMillagesTownship.h"

#include "DemoMainWindow.h"
#include "EveryWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QSet>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The column a box is bound to ("table.column"): its own, or its list box's.
QString columnOf(const QLineEdit* box)
{
    const QString own = box->property(ColumnProperty).toString();
    if (!own.isEmpty())
        return own;
    if (const auto* combo = qobject_cast<const QComboBox*>(box->parentWidget()))
        return combo->property(ColumnProperty).toString();
    return {};
}

int widthOf(const QString& column)
{
    const QStringList parts = column.split(QLatin1Char('.'));
    return ColumnLimits::textWidth(parts.value(0), parts.value(1));
}

QString nameOf(const QWidget& window, const QLineEdit* box)
{
    const QWidget* named = qobject_cast<const QComboBox*>(box->parentWidget()) ? box->parentWidget() : box;
    return window.objectName() + QLatin1Char(' ') + columnOf(box) + QLatin1Char(' ') + named->toolTip();
}

// The boxes of the writing windows that the window fills and the collector never types into, so
// that no limit is owed; a list box stands for its edit field.
QSet<const QWidget*> shownOnly(QWidget& w)
{
    if (auto* f = qobject_cast<frmREReceivePayment*>(&w))
        return {// the bill's state and land use
                f->cboState, f->cboLandUse,
                // the bill's amounts and installments
                f->txtExcFace, f->txtCounty, f->txtLibrary, f->txtC1Face, f->txtCTotal, f->txtTwp, f->txtSpecFace[1],
                f->txtSpecFace[2], f->txtSpecFace[3], f->txtTTotal, f->txtTotal, f->txtSchool, f->txtSch1Face,
                f->txtSTotal, f->txtPayment1, f->txtPayment2, f->txtPayment3, f->txtInstDFP1, f->txtInstDFP2,
                f->txtInstDFP3, f->txtPayment1Pd, f->txtPayment2Pd, f->txtPayment3Pd};
    if (auto* f = qobject_cast<frmPCReceivePayment*>(&w))
        return {// the bill's state
                f->cboState,
                // the bill's amounts
                f->txtCPerCapita, f->txtCOccupation, f->txtCTotal, f->txtTPerCapita, f->txtTOccupation, f->txtTTotal,
                f->txtSPerCapita, f->txtSOccupation, f->txtSTotal, f->txtTotal};
    if (auto* f = qobject_cast<frmREAdjustTaxBill*>(&w))
        return {// figured from the homestead face
                f->txtHDiscount, f->txtHPenalty,
                // sums of the amounts above them
                f->txtCTotal, f->txtTTotal, f->txtSTotal, f->txtTotal};
    if (auto* f = qobject_cast<frmPCAdjustTaxBill*>(&w))
        return {// sums of the amounts above them
                f->txtCTotal, f->txtTTotal, f->txtSTotal, f->txtTotal};
    if (auto* f = qobject_cast<frmREAddressChange*>(&w))
        return {// the old address's state
                f->cboState};
    if (auto* f = qobject_cast<frmPCAddressChange*>(&w))
        return {// the old address: its built texts, city, state and change date
                f->txtName, f->txtPrintName, f->txtAddr2, f->cboCity, f->cboState, f->txtADate,
                // the new print name, built from the name's parts and stored nowhere
                f->txtNewPrintName};
    if (auto* f = qobject_cast<VoidReceiptWindow*>(&w)) {
        // the receipt looked up: its account, payment and amounts
        QSet<const QWidget*> shown = {f->txtControl, f->txtBillNo, f->txtAdjNo, f->txtName, f->txtDate, f->txtAmount,
                                      f->txtChecknum, f->txtPayor, f->txtCDisbnum, f->txtTDisbnum, f->txtSDisbnum,
                                      f->txtCTotal, f->txtTTotal, f->txtSTotal, f->txtTotal};
        if (auto* re = qobject_cast<frmREVoidReceipt*>(&w))
            shown += {re->txtMap3, re->txtMap4, re->txtMap5, re->txtCounty, re->txtLibrary, re->txtC1Face, re->txtTwp,
                      re->txtSpecFace[1], re->txtSpecFace[2], re->txtSpecFace[3], re->txtSchool, re->txtSch1Face};
        if (auto* pc = qobject_cast<frmPCVoidReceipt*>(&w))
            shown += {pc->txtCPerCapita, pc->txtCOccupation, pc->txtTPerCapita, pc->txtTOccupation, pc->txtSPerCapita,
                      pc->txtSOccupation};
        return shown;
    }
    if (auto* f = qobject_cast<frmMaintainMillagesTownship*>(&w))
        return {// the county's and the school district's rates, kept in their own windows
                f->txtCMR, f->txtCD, f->txtCP, f->txtC1MR, f->txtCPC, f->txtPCCD, f->txtPCCP, f->txtCMO,
                f->txtSMR, f->txtSD, f->txtSP, f->txtS1MR, f->txtSPC, f->txtPCSD, f->txtPCSP, f->txtSMO};
    if (auto* f = qobject_cast<frmEditSpecialTaxes*>(&w))
        return {// the installation's tax year and municipality
                f->txtYear, f->txtDistrict, f->txtWard};
    if (auto* f = qobject_cast<frmEditSpecialTaxpayers*>(&w))
        return {// the description of the special tax named
                f->txtDescription};
    if (auto* f = qobject_cast<frmRERefund*>(&w))
        return {// the bill and receipt handed over by the payment, and what is left to give out
                f->txtBillNo, f->txtRecnum, f->txtRefundLeft};
    if (auto* f = qobject_cast<frmPCRefund*>(&w))
        return {// what is left to give out
                f->txtRefundLeft};
    return {};
}

// The caption standing nearest left of the box on its row, to name an unlimited box.
QString captionOf(const QWidget* box)
{
    const QLabel* best = nullptr;
    for (const QLabel* label : box->parentWidget()->findChildren<const QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect at = label->geometry();
        const bool onRow = at.top() < box->geometry().bottom() && at.bottom() > box->geometry().top();
        if (onRow && at.right() <= box->x() && (!best || at.right() > best->geometry().right()))
            best = label;
    }
    return best ? best->text() : QString();
}

class ColumnBoxes : public DemoMainWindow
{
};

} // namespace

// Every window the collector can reach: a box bound to a column takes no more than the column holds,
// and in a window that writes text into the data file (one with a bound box) every other box has a
// limit, writes a number or only shows, so that a new box without one fails here. Every box is
// judged as it is built, enabled or not: many are enabled only once a bill is called up.
TEST_F(ColumnBoxes, EveryBoxOfAWritingWindowIsBoundByItsColumn)
{
    QStringList wider, unlimited, shownButWritten;
    QSet<QString> writing;
    visitEveryWindow(*main, false, [&](const std::string&, QWidget& w) {
        const QList<QLineEdit*> boxes = w.findChildren<QLineEdit*>();
        const bool writes =
            std::any_of(boxes.begin(), boxes.end(), [](QLineEdit* b) { return !columnOf(b).isEmpty(); });
        const QSet<const QWidget*> shown = shownOnly(w);
        for (QLineEdit* box : boxes) {
            const QString column = columnOf(box);
            const int limit = TypedAtMost(box);
            const bool number = box->property(NumberProperty).toBool();
            const auto* combo = qobject_cast<const QComboBox*>(box->parentWidget());
            const bool listed = shown.contains(combo ? static_cast<const QWidget*>(combo) : box);
            if (listed && (!column.isEmpty() || number))
                shownButWritten << nameOf(w, box);
            if (!column.isEmpty()) {
                writing << w.objectName();
                if (limit <= 0 || limit > widthOf(column))
                    wider << nameOf(w, box) + QStringLiteral(" takes %1").arg(limit);
            } else if (writes && limit <= 0 && !number && !listed) {
                const QWidget* at = combo ? static_cast<const QWidget*>(combo) : box;
                unlimited << w.objectName() + QLatin1Char(' ') + captionOf(at) + QStringLiteral(" (at %1,%2) ")
                                 .arg(at->x()).arg(at->y()) + at->toolTip();
            }
        }
    });
    const QStringList writers = {
        "frmREReceivePayment", "frmPCReceivePayment", "frmRERefund", "frmPCRefund", "frmREAddressChange",
        "frmPCAddressChange", "frmREAdjustTaxBill", "frmPCAdjustTaxBill", "frmREVoidReceipt", "frmPCVoidReceipt",
        "frmEditSpecialTaxpayers", "frmEditSpecialTaxes", "frmMaintainMillagesCounty", "frmMaintainMillagesSchool",
        "frmMaintainMillagesTownship"};
    EXPECT_EQ(QStringList(writing.values()).size(), writers.size());
    for (const QString& name : writers)
        EXPECT_TRUE(writing.contains(name)) << name.toStdString();
    EXPECT_TRUE(wider.isEmpty()) << wider.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(unlimited.isEmpty()) << unlimited.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(shownButWritten.isEmpty()) << shownButWritten.join(QLatin1Char('\n')).toStdString();
}

// A list box bound to a column takes typing and pasting up to the column's width, as a line edit
// does: the payor's state of a payment holds two letters.
TEST(ColumnLimitsOfBoxes, AListBoxTakesTypingUpToItsColumn)
{
    QComboBox state;
    state.setEditable(true);
    state.setInsertPolicy(QComboBox::NoInsert);
    LimitToColumn(&state, "LKReceipt", "PState");
    QTest::keyClicks(&state, "PAX");
    EXPECT_EQ(state.currentText().toStdString(), "PA");
    state.lineEdit()->clear();
    state.lineEdit()->insert(QString(300, QLatin1Char('Z')));  // as a paste arrives
    EXPECT_EQ(state.currentText().size(), 2);
    // A narrower limit of the box's own stays; a wider one gives way to the column.
    QLineEdit city, name;
    LimitTyping(&city, 25);
    LimitTyping(&name, 80);
    LimitToColumn(&city, "LKReceipt", "PCity");
    LimitToColumn(&name, "LKReceipt", "Payor");
    EXPECT_EQ(TypedAtMost(&city), 25);
    EXPECT_EQ(TypedAtMost(&name), 50);
}

// What the windows build from the parts their boxes take, at its widest, fits the column it is
// written into.
TEST(ColumnLimitsOfBoxes, BuiltValuesAtTheirWidestFitTheirColumns)
{
    const PCNameParts widest{QString(30, QLatin1Char('P')), QString(50, QLatin1Char('F')),
                             QString(50, QLatin1Char('M')), QString(50, QLatin1Char('L')),
                             QString(30, QLatin1Char('S'))};
    // Last name, blank, suffix, comma and blank, prefix, blank, first name, blank, middle name.
    EXPECT_EQ(BuildPCPrintName(widest).name.size(), 50 + 1 + 30 + 2 + 30 + 1 + 50 + 1 + 50);
    const QString address = BuildPCPrintAddress(QString(10, QLatin1Char('9')), QString(50, QLatin1Char('N')));
    EXPECT_EQ(address.size(), 61);
    const QString reason = uspsReason(QString(50, QLatin1Char('R')));
    for (const char* table : {"PCMaster", "PCAdjust", "PCAddress", "PCReceipt", "PCRefund"})
        EXPECT_LE(BuildPCPrintName(widest).name.size(), ColumnLimits::textWidth(table, "Name")) << table;
    for (const char* table : {"PCMaster", "PCAdjust", "PCAddress", "PCRefund"})
        EXPECT_LE(address.size(), ColumnLimits::textWidth(table, "Addr2")) << table;
    EXPECT_LE(BuildPCPrintName(widest).name.size(), ColumnLimits::textWidth("PCReceipt", "Payor"));
    EXPECT_LE(address.size(), ColumnLimits::textWidth("PCReceipt", "PAddr2"));
    for (const char* table : {"LKAddress", "PCAddress"})
        EXPECT_LE(reason.size(), ColumnLimits::textWidth(table, "Reason")) << table;
}
