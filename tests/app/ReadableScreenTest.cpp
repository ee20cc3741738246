/*
 * Checks what a user can read on the screen by measuring widgets and the pixels they draw. Two
 * fixtures start the program in its own fonts: one on a demo district with default options, the
 * other with the program's palette and icon set for the length of a test. Tests on them open
 * windows through the menu, let the events settle, and then measure grid rows, drawn text or the
 * title bar icon. The plain ProgramLook tests need no window: they check the contrast calculation
 * and the palette correction by themselves, and the drawn-text test relies on that same
 * calculation.
 */
#include "DemoMainWindow.h"

#include "app/ProgramLook.h"
#include "payments/frmPCReceivePayment.h"
#include "receipts/frmREReprintReceipt.h"
#include "reports/frmREPrintReceiptReport.h"

#include "queries/frmPCQueryIndividual.h"
#include "queries/frmPCQueryLK.h"
#include "queries/frmPCQueryReceipts.h"
#include "queries/frmREQueryIndividual.h"
#include "queries/frmREQueryLK.h"
#include "queries/frmREQueryReceipts.h"

#include <QImage>
#include <QMdiSubWindow>
#include <QStyleFactory>
#include <QStyleOptionTitleBar>

namespace {

// The columns of a box in which some text is drawn, its frame left out.
int inkColumns(QLineEdit* box)
{
    const QImage image = box->grab().toImage();
    // The grabbed image is in device pixels, so the frame of 3 is scaled as well: at a ratio of 2,
    // 6 pixels are left out on each side.
    const int frame = 3 * int(box->devicePixelRatioF());
    int columns = 0;
    // A column counts once, at its first pixel darker than mid-grey, so the result measures how
    // much of the text's width is drawn, not how heavy it is. It works for dark text on a light
    // box only.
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
    // programLook is static because it runs before the base class is constructed, when no member
    // function of the object may be called yet.
    ReadableScreen() : DemoMainWindow(programLook()) {}
    static DemoStart programLook()
    {
        DemoStart how;
        how.demo = makedb::DemoOptions{};
        how.programFonts = true;
        return how;
    }

    // Triggers the menu entry as a user would and looks the window up by its type once events have
    // settled. The caller checks the result for null, which is how an entry that opened some other
    // window is noticed.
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
        // Scrolling and layout that are still queued must happen before the row is measured.
        QCoreApplication::processEvents();
        const QModelIndex found = w.dtgMasterList->currentIndex();
        ASSERT_TRUE(found.isValid());
        const QRect row = w.dtgMasterList->visualRect(found);
        const QRect view = w.dtgMasterList->viewport()->rect();
        // Only the left corners are tested, as a wide cell may run past the right edge without
        // harm. The height is what counts: a row at 190-210 in a view 0-200 fails by its bottom
        // corner.
        EXPECT_TRUE(view.contains(row.topLeft()) && view.contains(row.bottomLeft()))
            << "row " << row.top() << "-" << row.bottom() << " in view 0-" << view.bottom();
    }
    // Works on any list window with these member names. A failed assertion leaves only this
    // helper, so the caller's trace tells which list it was.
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
        // The steps forward and back move the current row away from where the search put it, so
        // the grid has to keep the row whole after a move as well as after a search.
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
    // The yardstick: the same word in a box far wider than it needs, so nothing is cut off. grab()
    // draws the box although it is never shown.
    QLineEdit wide(QStringLiteral("Search"));
    wide.setAlignment(Qt::AlignCenter);
    wide.resize(300, 24);
    const int whole = inkColumns(&wide);
    // If no text were drawn, the yardstick would be near zero and an empty search box would match
    // it.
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
        // The lists come from two window classes that share no common type for these members, so
        // each is tried in turn. A window of neither class leaves box null and stops the test
        // below.
        if (auto* list = qobject_cast<QueryListWindow*>(w)) {
            box = list->txtSearch, backward = list->cmdBackward, forward = list->cmdForward;
        } else if (auto* browser = qobject_cast<TaxpayerBrowserWindow*>(w)) {
            box = browser->txtSearch, backward = browser->cmdBackward, forward = browser->cmdForward;
        }
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "Search");
        // One column of leeway allows for centring at another position, which can shade the
        // letters' edges differently. A word cut off at the side loses more columns than that.
        EXPECT_NEAR(inkColumns(box), whole, 1);
        // Between the arrows, overlapping neither.
        EXPECT_LE(backward->geometry().right(), box->geometry().left());
        // geometry() is relative to the parent, so these comparisons hold because the box and the
        // buttons are laid out side by side in one parent.
        EXPECT_LE(box->geometry().right(), forward->geometry().left());
        windows().unload(w);
        settle();
    }
}

