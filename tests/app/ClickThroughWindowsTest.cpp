#include "app/MenuTable.h"
#include "platform/CaptionsBeneath.h"
#include "platform/Handlers.h"
#include "platform/WindowRegistry.h"
#include "bills/frmREAdjustTaxBill.h"
#include "payments/frmPCReceivePayment.h"
#include "payments/frmPCRefund.h"
#include "payments/frmREReceivePayment.h"
#include "payments/frmRERefund.h"
#include "receipts/frmPCVoidReceipt.h"
#include "receipts/frmREVoidReceipt.h"
#include "receipts/ReprintReceiptWindow.h"
#include "platform/Version.h"
#include "platform/frmMessage.h"
#include "printing/frmPrintPreview.h"
#include "utilities/frmEditSpecialTaxes.h"

#include "DemoMainWindow.h"
#include "EveryWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabBar>
#include <QWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

const QString ProgramTitle = QStringLiteral("Ostrey County Levykeep System");

// A box of a failure no handler trapped: what the program shows when an exception reaches its
// event loop (a crash it survived).
bool isFailureBox(const ScriptedDialogs::Box& box)
{
    return box.title == ProgramTitle || box.text.contains(QLatin1String("bad_function_call"))
           || box.text == QLatin1String("An unexpected error occurred.");
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What the collector can click and type into: text boxes, combo boxes and grids, in tab order.
QList<QWidget*> boxesInTabOrder(QWidget* window)
{
    QList<QWidget*> boxes;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!window->isAncestorOf(w) || qobject_cast<QComboBox*>(w->parentWidget()))
            continue;  // another window's, or a combo box's own edit line
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w))
            boxes.append(w);
    }
    return boxes;
}

bool clickable(QWidget* w)
{
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus);
}

// A press and release of the left button, as on the desktop; on a grid, on its first cell.
void clickOn(QWidget* box)
{
    QWidget* target = box;
    QPoint at = box->rect().center();
    if (auto* grid = qobject_cast<QAbstractItemView*>(box)) {
        target = grid->viewport();
        const QModelIndex first = grid->model() ? grid->model()->index(0, 0) : QModelIndex();
        at = first.isValid() ? grid->visualRect(first).center() : target->rect().center();
    }
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
    settle();
    if (auto* combo = qobject_cast<QComboBox*>(box))
        combo->hidePopup();
}

// The controls a collector clicks: check boxes, options, buttons, text boxes and combo boxes that
// show and are enabled. The parts of a compound control (a combo box's edit line, a grid's corner
// button, a tab bar's arrows) go with it.
QList<QWidget*> enabledControls(QWidget* window)
{
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w))
            continue;
        bool part = false;
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            part = part || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractItemView*>(p)
                   || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QTabBar*>(p);
        if (!part && w->isVisibleTo(window) && w->isEnabled())
            controls << w;
    }
    return controls;
}

QString describe(const QWidget* w)
{
    if (!w)
        return QStringLiteral("nothing");
    QString text;
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        text = button->text();
    else if (auto* label = qobject_cast<const QLabel*>(w))
        text = label->text();
    else if (!w->toolTip().isEmpty())
        text = w->toolTip();
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), text);
}

// The press of a click, noted and kept from the widget it is delivered to (and its release with
// it): the click shows where it lands and sets nothing off.
class PressCatcher : public QObject
{
public:
    PressCatcher() { qApp->installEventFilter(this); }
    ~PressCatcher() override { qApp->removeEventFilter(this); }

    QPointer<QWidget> pressed;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The desktop's window gets the event first and hands it to the widget under the mouse.
        if (!o->isWidgetType())
            return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (!pressed)
                pressed = static_cast<QWidget*>(o);
            return true;
        case QEvent::MouseButtonRelease:
            return true;
        default:
            return false;
        }
    }
};

// A click through the desktop's window at a point of a control, as the mouse gives it: Qt picks
// the widget under the point.
void clickThroughDesktop(QWidget* control, QPoint at)
{
    QWidget* top = control->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, control->mapTo(top, at));
}

