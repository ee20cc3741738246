#pragma once

#include "CollectorHands.h"
#include "ShownMainWindow.h"
#include "TestDatabase.h"

#include "db/SqliteFile.h"
#include "makedb/DemoDistrict.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"

#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

// The demo district's data file at 40 parcels and 20 taxpayers, the program started on it over
// the shown main window: the tests that drive every kind of window through one small file.
inline void StartOnSmallDemoDistrict(TestDatabase& database, ShownMainWindow& shown)
{
    ResetProgramState();
    {
        makedb::SqliteFile file(database.dataFile(), false);
        file.exec("BEGIN");
        makedb::DemoOptions demo;
        demo.parcels = 40;
        demo.taxpayers = 20;
        makedb::writeDemoDistrict(file, demo);
        file.exec("COMMIT");
    }
    Connection().close();
    ASSERT_TRUE(shown.main.MDIForm_Load());
    hands::settle();
}

// A task window shown and made active, its events run.
template <class W>
W& OpenActive()
{
    W& w = windows().show<W>();
    w.activateWindow();
    hands::settle();
    return w;
}

// The first bill of the master (LKMaster, PCMaster) still unpaid, with no version and no address
// change, trimmed.
inline QString FirstUnpaidBill(TestDatabase& database, const QString& master)
{
    return database
        .scalar(QStringLiteral("Select trim(BillNo) from %1 where CPayFlag = ' ' and TPayFlag = ' ' and SPayFlag = ' ' "
                               "and AdjFlag = ' ' and CAddrFlag = ' ' order by BillNo")
                    .arg(master))
        .toString();
}

// The first entry of an adjustment window's action list, "Adjust An Existing Tax Bill", picked
// with the Home key.
inline void pickAdjust(QComboBox* action)
{
    hands::click(action);
    action->hidePopup();
    hands::settle();
    QTest::keyClick(action, Qt::Key_Home);
    hands::settle();
    ASSERT_EQ(action->currentText(), "Adjust An Existing Tax Bill");
}