// The ratio is the lighter luminance plus 0.05 over the darker plus 0.05: white on black gives
// 1.05 / 0.05 = 21, and a colour on itself gives 1. The order of the arguments must not matter.
TEST(ProgramLook, ContrastRatioOfKnownPairs)
{
    const struct { const char* name; QColor a, b; double ratio; } cases[] = {
        {"black on white", Qt::black, Qt::white, 21.0},
        {"either way round", Qt::white, Qt::black, 21.0},
        {"a colour on itself", QColor(0x66, 0x66, 0x66), QColor(0x66, 0x66, 0x66), 1.0},
        // L(#666666) = 0.1329, L(#EFEFEF) = 0.8632: 0.9132 / 0.1829.
        {"the disabled grey on the light boxes", QColor(0x66, 0x66, 0x66), QColor(0xEF, 0xEF, 0xEF), 4.99},
        // L(#BEBEBE) = 0.5149: 0.9132 / 0.5649.
        {"the style's own disabled grey", QColor(0xBE, 0xBE, 0xBE), QColor(0xEF, 0xEF, 0xEF), 1.62},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.01);
    }
}

TEST(ProgramLook, DisabledTextReadsOnDisabledBoxesAndWindows)
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_NE(fusion, nullptr);
    // This text is too dim for its background, with a ratio of about 1.9 on the boxes and 1.6 on
    // the window. The correction therefore has to lighten it here, while on a light palette it has
    // to darken it.
    QPalette dark;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        dark.setColor(group, QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
        dark.setColor(group, QPalette::Window, QColor(0x35, 0x35, 0x35));
        dark.setColor(group, QPalette::Text, QColor(0x55, 0x55, 0x55));
    }
    const struct { const char* name; QPalette palette; } cases[] = {
        {"the style's palette", fusion->standardPalette()},
        {"the application's", QApplication::palette()},
        {"a dark desktop theme", dark},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPalette p = withReadableDisabledText(c.palette);
        const QColor text = p.color(QPalette::Disabled, QPalette::Text);
        // Labels and buttons take their disabled colour from these two roles, so they must follow
        // the text of the boxes.
        EXPECT_EQ(p.color(QPalette::Disabled, QPalette::WindowText), text);
        EXPECT_EQ(p.color(QPalette::Disabled, QPalette::ButtonText), text);
        // 4.5 is the least contrast that the web accessibility guidelines ask of normal text. Both
        // backgrounds are checked, since one colour has to serve on boxes and on windows.
        EXPECT_GE(contrastRatio(text, p.color(QPalette::Disabled, QPalette::Base)), 4.5);
        EXPECT_GE(contrastRatio(text, p.color(QPalette::Disabled, QPalette::Window)), 4.5);
        // The enabled text is left as it was.
        EXPECT_EQ(p.color(QPalette::Active, QPalette::Text), c.palette.color(QPalette::Active, QPalette::Text));
    }
    // Pins the exact grey for the Fusion style, the one whose ratio on the light boxes is tabled
    // above as 4.99.
    EXPECT_EQ(withReadableDisabledText(fusion->standardPalette()).color(QPalette::Disabled, QPalette::Text),
              QColor(0x66, 0x66, 0x66));
}

namespace {

// The program's palette and icon, set as main() sets them; the test binary's put back after.
class ProgramLookScope
{
public:
    // The initialisers save the old palette and icon before the body replaces them. Both are
    // application-wide, so later tests in the same process would otherwise inherit them.
    ProgramLookScope() : m_palette(QApplication::palette()), m_icon(QApplication::windowIcon()) { useProgramLook(); }
    ~ProgramLookScope()
    {
        QApplication::setPalette(m_palette);
        QApplication::setWindowIcon(m_icon);
    }

private:
    QPalette m_palette;
    QIcon m_icon;
};

// The member look is constructed after the base class but before SetUp runs, and it puts the old
// look back when the fixture is destroyed.
class ProgramLookOnScreen : public DemoMainWindow
{
protected:
    ProgramLookOnScreen() : DemoMainWindow(withFonts()) {}
    static DemoStart withFonts()
    {
        DemoStart how;
        how.programFonts = true;
        return how;
    }
    // Before the main window, as main() does it.
    ProgramLookScope look;

};

} // namespace