// Every enabled control of the window, clicked at its centre: the widget there is the control
// (or a part of it), both for the window's own hit test and for the click itself. Each miss is
// noted as "window: control at x,y: hit / pressed".
QStringList controlsNotReached(QWidget& window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget()))
        sub->raise();
    else
        window.raise();
    QCoreApplication::processEvents();
    QStringList missed;
    PressCatcher catcher;
    for (QWidget* control : enabledControls(&window)) {
        const QPoint centre = control->rect().center();
        QWidget* hit = window.childAt(control->mapTo(&window, centre));
        catcher.pressed = nullptr;
        clickThroughDesktop(control, centre);
        auto reaches = [control](const QWidget* w) { return w && (w == control || control->isAncestorOf(w)); };
        if (!reaches(hit) || !reaches(catcher.pressed)) {
            const QPoint at = control->mapTo(&window, QPoint(0, 0));
            missed << QStringLiteral("%1: %2 at %3,%4: %5 / %6")
                          .arg(window.objectName(), describe(control))
                          .arg(at.x())
                          .arg(at.y())
                          .arg(describe(hit), describe(catcher.pressed));
        }
    }
    return missed;
}

// Types text into whatever has the focus, over what the box holds, as the keys would go.
void typeOver(QLineEdit* box, const QString& text)
{
    if (!box->hasFocus() || box->isReadOnly())
        return;
    box->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), text);
    settle();
}

// The value typed into a box: the one the test names for it, else what the box shows (typed
// again), else "2": a bill number of both kinds on file, and a number any box takes.
using Values = std::function<std::optional<QString>(QWidget* window, QWidget* box)>;

void typeValue(QWidget* window, QWidget* box, const Values& values)
{
    const std::optional<QString> named = values ? values(window, box) : std::nullopt;
    if (auto* edit = qobject_cast<QLineEdit*>(box)) {
        typeOver(edit, named.value_or(edit->text().isEmpty() ? QStringLiteral("2") : edit->text()));
    } else if (auto* combo = qobject_cast<QComboBox*>(box)) {
        if (combo->isEditable() && combo->lineEdit())
            typeOver(combo->lineEdit(), named.value_or(combo->currentText().isEmpty() ? QStringLiteral("PA") : combo->currentText()));
        else if (combo->hasFocus() && combo->count() > 0 && combo->currentIndex() < 0)
            QTest::keyClick(combo, Qt::Key_Down);  // the first entry
        settle();
    }
}

// Clicks every box of the window in tab order, typing a value in each. Twice: boxes that a
// look-up enables (once the box before them is left) are clicked the second time round.
// Returns how many clicks put the focus into the box clicked.
int clickThrough(QWidget* window, const Values& values)
{
    QPointer<QWidget> guard(window);
    // The focus moves only inside the active window.
    QWidget* top = window->window();
    top->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(top));
    int focused = 0;
    const QList<QWidget*> boxes = boxesInTabOrder(window);
    auto round = [&] {
        for (qsizetype i = 0; i < boxes.size() && guard; ++i) {
            QWidget* box = boxes[i];
            if (!clickable(box))
                continue;
            SCOPED_TRACE(box->metaObject()->className());
            clickOn(box);
            if (box->hasFocus())
                ++focused;
            typeValue(window, box, values);
            // Where the boxes after it wait for this one (a bill number to look up), the collector
            // leaves it with Tab.
            if (box->hasFocus() && std::none_of(boxes.begin() + i + 1, boxes.end(), clickable)) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                settle();
            }
        }
    };
    round();
    round();
    return focused;
}

// A day after the demo's last receipt, in its tax year, whichever year the edition is.
const QDate Today(Edition::TaxYear, 11, 20);

// The demo district on the office's printers, on that day; the main window as the start-up leaves
// it.

class ClickThroughWindows : public DemoMainWindow
{
protected:
    ClickThroughWindows()
        : DemoMainWindow({.demo = {.parcels = 40, .taxpayers = 30},
                          .printers = {QStringLiteral("Office Laser"), QStringLiteral("Receipt Printer")},
                          .currentPrinter = QStringLiteral("Office Laser"),
                          .today = Today,
                          .size = {}})
    {
    }

    QString scalar(const QString& sql) { return database.scalar(sql).toString(); }

