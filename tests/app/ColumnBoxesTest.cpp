#include "addresses/AddressChange.h"
#include "bills/PCNames.h"
#include "db/ColumnLimits.h"
#include "platform/TypingLimit.h"

#include "DemoMainWindow.h"
#include "EveryWindow.h"

#include <QComboBox>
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

class ColumnBoxes : public DemoMainWindow
{
};

} // namespace

// Every window the collector can reach: a box bound to a column takes no more than the column holds,
// and in a window that writes text into the data file (one with a bound box) every other box the
// collector can type into has a limit or writes a number, so that a new box without one fails here.
TEST_F(ColumnBoxes, EveryBoxOfAWritingWindowIsBoundByItsColumn)
{
    QStringList wider, unlimited;
    QSet<QString> writing;
    visitEveryWindow(*main, false, [&](const std::string&, QWidget& w) {
        const QList<QLineEdit*> boxes = w.findChildren<QLineEdit*>();
        const bool writes =
            std::any_of(boxes.begin(), boxes.end(), [](QLineEdit* b) { return !columnOf(b).isEmpty(); });
        for (QLineEdit* box : boxes) {
            const QString column = columnOf(box);
            const int limit = TypedAtMost(box);
            if (!column.isEmpty()) {
                writing << w.objectName();
                if (limit <= 0 || limit > widthOf(column))
                    wider << nameOf(w, box) + QStringLiteral(" takes %1").arg(limit);
            } else if (writes && limit <= 0 && box->isEnabled() && !box->isReadOnly() && box->isVisibleTo(&w)
                       && !box->property(NumberProperty).toBool()) {
                unlimited << w.objectName() + QLatin1Char(' ') + box->toolTip() + QLatin1Char(' ') + box->text();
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