// A bill's name in the disabled box of Reprint A Receipt, as drawn: its darkest pixels stand out
// from the box as readable text does.
TEST_F(ProgramLookOnScreen, DisabledBoxTextIsReadable)
{
    main->menuEntry(QStringLiteral("mnuREPaymentsReprintReceipt"))->trigger();
    settle();
    auto* w = windows().find<frmREReprintReceipt>();
    ASSERT_NE(w, nullptr);
    // The rest means something only while the box is disabled, since an enabled box draws its text
    // in another colour.
    ASSERT_FALSE(w->txtName->isEnabled());
    w->txtName->setText(QStringLiteral("FAUST JOHN W"));
    const QImage image = w->txtName->grab().toImage();
    QRgb darkest = qRgb(255, 255, 255);
    // The darkest pixel stands for the letters' own colour, because smoothed edges are blends with
    // the background and would make the contrast look lower than it is.
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            if (qGray(image.pixel(x, y)) < qGray(darkest))
                darkest = image.pixel(x, y);
    // The name stands at the left; the box's right end is its background.
    const QRgb background = image.pixel(image.width() - 5, image.height() / 2);
    // With #666666 on #EFEFEF this is 4.99 and passes; #BEBEBE on the same box would give 1.62 and
    // fail.
    EXPECT_GE(contrastRatio(QColor(darkest), QColor(background)), 4.5)
        << QColor(darkest).name().toStdString() << " on " << QColor(background).name().toStdString();
}

// The main window and the task windows in it show the program's icon, not the toolkit's, also
// where the application has none (a test binary).
TEST_F(ReadableScreen, WindowsShowTheProgramsIcon)
{
    // The icons are compared pixel by pixel, so each one has to be rendered at this same size.
    const QImage icon = programIcon().pixmap(32, 32).toImage();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(main->windowIcon().pixmap(32, 32).toImage(), icon);
    // The dark green ground of the icon.
    const QColor ground = QColor(icon.pixel(16, 3));
    const struct { const char* entry; const char* window; } opened[] = {
        {"mnuREQueryLK", "frmREQueryLK"},
        {"mnuPCPaymentsReceivePayments", "frmPCReceivePayment"},
        {"mnuREReportsPrintReceiptsDate", "frmREPrintReceiptReport"},
    };
    for (const auto& o : opened) {
        SCOPED_TRACE(o.window);
        QAction* entry = main->menuEntry(QString::fromLatin1(o.entry));
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        settle();
        QWidget* w = windows().findByName(QString::fromLatin1(o.window));
        ASSERT_NE(w, nullptr);
        // In the MDI area a task window is wrapped in a QMdiSubWindow, and it is this wrapper that
        // has the title bar and its icon.
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->windowIcon().pixmap(32, 32).toImage(), icon);
        // Drawn at the left of the title bar.
        QStyleOptionTitleBar option;
        option.initFrom(sub);
        // The height comes from the style, not from a fixed number. The strip grabbed is three
        // times as wide as it is high, enough to take in the icon at its left end.
        const int height = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub);
        const QImage bar = sub->grab(QRect(0, 0, 3 * height, height)).toImage();
        bool drawn = false;
        for (int y = 0; y < bar.height() && !drawn; ++y)
            for (int x = 0; x < bar.width() && !drawn; ++x) {
                // The icon is scaled down for the title bar, which blends its colours, so each
                // channel may differ by up to 7: a ground value of 80 matches 73 to 87. One
                // matching pixel ends both loops.
                const QColor c(bar.pixel(x, y));
                drawn = std::abs(c.red() - ground.red()) < 8 && std::abs(c.green() - ground.green()) < 8 &&
                        std::abs(c.blue() - ground.blue()) < 8;
            }
        EXPECT_TRUE(drawn);
    }
}