    // Every column of the first row of a query, by name.
    QVariantMap row(const QString& sql)
    {
        return database.row(sql);
    }

    // Room in the work area for the widest window, so that every control of a window shows and
    // the desktop's clicks reach it without moving the window.
    void roomForEveryWindow()
    {
        main->showNormal();
        main->resize(1400, 1100);
        settle();
    }

    // The collector's hands: a click, keys typed into whatever has the focus, Tab.
    void click(QWidget* box) { clickOn(box); }
    void type(const QString& text)
    {
        QTest::keyClicks(QApplication::focusWidget(), text);
        settle();
    }
    void tab()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
    }

    // The receipt boxes take a receipt of the data file; the other boxes what the sweep types.
    Values values()
    {
        const QString reReceipt = scalar(QStringLiteral("Select max(Recnum) from LKReceipt"));
        const QString pcReceipt = scalar(QStringLiteral("Select max(Recnum) from PCReceipt"));
        return [=](QWidget* window, QWidget* box) -> std::optional<QString> {
            QLineEdit* recnum = nullptr;
            if (auto* v = qobject_cast<VoidReceiptWindow*>(window))
                recnum = v->txtRecnum;
            else if (auto* r = qobject_cast<ReprintReceiptWindow*>(window))
                recnum = r->txtRecnum;
            if (!recnum || box != recnum)
                return std::nullopt;
            return window->objectName().startsWith(QLatin1String("frmPC")) ? pcReceipt : reReceipt;
        };
    }
};

