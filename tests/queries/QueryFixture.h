#pragma once

#include "FixedClock.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QString>
#include <QTest>
#include <QVariantMap>

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// One installation (district 12, ward 1, a township) and helpers that add the few bills,
// address changes and receipts a case needs.
class QueryTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A real estate bill; face amounts 100 county, 50 township, 200 school unless extra says.
    void reBill(const QString& billNo, const QString& control, const QString& name, const QString& map3 = {},
                const QString& map4 = {}, const QString& map5 = {}, const QVariantMap& extra = {});
    void reAddress(const QString& billNo, const QString& control, const QString& name, const QString& map3 = {},
                   const QString& map4 = {}, const QString& map5 = {}, int addrId = 1);
    void pcBill(const QString& billNo, const QString& control, const QString& name, const QVariantMap& extra = {});
    void pcAddress(const QString& billNo, const QString& control, const QString& name, int addrId = 1);
    void reReceipt(const QString& recnum, const QString& billNo, const QString& name, const QString& rdate,
                   const QVariantMap& extra = {});
    void pcReceipt(const QString& recnum, const QString& billNo, const QString& name, const QString& rdate,
                   const QVariantMap& extra = {});
    // The rate rows, states and municipality the payment windows read when they load.
    void seedRates();
    // Many real estate bills "B00001".. with bill numbers right-aligned, in one statement.
    void manyReBills(int count);

    TestDatabase database;
    ScriptedDialogs dialogs;
    FixedClock clock{QDate(2014, 7, 1)};
};

// A search type option, its criteria frame and the box that takes the focus.
struct SearchOption
{
    const char* name;
    QRadioButton* option;
    QGroupBox* frame;
    QLineEdit* box;
};

// Each option clicked with the mouse runs the window's handler of it: its frame alone enabled, the
// focus in its box.
inline void expectOptionClicksChooseTheirType(QWidget& window, const std::vector<SearchOption>& options)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const SearchOption& chosen : options) {
        SCOPED_TRACE(chosen.name);
        QTest::mouseClick(chosen.option, Qt::LeftButton);
        EXPECT_TRUE(chosen.option->isChecked());
        for (const SearchOption& o : options)
            EXPECT_EQ(o.frame->isEnabled(), o.frame == chosen.frame) << o.name;
        EXPECT_TRUE(chosen.box->hasFocus());
    }
}
