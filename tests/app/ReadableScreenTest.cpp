#include "DemoMainWindow.h"

#include "queries/frmPCQueryIndividual.h"
#include "queries/frmPCQueryLK.h"
#include "queries/frmPCQueryReceipts.h"
#include "queries/frmREQueryIndividual.h"
#include "queries/frmREQueryLK.h"
#include "queries/frmREQueryReceipts.h"

#include <QImage>

namespace {

// The columns of a box in which some text is drawn, its frame left out.
int inkColumns(QLineEdit* box)
{
    const QImage image = box->grab().toImage();
    const int frame = 3 * int(box->devicePixelRatioF());
    int columns = 0;
    for (int x = frame; x < image.width() - frame; ++x)
        for (int y = frame; y < image.height() - frame; ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                ++columns;
                break;
            }
    return columns;
}

// The program on the demo district as scripts/run makes it, in the program's fonts.
class ReadableScreen : public DemoMainWindow
{
protected:
    ReadableScreen() : DemoMainWindow(programLook()) {}
    static DemoStart programLook()
    {
        DemoStart how;
        how.demo = makedb::DemoOptions{};
        how.programFonts = true;
        return how;
    }

    template <class W>
    W* open(const char* entry)
    {
        main->menuEntry(QString::fromLatin1(entry))->trigger();
        settle();
        return windows().find<W>();
    }
    // The found row lies wholly inside the grid's visible part, above the horizontal scroll bar.
    static void expectCurrentRowWhole(QueryListWindow& w)
    {
        QCoreApplication::processEvents();
        const QModelIndex found = w.dtgMasterList->currentIndex();
        ASSERT_TRUE(found.isValid());
        const QRect row = w.dtgMasterList->visualRect(found);
        const QRect view = w.dtgMasterList->viewport()->rect();
        EXPECT_TRUE(view.contains(row.topLeft()) && view.contains(row.bottomLeft()))
            << "row " << row.top() << "-" << row.bottom() << " in view 0-" << view.bottom();
    }
    template <class W>
    void searchNameAndMove(const char* entry)
    {
        W* w = open<W>(entry);
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w->optName, Qt::LeftButton);
        w->txtName->setText(QStringLiteral("FAUST"));
        QTest::mouseClick(w->cmdSearch, Qt::LeftButton);
        ASSERT_TRUE(w->currentCell(QStringLiteral("Name")).startsWith(QLatin1String("FAUST")))
            << w->currentCell(QStringLiteral("Name")).toStdString();
        expectCurrentRowWhole(*w);
        QTest::mouseClick(w->cmdForward, Qt::LeftButton);
        expectCurrentRowWhole(*w);
        QTest::mouseClick(w->cmdBackward, Qt::LeftButton);
        expectCurrentRowWhole(*w);
        QTest::mouseClick(w->cmdExit, Qt::LeftButton);
        settle();
    }
};

} // namespace

TEST_F(ReadableScreen, FoundRowIsWholeInEveryList)
{
    {
        SCOPED_TRACE("real estate taxpayers");
        searchNameAndMove<frmREQueryLK>("mnuREQueryLK");
    }
    {
        SCOPED_TRACE("per capita taxpayers");
        searchNameAndMove<frmPCQueryLK>("mnuPCQueryLK");
    }
    {
        SCOPED_TRACE("real estate receipts");
        searchNameAndMove<frmREQueryReceipts>("mnuREQueryReceipts");
    }
    {
        SCOPED_TRACE("per capita receipts");
        searchNameAndMove<frmPCQueryReceipts>("mnuPCQueryReceipts");
    }
}

// The box between the two arrow buttons of every list shows "Search" whole.
TEST_F(ReadableScreen, SearchBoxShowsItsWordWhole)
{
    QLineEdit wide(QStringLiteral("Search"));
    wide.setAlignment(Qt::AlignCenter);
    wide.resize(300, 24);
    const int whole = inkColumns(&wide);
    ASSERT_GT(whole, 20);
    const struct { const char* entry; const char* window; } lists[] = {
        {"mnuREQueryLK", "frmREQueryLK"},                 {"mnuPCQueryLK", "frmPCQueryLK"},
        {"mnuREQueryIndividual", "frmREQueryIndividual"}, {"mnuPCQueryIndividual", "frmPCQueryIndividual"},
        {"mnuREQueryReceipts", "frmREQueryReceipts"},     {"mnuPCQueryReceipts", "frmPCQueryReceipts"},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.window);
        main->menuEntry(QString::fromLatin1(l.entry))->trigger();
        settle();
        QWidget* w = windows().findByName(QString::fromLatin1(l.window));
        ASSERT_NE(w, nullptr);
        QLineEdit* box = nullptr;
        QToolButton* backward = nullptr;
        QToolButton* forward = nullptr;
        if (auto* list = qobject_cast<QueryListWindow*>(w)) {
            box = list->txtSearch, backward = list->cmdBackward, forward = list->cmdForward;
        } else if (auto* browser = qobject_cast<TaxpayerBrowserWindow*>(w)) {
            box = browser->txtSearch, backward = browser->cmdBackward, forward = browser->cmdForward;
        }
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "Search");
        EXPECT_NEAR(inkColumns(box), whole, 1);
        // Between the arrows, overlapping neither.
        EXPECT_LE(backward->geometry().right(), box->geometry().left());
        EXPECT_LE(box->geometry().right(), forward->geometry().left());
        windows().unload(w);
        settle();
    }
}