QString describe(const std::vector<ScriptedDialogs::Box>& boxes)
{
    QStringList lines;
    for (const auto& box : boxes)
        lines << box.title + QStringLiteral(": ") + box.text;
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Every window the menus open, clicked box by box as a collector who uses the mouse instead of
// Tab: no crash and no failure box, and the clicks reach the boxes.
TEST_F(ClickThroughWindows, EveryWindowOfTheMenusTakesClicksFromBoxToBox)
{
    const Values sweepValues = values();
    QStringList unreached;
    size_t boxesBefore = dialogs.shown().size();
    visitEveryWindow(*main, false, [&](const std::string&, QWidget& w) {
        const QList<QWidget*> boxes = boxesInTabOrder(&w);
        const bool hasBoxes = std::any_of(boxes.begin(), boxes.end(), clickable);
        if (clickThrough(&w, sweepValues) == 0 && hasBoxes)
            unreached << w.objectName();
    }, [&](const std::string&) {
        const std::vector<ScriptedDialogs::Box> after(dialogs.shown().begin() + boxesBefore, dialogs.shown().end());
        std::vector<ScriptedDialogs::Box> failed;
        std::copy_if(after.begin(), after.end(), std::back_inserter(failed), isFailureBox);
        EXPECT_TRUE(failed.empty()) << describe(failed).toStdString();
        boxesBefore = dialogs.shown().size();
    });
    EXPECT_TRUE(unreached.isEmpty()) << unreached.join(QLatin1Char(' ')).toStdString();
    dialogs.verify();
}

// Every window of the registry, modal ones included: each control that a collector can click
// takes a click at its centre. A caption made after the control beside it, whatever its width,
// lies beneath the control, as every caption does.
TEST_F(ClickThroughWindows, EveryEnabledControlTakesAClickAtItsCentre)
{
    roomForEveryWindow();
    QStringList missed;
    visitEveryWindow(*main, true, [&](const std::string&, QWidget& w) { missed << controlsNotReached(w); });
    missed.removeDuplicates();
    EXPECT_TRUE(missed.isEmpty()) << missed.join(QLatin1Char('\n')).toStdString();
    dialogs.clear();
}

// The "AA" box: the click at its centre ticks it, and the bill then added carries its "A".
TEST_F(ClickThroughWindows, AnAddedBillCarriesTheAAMarkTickedByMouse)
{
    roomForEveryWindow();
    ASSERT_EQ(scalar("Select BillNum from LKBillNum"), "6");
    ASSERT_EQ(scalar("Select count(*) from LKMaster where Control = '990001'"), "0");
    frmREAdjustTaxBill& w = ShowWindow<frmREAdjustTaxBill>();
    dialogs.clear();
    // The action picked from the list that the click opens.
    clickThroughDesktop(w.cboAction, w.cboAction->rect().center());
    settle();
    QAbstractItemView* list = w.cboAction->view();
    ASSERT_TRUE(list->isVisible());
    clickThroughDesktop(list->viewport(), list->visualRect(list->model()->index(1, 0)).center());
    settle();
    ASSERT_EQ(w.cboAction->currentIndex(), 1);
    EXPECT_EQ(w.txtBillNo->text(), "A0006");
    ASSERT_TRUE(w.txtControl->hasFocus());
    type("990001");
    click(w.txtName);
    type("KLINE ROSE");
    click(w.txtCounty);
    w.txtCounty->selectAll();
    type("100");
    click(w.txtReason);
    type("NEW HOUSE");
    ASSERT_TRUE(w.chkAAFlag->isEnabled());
    ASSERT_FALSE(w.chkAAFlag->isChecked());
    clickThroughDesktop(w.chkAAFlag, w.chkAAFlag->rect().center());
    settle();
    EXPECT_TRUE(w.chkAAFlag->isChecked());
    click(w.cmdAccept);
    EXPECT_EQ(dialogs.texts(), QStringList{"Adjustment Recorded"});

    // County 100.00 at the county's 2 and 10 percent: 98.00 by the discount date, 110.00 with
    // the penalty. Every other face is 0, so its discount and penalty are too. The empty boxes
    // are stored as one blank, the acreage as 0; no land use gives a description of 50 blanks.
    const QString blank = QStringLiteral(" ");
    QVariantMap expected{
        {"District", "14"}, {"Ward", "1"}, {"Control", "990001"}, {"BillNo", "A0006"}, {"Name", "KLINE ROSE"},
        {"Map3", blank}, {"Map4", blank}, {"Map5", blank}, {"CoOwner", blank}, {"Addr1", blank},
        {"Addr2", blank}, {"City", blank}, {"State", blank}, {"ZipCode", blank}, {"ZipCode2", blank},
        {"Desc1", blank}, {"Desc2", blank}, {"Desc3", blank}, {"Acreage", "0"}, {"LandUse", blank},
        {"LDesc", QString(50, QLatin1Char(' '))}, {"AssLand", 0.0}, {"AssImpr", 0.0}, {"MVLand", 0.0},
        {"MVImpr", 0.0}, {"DeedBook", blank}, {"DeedPage", blank},
        {"County", 100.0}, {"DCounty", 98.0}, {"PCounty", 110.0},
        {"Payment1", 0.0}, {"Payment2", 0.0}, {"Payment3", 0.0},
        {"PenPayment1", 0.0}, {"PenPayment2", 0.0}, {"PenPayment3", 0.0},
        {"TaxYear", QString::number(Edition::TaxYear)}, {"MapRef", ""}, {"Lot1", ""}, {"AAFlag", "A"},
        {"HFFlag", blank}, {"Defaulted", blank}, {"TaxClaimFlag", blank}, {"HomesteadFlag", blank},
        {"FarmsteadFlag", blank}, {"HSExclusion", 0.0}, {"FSExclusion", 0.0}, {"ExcFace", 0.0},
        {"DExcFace", 0.0}, {"PExcFace", 0.0}, {"CleanAndGreen", blank}, {"WebSite", ""}, {"WebControl", ""},
        {"WebPassword", ""}, {"Zip", ""},
        // The columns no insert names keep their defaults.
        {"StLtFlag", ""}, {"TwpPaidFlag", ""}, {"StLtPaidFlag", ""}, {"PayFlag", ""}, {"Map", ""}, {"DeedRef", ""}};
    for (const char* face : {"Library", "C1Face", "Twp", "S1Face", "S2Face", "S3Face", "School", "Sch1Face"})
        for (const char* prefix : {"", "D", "P"})
            expected[QLatin1String(prefix) + QLatin1String(face)] = 0.0;
    for (const char* flag : {"AdjFlag", "CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag",
                             "CAddrFlag", "BankFlag", "SecondNotice", "Exempt"})
        expected[QLatin1String(flag)] = blank;
    const QVariantMap got = row("Select * from LKMaster where BillNo = 'A0006'");
    EXPECT_EQ(got.keys(), expected.keys());
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        if (it.value().typeId() == QMetaType::Double)
            EXPECT_NEAR(got.value(it.key()).toDouble(), it.value().toDouble(), 1e-9) << it.key().toStdString();
        else
            EXPECT_EQ(got.value(it.key()).toString().toStdString(), it.value().toString().toStdString())
                << it.key().toStdString();
    }
    const QVariantMap added = row("Select * from LKAdds where BillNo = 'A0006'");
    const QVariantMap expectedAdded{
        {"Control", "990001"}, {"BillNo", "A0006"}, {"AdjDate", Today.toString("yyyy-MM-dd")}, {"Reason", "NEW HOUSE"}};
    EXPECT_EQ(added.keys(), expectedAdded.keys());
    for (auto it = expectedAdded.begin(); it != expectedAdded.end(); ++it)
        EXPECT_EQ(added.value(it.key()).toString().toStdString(), it.value().toString().toStdString())
            << it.key().toStdString();
    EXPECT_EQ(scalar("Select BillNum from LKBillNum"), "7");
    EXPECT_FALSE(w.chkAAFlag->isChecked());  // the window is cleared for the next bill
}

// The three walks that failed: each box left by a click runs its own leave handler, and what is
// typed into the box clicked stays there.
TEST_F(ClickThroughWindows, AdjustTaxBillLooksUpTheBillAndRefiguresTheFaceLeftByAClick)
{
    frmREAdjustTaxBill& w = ShowWindow<frmREAdjustTaxBill>();
    click(w.cboAction);
    QTest::keyClick(w.cboAction, Qt::Key_Down);
    ASSERT_EQ(w.cboAction->currentText(), "Adjust An Existing Tax Bill");
    click(w.txtBillNo);
    type("2");
    tab();
    click(w.txtCounty);
    ASSERT_TRUE(w.txtCounty->hasFocus());
    EXPECT_EQ(w.txtBillNo->text(), "    2");
    EXPECT_EQ(w.txtName->text(), scalar("Select Name from LKMaster where BillNo = '    2'"));
    // County $751.11, library $40.38 and debt $56.54 on file: a county of 800 makes the county
    // total 896.92 once the box is left for the library box.
    EXPECT_EQ(w.txtCTotal->text(), "$848.03");
    w.txtCounty->selectAll();
    type("800");
    click(w.txtLibrary);
    EXPECT_TRUE(w.txtLibrary->hasFocus());
    EXPECT_EQ(w.txtCTotal->text(), "$896.92");
    EXPECT_TRUE(dialogs.shown().empty()) << describe(dialogs.shown()).toStdString();

    // A face that is no amount is refused when a click leaves it, and the focus goes back.
    w.txtLibrary->selectAll();
    type("abc");
    click(w.txtC1Face);
    EXPECT_EQ(dialogs.texts(), QStringList{"Amounts must be numeric"});
    EXPECT_TRUE(w.txtLibrary->hasFocus());
}

TEST_F(ClickThroughWindows, VoidReceiptLooksUpTheReceiptAndChecksTheVoidDateLeftByAClick)
{
    for (bool perCapita : {false, true}) {
        SCOPED_TRACE(perCapita ? "per capita" : "real estate");
        const QString kind = perCapita ? QStringLiteral("PC") : QStringLiteral("LK");
        const QString recnum = scalar(QStringLiteral("Select max(Recnum) from %1Receipt").arg(kind));
        const QString billNo = scalar(QStringLiteral("Select BillNo from %1Receipt where Recnum = '%2'").arg(kind, recnum));
        VoidReceiptWindow& w = perCapita ? static_cast<VoidReceiptWindow&>(ShowWindow<frmPCVoidReceipt>())
                                         : static_cast<VoidReceiptWindow&>(ShowWindow<frmREVoidReceipt>());
        dialogs.clear();
        click(w.txtRecnum);
        type(recnum);
        click(w.txtVDate);
        ASSERT_TRUE(w.txtVDate->hasFocus());
        EXPECT_EQ(w.txtBillNo->text(), billNo);
        ASSERT_TRUE(w.found().has_value());

        w.txtVDate->selectAll();
        type(Today.toString("MM/dd/yyyy"));
        click(w.txtReason);
        type("WRONG BILL");
        EXPECT_EQ(w.txtReason->text(), "WRONG BILL");
        EXPECT_TRUE(w.cmdAccept->isEnabled());
        EXPECT_TRUE(dialogs.shown().empty()) << describe(dialogs.shown()).toStdString();

        // A void date that is no date is refused on the way out, by the mouse as by Tab.
        click(w.txtVDate);
        w.txtVDate->selectAll();
        type("13/45/2014");
        click(w.txtReason);
        ASSERT_EQ(dialogs.texts(), QStringList{"Invalid Date Voided"});
        EXPECT_TRUE(w.txtVDate->hasFocus());
        windows().unload(&w);
    }
}

TEST_F(ClickThroughWindows, ReceivePaymentLooksUpTheBillLeftByAClickAndKeepsWhatIsTypedNext)
{
    for (bool perCapita : {false, true}) {
        SCOPED_TRACE(perCapita ? "per capita" : "real estate");
        QWidget* window = nullptr;
        QLineEdit *bill = nullptr, *second = nullptr, *payor = nullptr, *name = nullptr;
        if (perCapita) {
            auto& w = ShowWindow<frmPCReceivePayment>();
            window = &w;
            bill = w.txtBillNo, second = w.txtCPerCapita, payor = w.txtPayor, name = w.txtName;
        } else {
            auto& w = ShowWindow<frmREReceivePayment>();
            window = &w;
            bill = w.txtBillNo, second = w.txtCounty, payor = w.txtPayor, name = w.txtName;
        }
        dialogs.clear();
        click(bill);
        type("2");
        click(second);  // the look-up then moves the focus where the payment goes on
        EXPECT_EQ(name->text(),
                  scalar(QStringLiteral("Select Name from %1Master where BillNo = '    2'").arg(perCapita ? "PC" : "LK")));
        click(payor);
        type("SMITH JOHN");
        EXPECT_EQ(payor->text(), "SMITH JOHN");
        EXPECT_TRUE(dialogs.shown().empty()) << describe(dialogs.shown()).toStdString();
        windows().unload(window);
    }
}

// A press on the grid runs its mouse-down before the name box is left: the box skips its check
// (no "add this tax?" question) and the grid's row is shown instead.
TEST_F(ClickThroughWindows, GridPressRunsItsMouseDownBeforeTheBoxIsLeft)
{
    frmEditSpecialTaxes& w = ShowWindow<frmEditSpecialTaxes>();
    const QAbstractItemModel* grid = w.dtgSpecTax->model();
    ASSERT_GT(grid->rowCount(), 0);
    int nameColumn = 0;
    while (nameColumn < grid->columnCount() && grid->headerData(nameColumn, Qt::Horizontal).toString() != "Tax Name")
        ++nameColumn;
    const QString firstTax = grid->index(0, nameColumn).data().toString();
    click(w.txtTaxName);
    type("NEWTAX");
    click(w.dtgSpecTax);
    EXPECT_TRUE(dialogs.shown().empty()) << describe(dialogs.shown()).toStdString();
    EXPECT_EQ(w.txtTaxName->text(), firstTax);
}

// A caption made after the box it reaches over goes beneath the box; a caption over another
// caption (a boxed figure and its text) stays above it.
TEST(LowerCaptions, PutsCaptionsBeneathTheControlsAndKeepsTheirOwnOrder)
{
    QWidget window;
    window.resize(300, 100);
    auto* box = new QCheckBox(QStringLiteral("AA"), &window);
    box->setGeometry(100, 10, 40, 20);
    auto* figure = new QLabel(&window);
    figure->setGeometry(0, 10, 130, 20);
    auto* text = new QLabel(QStringLiteral("Map #:"), &window);
    text->setGeometry(20, 10, 90, 20);
    // The registry runs it before and after the load.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        LowerCaptions(&window);
        EXPECT_EQ(window.childAt(120, 20), box);
        EXPECT_EQ(window.childAt(50, 20), text);
        EXPECT_EQ(window.childAt(5, 20), figure);
    }
}
