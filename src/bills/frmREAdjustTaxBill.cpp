/*
 * Runs the real estate window that gives a bill its next version or adds a bill to the duplicate.
 * Choosing an action either proposes a new number or leads to the look-up, which shows the master
 * row, its versions and its address changes before the boxes are opened. Refiguring copies the
 * boxes into a REAdjustBoxes, computes on the copy and writes it back. Accept checks the boxes
 * again, gathers a RERecording and writes it together with the rows it was based on.
 * SuppressEvents silences handlers while code fills boxes, and AcceptPending marks a press on
 * Accept.
 */
#include "bills/frmREAdjustTaxBill.h"

#include "common/MdlPublicFunctions.h"
#include "common/Municipality.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/TypingLimit.h"
#include "platform/Dialogs.h"
#include "platform/FocusEvents.h"
#include "platform/Handlers.h"
#include "platform/KeyPress.h"
#include "platform/ProgramState.h"
#include "platform/ScanOpener.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"
#include "platform/WrappingCheckBox.h"
#include "printing/PrintHelpers.h"
#include "bills/BillAccept.h"
#include "bills/PCAdjustRecording.h"
#include "bills/REAdjustRecord.h"
#include "db/Amounts.h"
#include "db/CodeForms.h"
#include "db/ColumnBlocks.h"
#include "db/Recordset.h"
#include "payments/PaymentInfo.h"
#include "payments/PaymentPrompts.h"
#include "payments/PaymentWindows.h"
#include "queries/HandOverTargets.h"
#include "printing/WindowImage.h"

#include <QLocale>
#include <QFont>

#include <algorithm>
#include <limits>

namespace {

const QString Title = QStringLiteral("Adjust Tax Bill");
const QString AdjustEntry = QStringLiteral("Adjust An Existing Tax Bill");
const QString AddEntry = QStringLiteral("Add A New Tax Bill To The Duplicate");
// Position of AddEntry in cboAction. It depends on the order of the addItems call in
// createControls, where AdjustEntry is 0 and AddEntry is 1; changing that order without this
// number would swap the two actions.
constexpr int AddIndex = 1;

void message(const QString& text)
{
    dialogs().message(Title, text, DialogIcon::None, DialogButtons::Ok);
}

QString trimmedText(const QLineEdit* e)
{
    return e->text().trimmed();
}

// A stored number as plain text, without a mask (45000, 12.5).
QString plainText(double v)
{
    // The shortest form gives just the digits needed to read back the same double, and the 'f'
    // format keeps out exponents, so a large assessment shows as 45000 and not as 4.5e+04.
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

// The whole-number boxes name themselves in the range refusal.
QString outOfRangeText(const QString& noun)
{
    return noun + QStringLiteral(" must lie between -2,147,483,648 and 2,147,483,647");
}

} // namespace

// Builds and wires the controls; the rates, the state list and the land uses come with Form_Load,
// which has to run before the window can be worked with.
frmREAdjustTaxBill::frmREAdjustTaxBill(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmREAdjustTaxBill"));
    setWindowTitle(Title);
    createControls();
}

void frmREAdjustTaxBill::createControls()
{
    // A box with its caption right-aligned against its left edge.
    auto box = [&](QWidget* parent, const QString& caption, int l, int t, int w, int maxLen, int captionWidth = 1300) {
        // The caption ends 60 twips left of the box. For the bill box at 4080 with a caption width
        // of 600 it starts at 3420 and ends at 4020.
        QLineEdit* e = newBox(parent, twips(l, t, w, 285), MaxTyped{maxLen});
        if (!caption.isEmpty())
            newLabel(parent, caption, twips(l - captionWidth - 60, t, captionWidth, 285), RightAligned);
        return e;
    };
    auto combo = [&](QWidget* parent, const QString& caption, int l, int t, int w) {
        QComboBox* c = newCombo(parent, twips(l, t, w, 315));
        if (!caption.isEmpty())
            newLabel(parent, caption, twips(l - 1200, t, 1140, 285), RightAligned);
        return c;
    };
    QFont bold(QStringLiteral("MS Sans Serif"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);

    resize(twips(13000, 9180));

    fraAdjustCTS = new QGroupBox(QStringLiteral("Adjust Tax Amounts For: "), this);
    fraAdjustCTS->setGeometry(twips(600, 240, 2535, 1335));
    // As wide as the frame allows: the metric-compatible faces need a little more room.
    chkCounty = newCheck(fraAdjustCTS, QStringLiteral("County Payment"), twips(240, 360, 2235, 240));
    chkTwp = newCheck(fraAdjustCTS, QStringLiteral("Twp/Boro/City Payment"), twips(240, 600, 2235, 240));
    chkSchool = newCheck(fraAdjustCTS, QStringLiteral("School Payment"), twips(240, 840, 2235, 240));

    newLabel(this, QStringLiteral("Action:"), twips(3300, 255, 720, 285), RightAligned);
    cboAction = newCombo(this, twips(4080, 240, 3855, 315), ComboEntry::Chosen);
    cboAction->addItems({AdjustEntry, AddEntry});
    // No action is chosen at the start. The signals are connected further down, so setting the
    // index here does not bring up the "Action must be selected" message.
    cboAction->setCurrentIndex(-1);
    txtBillNo = box(this, QStringLiteral("Bill #:"), 4080, 960, 615, 5, 600);
    txtAdjNo = box(this, QStringLiteral("Adj #:"), 5400, 960, 375, 2, 600);
    // The number is shown for information and is not typed: the version written takes its number
    // from NextAdjNo, which the look-up works out.
    txtAdjNo->setEnabled(false);

    CmdQuery = newButton(this, QStringLiteral("&Query"), twips(6000, 720, 1095, 375));
    cmdClearScreen = newButton(this, QStringLiteral("Clea&r Screen"), twips(7200, 720, 1095, 375));
    cmdExit = newButton(this, QStringLiteral("E&xit"), twips(8400, 720, 1095, 375));
    cmdPaymentInfo = newButton(this, QStringLiteral("Payment Info"), twips(6000, 1200, 1095, 375));
    cmdPrintScreen = newButton(this, QStringLiteral("&Print Screen"), twips(7200, 1200, 1095, 375));
    cmdAccept = newButton(this, QStringLiteral("&ACCEPT"), twips(8400, 1200, 1095, 375));
    QFont acceptFont(QStringLiteral("MS Sans Serif"));
    acceptFont.setPointSizeF(9.75);
    acceptFont.setBold(true);
    cmdAccept->setFont(acceptFont);
    cmdClearScreen->setToolTip(QStringLiteral("Clear Screen"));
    cmdExit->setToolTip(QStringLiteral("Exit"));
    cmdPaymentInfo->setToolTip(QStringLiteral("Payment Info"));
    cmdAccept->setToolTip(QStringLiteral("Accept Data"));

    fraAddress = new QGroupBox(QStringLiteral("Property Description"), this);
    fraAddress->setGeometry(twips(120, 1800, 9375, 3975));
    fraAddress->setFont(bold);
    QWidget* f = fraAddress;
    txtControl = box(f, QStringLiteral("Control #:"), 1200, 360, 735, 6);
    chkHFFlag = newCheck(f, QStringLiteral("Homestead/Farmstead"), twips(1980, 360, 2235, 285));
    chkAAFlag = newCheck(f, QStringLiteral("AA"), twips(4320, 360, 615, 285));
    for (QCheckBox* c : {chkHFFlag, chkAAFlag})
        c->setLayoutDirection(Qt::RightToLeft);  // the box right of its caption
    txtMap3 = box(f, QStringLiteral("Map #:"), 5880, 360, 855, 8);
    txtMap4 = box(f, QString(), 6840, 360, 735, 6);
    txtMap5 = box(f, QString(), 7680, 360, 1095, 9);
    newLabel(f, QStringLiteral("-"), twips(6735, 360, 105, 285), RightAligned)->setAlignment(Qt::AlignCenter);
    newLabel(f, QStringLiteral("-"), twips(7575, 360, 105, 285), RightAligned)->setAlignment(Qt::AlignCenter);
    txtName = box(f, QStringLiteral("Name:"), 1200, 720, 3255, 50);
    txtDesc1 = box(f, QStringLiteral("Description 1:"), 5880, 720, 3255, 50);
    txtCoOwner = box(f, QStringLiteral("Co Owner:"), 1200, 1080, 3255, 50);
    txtDesc2 = box(f, QStringLiteral("Description 2:"), 5880, 1080, 3255, 50);
    txtAddr1 = box(f, QStringLiteral("Address 1:"), 1200, 1440, 3255, 50);
    txtDesc3 = box(f, QStringLiteral("Description 3:"), 5880, 1440, 3255, 50);
    txtAddr2 = box(f, QStringLiteral("Address 2:"), 1200, 1800, 3255, 50);
    txtDeedBook = box(f, QStringLiteral("Deed Ref:"), 5880, 1800, 855, 6);
    txtDeedPage = box(f, QString(), 6840, 1800, 615, 4);
    newLabel(f, QStringLiteral("/"), twips(6735, 1800, 105, 285), RightAligned)->setAlignment(Qt::AlignCenter);
    txtZipCode = box(f, QStringLiteral("Zipcode:"), 1200, 2160, 735, 5);
    txtZipCode2 = box(f, QString(), 2040, 2160, 615, 4);
    newLabel(f, QStringLiteral("-"), twips(1935, 2160, 105, 285), RightAligned)->setAlignment(Qt::AlignCenter);
    cboState = combo(f, QStringLiteral("State:"), 3840, 2160, 615);
    cboLandUse = combo(f, QStringLiteral("Land Use:"), 5880, 2160, 975);
    txtAcreage = box(f, QStringLiteral("Acreage:"), 7920, 2160, 975, 10, 900);
    newLabel(f, QStringLiteral("City:"), twips(0, 2520, 1140, 285), RightAligned);
    chkReportable = newCheck(f, QStringLiteral("Reportable to Assessment"), twips(4800, 2520, 2400, 285));
    chkUSPS = newCheck(f, QStringLiteral("USPS Address Change"), twips(7200, 2520, 2115, 285));
    txtAssLand = box(f, QStringLiteral("Assessed Land:"), 2520, 3000, 1215, 10, 1300);
    txtAssImpr = box(f, QStringLiteral("Assessed Impr.:"), 5280, 3000, 1215, 10, 1300);
    txtAssTotal = box(f, QStringLiteral("Assessed Total:"), 7920, 3000, 1215, 12, 1300);
    // The total is worked out from land and improvements, so it is not open for typing.
    txtAssTotal->setEnabled(false);
    txtReason = box(f, QStringLiteral("Reason:"), 1200, 3480, 3255, 30);
    chkPrintBill = newCheck(f, QStringLiteral("Print A New Tax Bill"), twips(5280, 3480, 2295, 285));
    // The city list is the window's own control, over its row of the frame.
    cboCity = combo(this, QString(), 120 + 1200, 1800 + 2520, 2895);
    // A version and an added bill take the same widths.
    LimitToColumns({{txtControl, "LKAdjust", "Control"}, {txtMap3, "LKAdjust", "Map3"}, {txtMap4, "LKAdjust", "Map4"},
                    {txtMap5, "LKAdjust", "Map5"}, {txtName, "LKAdjust", "Name"}, {txtCoOwner, "LKAdjust", "CoOwner"},
                    {txtAddr1, "LKAdjust", "Addr1"}, {txtAddr2, "LKAdjust", "Addr2"}, {cboCity, "LKAdjust", "City"},
                    {cboState, "LKAdjust", "State"}, {txtZipCode, "LKAdjust", "ZipCode"},
                    {txtZipCode2, "LKAdjust", "ZipCode2"}, {txtDesc1, "LKAdjust", "Desc1"},
                    {txtDesc2, "LKAdjust", "Desc2"}, {txtDesc3, "LKAdjust", "Desc3"},
                    {txtDeedBook, "LKAdjust", "DeedBook"}, {txtDeedPage, "LKAdjust", "DeedPage"},
                    {cboLandUse, "LKAdjust", "LandUse"}, {txtAcreage, "LKAdjust", "Acreage"},
                    {txtReason, "LKAdjust", "Reason"}});
    capitalsTyped(txtControl);
    capitalsTyped(cboState);
    const std::pair<QWidget*, const char*> propertyTips[] = {
        {txtControl, "Enter Control #"}, {txtMap3, "Enter Map #3"}, {txtMap4, "Enter Map #4"},
        {txtMap5, "Enter Map #5"}, {txtName, "Enter Name"}, {txtDesc1, "Enter Description Line 1"},
        {txtCoOwner, "Enter Name"}, {txtAddr1, "Enter Address Line 1"}, {txtAddr2, "Enter Address Line 2"},
        {txtDeedBook, "Enter Deed Book"}, {txtDeedPage, "Enter Deed Page"}, {txtZipCode, "Enter Zip Code"},
        {txtZipCode2, "Enter Zip Code Extension"}, {cboState, "Enter State"}, {cboLandUse, "Enter Land Use Code"},
        {txtAcreage, "Enter Acreage"}, {txtAssLand, "Enter Assessed Value of Land"},
        {txtAssImpr, "Enter Assessed Value of Improvements"}};
    for (const auto& [control, tip] : propertyTips)
        control->setToolTip(QString::fromLatin1(tip));

    // Collects the boxes made by the amount helper, so that the font pass further down can leave
    // them bold while it resets the other children of the frames.
    QList<QWidget*> amountBoxes;
    auto amount = [&](QWidget* parent, const QString& caption, int l, int t, QLabel** lbl = nullptr) {
        auto* e = new QLineEdit(parent);
        amountBoxes << e;
        e->setGeometry(twips(l, t, 1575, 285));
        e->setAlignment(Qt::AlignRight);
        e->setFont(bold);
        // The caption shrinks where the box stands close to the frame's left edge. At 960 it is
        // 900 wide and starts at 0; at 1320 the limit of 1200 applies and it starts at 60.
        const int captionWidth = std::min(1200, l - 60);
        QLabel* lb = newLabel(parent, caption, twips(l - captionWidth - 60, t, captionWidth, 285), RightAligned);
        if (lbl)
            *lbl = lb;
        return e;
    };

    Frame1 = new QGroupBox(this);
    Frame1->setGeometry(twips(9600, 720, 2775, 3015));
    chkCalcSchoolHomestead =
        new WrappingCheckBox(QStringLiteral("Calculate School Discount and Penalty Amounts Based On The Following "
                                            "Dollar Amount (Use when adjusting Homesteads)"),
                             Frame1);
    // Wider than 2175 twips, to the frame's edge: the metric-compatible faces need a sixth line there.
    chkCalcSchoolHomestead->setGeometry(twips(240, 240, 2475, 1095));
    txtHFace = amount(Frame1, QStringLiteral("Face:"), 960, 1440);
    txtHDiscount = amount(Frame1, QStringLiteral("Discount:"), 960, 2040);
    txtHPenalty = amount(Frame1, QStringLiteral("Penalty:"), 960, 2400);

    fraExclusion = new QGroupBox(QStringLiteral("Exclusion"), this);
    fraExclusion->setGeometry(twips(9600, 3840, 2775, 1935));
    txtHSExclusion = box(fraExclusion, QStringLiteral("HS Exclusion:"), 1320, 480, 1215, 10, 1200);
    txtFSExclusion = box(fraExclusion, QStringLiteral("FS Exclusion:"), 1320, 840, 1215, 10, 1200);
    txtExcFace = box(fraExclusion, QStringLiteral("Exc. Amount:"), 1320, 1320, 1215, 10, 1200);

    fraAmounts = new QGroupBox(this);
    fraAmounts->setGeometry(twips(120, 5880, 12495, 2805));
    fraAmounts->setFont(bold);
    QWidget* a = fraAmounts;
    txtCounty = amount(a, QStringLiteral("County:"), 1320, 360, &lblCounty);
    txtLibrary = amount(a, QStringLiteral("Library:"), 1320, 720, &lblLibrary);
    txtC1Face = amount(a, QStringLiteral("County Debt:"), 1320, 1080, &lblC1Face);
    txtCTotal = amount(a, QStringLiteral("Tot County:"), 1320, 1920, &lblCTotal);
    txtTwp = amount(a, QStringLiteral("Twp/Boro:"), 4320, 360, &lblTwp);
    // The special boxes are counted from 1 to 3, like their captions, while the names and mills in
    // the rates are counted from 0; showRates therefore reads element n - 1 for box n. The rows
    // fall at 720, 1080 and 1440.
    for (int i = 1; i <= 3; ++i)
        txtSpecFace[i] = amount(a, QStringLiteral("Special %1:").arg(i), 4320, 360 + 360 * i, &lblSpecFace[i]);
    txtTTotal = amount(a, QStringLiteral("Tot Twp:"), 4320, 1920, &lblTTotal);
    txtTotal = amount(a, QStringLiteral("Grand Total:"), 4320, 2400);
    txtSchool = amount(a, QStringLiteral("School:"), 7320, 360, &lblSchool);
    txtSch1Face = amount(a, QStringLiteral("School Debt:"), 7320, 720, &lblSch1Face);
    txtSTotal = amount(a, QStringLiteral("Tot School:"), 7320, 1920, &lblSTotal);
    for (QLineEdit* t : {txtCTotal, txtTTotal, txtSTotal, txtTotal}) {
        t->setReadOnly(true);
        t->setEnabled(false);
    }
    // These start hidden, and showRates brings out those for which the installation has a rate or
    // a named special tax.
    for (QWidget* w : std::initializer_list<QWidget*>{lblLibrary, txtLibrary, lblC1Face, txtC1Face, lblSpecFace[1],
                                                      txtSpecFace[1], lblSpecFace[2], txtSpecFace[2], lblSpecFace[3],
                                                      txtSpecFace[3], lblSch1Face, txtSch1Face})
        w->hide();
    chkInstallments = newCheck(a, QStringLiteral("Installment payments not applicable"), twips(9240, 240, 3240, 285));
    fraInstallments = new QGroupBox(QStringLiteral("Installment Payments"), a);
    fraInstallments->setGeometry(twips(9240, 600, 3015, 1575));
    txtPayment1 = amount(fraInstallments, QStringLiteral("Payment #1:"), 1200, 360);
    txtPayment2 = amount(fraInstallments, QStringLiteral("Payment #2:"), 1200, 720);
    txtPayment3 = amount(fraInstallments, QStringLiteral("Payment #3:"), 1200, 1080);
    cmdCalculate = new QPushButton(QStringLiteral("&Calculate Payment Amounts"), a);
    cmdCalculate->setGeometry(twips(9480, 2280, 2415, 375));
    cmdCalculate->setAutoDefault(false);
    // The homestead discount and penalty are results of the refigure, passed through setBoxes, and
    // no action in this window opens them for typing.
    for (QLineEdit* e : {txtHDiscount, txtHPenalty})
        e->setEnabled(false);
    WritesNumber({txtHFace, txtCounty, txtLibrary, txtC1Face, txtTwp, txtSpecFace[1], txtSpecFace[2], txtSpecFace[3],
                  txtSchool, txtSch1Face, txtPayment1, txtPayment2, txtPayment3});
    // The two frames' captions are bold; what they hold is not, but for the amount boxes.
    QFont normal = font();
    normal.setBold(false);
    for (QGroupBox* frame : {fraAddress, fraAmounts}) {
        // The search goes down through all levels, so the captions inside fraInstallments are
        // reset as well. The city list is a child of the window and is not reached.
        for (QWidget* child : frame->findChildren<QWidget*>()) {
            if (!amountBoxes.contains(child))
                child->setFont(normal);
        }
    }

    // Typing: capitals in the bill box, and a scanner's "*" in the empty box or the action list
    // opens the scan window instead of landing anywhere.
    capitalsTyped(txtBillNo);
    ScanOpener::watch(txtBillNo);
    ScanOpener::watch(cboAction, [this] { return txtBillNo->text().trimmed().isEmpty(); });

    // The press on a button is registered before the box being left runs its leave handler.
    onMouseDown(cmdAccept, [this] { cmdAccept_MouseDown(); });
    // cmdCalculate is not in this list, so a press on it lets the box being left run its full
    // leave handler, and the payments are then split from amounts already refigured.
    for (QPushButton* b : {cmdClearScreen, cmdExit, cmdPaymentInfo, cmdPrintScreen, CmdQuery})
        onMouseDown(b, [this] { cmdButton_MouseDown(); });

    // The signal also fires when code changes the index. Places that reset the list to -1
    // therefore raise SuppressEvents first.
    connect(cboAction, &QComboBox::currentIndexChanged, this, Trapped([this] { cboAction_Click(); }));
    connect(txtBillNo, &QLineEdit::textChanged, this, Trapped(this, &frmREAdjustTaxBill::txtBillNo_Change));
    connect(txtZipCode, &QLineEdit::textChanged, this, Trapped(this, &frmREAdjustTaxBill::txtZipCode_Change));
    connect(txtPayment1, &QLineEdit::textChanged, this, Trapped(this, &frmREAdjustTaxBill::txtPayment1_Change));
    connect(txtPayment2, &QLineEdit::textChanged, this, Trapped(this, &frmREAdjustTaxBill::txtPayment2_Change));
    connect(txtPayment3, &QLineEdit::textChanged, this, Trapped(this, &frmREAdjustTaxBill::txtPayment3_Change));
    // The toggled signal fires for changes made by code as well as by the user, but not when the
    // tick already has the value set. Code that needs the boxes opened in either case has to
    // enable them itself, as openForAdjusting does.
    connect(chkCounty, &QCheckBox::toggled, this, Trapped(this, &frmREAdjustTaxBill::chkCounty_Click));
    connect(chkTwp, &QCheckBox::toggled, this, Trapped(this, &frmREAdjustTaxBill::chkTwp_Click));
    connect(chkSchool, &QCheckBox::toggled, this, Trapped(this, &frmREAdjustTaxBill::chkSchool_Click));
    connect(chkHFFlag, &QCheckBox::toggled, this, Trapped(this, &frmREAdjustTaxBill::chkHFFlag_Click));
    connect(chkInstallments, &QCheckBox::toggled, this, Trapped(this, &frmREAdjustTaxBill::chkInstallments_Click));
    connect(cmdAccept, &QPushButton::clicked, this, Trapped(this, &frmREAdjustTaxBill::cmdAccept_Click));
    connect(cmdClearScreen, &QPushButton::clicked, this, Trapped(this, &frmREAdjustTaxBill::cmdClearScreen_Click));
    connect(cmdExit, &QPushButton::clicked, this, Trapped(this, &frmREAdjustTaxBill::cmdExit_Click));
    connect(cmdPaymentInfo, &QPushButton::clicked, this, Trapped(this, &frmREAdjustTaxBill::cmdPaymentInfo_Click));
    connect(cmdPrintScreen, &QPushButton::clicked, this, Trapped(this, &frmREAdjustTaxBill::cmdPrintScreen_Click));
    connect(CmdQuery, &QPushButton::clicked, this, Trapped(this, &frmREAdjustTaxBill::cmdQuery_Click));
    connect(cmdCalculate, &QPushButton::clicked, this, Trapped(this, &frmREAdjustTaxBill::cmdCalculate_Click));

    onLostFocus(txtBillNo, [this] { txtBillNo_LostFocus(); });
    onLostFocus(txtAssLand, [this] { txtAssLand_LostFocus(); });
    onLostFocus(txtAssImpr, [this] { txtAssImpr_LostFocus(); });
    onLostFocus(txtHSExclusion, [this] { txtHSExclusion_LostFocus(); });
    onLostFocus(txtFSExclusion, [this] { txtFSExclusion_LostFocus(); });
    onLostFocus(txtHFace, [this] { txtHFace_LostFocus(); });
    onLostFocus(txtZipCode, [this] { txtZipCode_LostFocus(); });
    onLostFocus(txtCounty, [this] { txtCounty_LostFocus(); });
    onLostFocus(txtLibrary, [this] { txtLibrary_LostFocus(); });
    onLostFocus(txtC1Face, [this] { txtC1Face_LostFocus(); });
    onLostFocus(txtTwp, [this] { txtTwp_LostFocus(); });
    // The index is captured by value, so each of the three boxes keeps its own number after the
    // loop has moved on.
    for (int i = 1; i <= 3; ++i)
        onLostFocus(txtSpecFace[i], [this, i] { txtSpecFace_LostFocus(i); });
    onLostFocus(txtSchool, [this] { txtSchool_LostFocus(); });
    onLostFocus(txtSch1Face, [this] { txtSch1Face_LostFocus(); });

    QWidget* order[] = {chkCounty, chkTwp, chkSchool, cboAction, txtBillNo, txtAdjNo, txtControl, txtName, txtCoOwner,
                        txtAddr1, txtAddr2, cboCity, cboState, txtZipCode, txtZipCode2, txtMap3, txtMap4, txtMap5,
                        txtDesc1, txtDesc2, txtDesc3, txtDeedBook, txtDeedPage, cboLandUse, txtAcreage, chkReportable,
                        chkUSPS, txtAssLand, txtAssImpr, txtAssTotal, txtReason, chkPrintBill, chkCalcSchoolHomestead,
                        txtHFace, txtHDiscount, txtHPenalty, txtHSExclusion, txtFSExclusion, txtExcFace, txtCounty,
                        txtLibrary, txtC1Face, txtCTotal, txtTwp, txtSpecFace[1], txtSpecFace[2], txtSpecFace[3],
                        txtTTotal, txtSchool, txtSch1Face, txtSTotal, txtTotal, cmdAccept, cmdClearScreen,
                        cmdPrintScreen, CmdQuery, cmdExit, cmdPaymentInfo, txtPayment1, txtPayment3, txtPayment2,
                        chkHFFlag, cmdCalculate, chkAAFlag, chkInstallments};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

// ---- loading

void frmREAdjustTaxBill::Form_Load()
{
    // The order matters: showRates ticks the bodies, and a changed tick opens its amount boxes
    // through the toggled handlers, so setIdle comes afterwards to lock them again. The two guards
    // are lowered at the end, when the window is ready for the user.
    centreOnMainWindow(this, 390);
    m_inst = readInstallation(Connection());
    showRates();

    addStates(cboState);
    for (const QString& landUse : readLandUses(Connection()))
        cboLandUse->addItem(landUse);
    cboState->setCurrentIndex(-1);
    cboLandUse->setCurrentIndex(-1);

    setIdle();
    fraExclusion->hide();
    cboAction->setEnabled(true);
    CmdQuery->setEnabled(true);
    SuppressEvents = false;
    AcceptPending = false;
    cboAction->setFocus();
}

// The rates the amounts are figured from, and the boxes and ticks of the bodies they levy.
void frmREAdjustTaxBill::showRates()
{
    QVector<QPair<QString, double>> specials;
    for (const SpecialTax& s : m_inst.specialTaxes)
        specials.append({s.name, s.mills});
    // m_rates is derived from m_inst, so whoever reads the installation again has to call
    // showRates too; otherwise the refigures would go on with the old rates.
    m_rates = adjustRates(m_inst.countyRates, m_inst.districtRates, specials);
    const REAdjustRates& r = m_rates;

    const bool countySpecial = r.CountySpecialMills != 0;
    lblC1Face->setText(m_inst.countyRates.text("S1TaxName").trimmed() + QLatin1Char(':'));
    lblC1Face->setVisible(countySpecial);
    txtC1Face->setVisible(countySpecial);
    lblCounty->setVisible(r.CountyMills != 0);
    txtCounty->setVisible(r.CountyMills != 0);
    lblLibrary->setVisible(r.LibraryMills != 0);
    txtLibrary->setVisible(r.LibraryMills != 0);
    // The county body counts as levied when one of its three rates is not zero. m_bodiesShown is
    // also what settledBodies is later given to judge whether a bill is paid.
    m_bodiesShown.county = r.CountyMills != 0 || countySpecial || r.LibraryMills != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{lblCTotal, txtCTotal, chkCounty})
        w->setVisible(m_bodiesShown.county);
    // A change of this tick runs chkCounty_Click, which opens the county boxes. That is why
    // Form_Load locks the window after this method and not before it.
    chkCounty->setChecked(m_bodiesShown.county);

    lblTwp->setText(municipalityWord(m_inst.twpBoro.text("BTFlag")) + QLatin1Char(':'));
    const double tmr = r.rate("TMR");
    lblTwp->setVisible(tmr != 0);
    txtTwp->setVisible(tmr != 0);
    bool anySpecialMill = false;
    // A box follows the name of its special tax, while the body follows the mills. A special tax
    // with a name and a rate of 0 shows its box but does not by itself make the township body
    // levied.
    for (int n = 1; n <= 3; ++n) {
        const QString& name = r.SpecialTaxName[n - 1];
        lblSpecFace[n]->setText(name + QLatin1Char(':'));
        lblSpecFace[n]->setVisible(!name.isEmpty());
        txtSpecFace[n]->setVisible(!name.isEmpty());
        anySpecialMill = anySpecialMill || r.SpecialTaxMill[n - 1] != 0;
    }
    m_bodiesShown.twp = tmr != 0 || anySpecialMill;
    for (QWidget* w : std::initializer_list<QWidget*>{lblTTotal, txtTTotal, chkTwp})
        w->setVisible(m_bodiesShown.twp);
    chkTwp->setChecked(m_bodiesShown.twp);

    const double smr = r.rate("SMR");
    lblSchool->setVisible(smr != 0);
    txtSchool->setVisible(smr != 0);
    const QString schoolSpecial = r.rateRow.text("S1TaxName").trimmed();
    lblSch1Face->setText(schoolSpecial + QLatin1Char(':'));
    lblSch1Face->setVisible(!schoolSpecial.isEmpty());
    txtSch1Face->setVisible(!schoolSpecial.isEmpty());
    // For the school the name of the special tax is enough to bring out the body, even when the
    // regular school rate is 0.
    m_bodiesShown.school = !schoolSpecial.isEmpty() || smr != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{lblSTotal, txtSTotal, chkSchool})
        w->setVisible(m_bodiesShown.school);
    chkSchool->setChecked(m_bodiesShown.school);
}

void frmREAdjustTaxBill::readRatesAgainIfChanged(const CalledUp& seen)
{
    RunTrapped(Title, [&] {
        // When the rates still are as the refused write saw them, nothing is read and the window
        // keeps what it has. Otherwise the installation and what is derived from it are renewed
        // together.
        if (ratesAsCalledUp(Connection(), seen))
            return;
        m_inst = readInstallation(Connection());
        showRates();
    });
}

// Everything the collector enters is locked until an action is chosen.
void frmREAdjustTaxBill::setIdle()
{
    // The action list and the Query button are not in this list, so callers set those two
    // themselves. Clear Screen, Exit and Print Screen are not locked either and stay usable with
    // no bill on show.
    for (QWidget* w : std::initializer_list<QWidget*>{
             chkCounty, chkTwp, chkSchool, txtBillNo, txtControl, chkHFFlag, txtName, txtCoOwner, txtAddr1, txtAddr2,
             cboCity, cboState, txtZipCode, txtZipCode2, txtMap3, txtMap4, txtMap5, txtDesc1, txtDesc2, txtDesc3,
             txtDeedBook, txtDeedPage, cboLandUse, txtAcreage, txtAssLand, txtAssImpr, txtHFace, txtHSExclusion,
             txtFSExclusion, txtExcFace, txtReason, chkReportable, chkUSPS, chkPrintBill, txtCounty, txtLibrary,
             txtC1Face, txtTwp, txtSpecFace[1], txtSpecFace[2], txtSpecFace[3], txtSchool, txtSch1Face, txtPayment1,
             txtPayment2, txtPayment3, cmdCalculate, cmdAccept, cmdPaymentInfo})
        w->setEnabled(false);
}

// ---- actions

void frmREAdjustTaxBill::cboAction_Click()
{
    // A change of the index made by code, or while CalledFromREQuery is set, starts no action.
    if (CalledFromREQuery || SuppressEvents)
        return;
    const int index = cboAction->currentIndex();
    if (index < 0) {
        dialogs().message(QStringLiteral("Select Action"), QStringLiteral("Action must be selected"),
                          DialogIcon::Exclamation, DialogButtons::Ok);
        cboAction->setFocus();
        return;
    }
    if (index == AddIndex) {
        // The counter is read afresh for each added bill. The row read here gives the number
        // proposed below and is handed to recordAddedBill at Accept, so the bill is recorded
        // against the counter the user saw.
        m_counter = readAddedBillCounter(Connection(), TaxKind::RealEstate);
        if (m_counter.usedUp()) {
            // Past A9999 no five-character number is left: nothing is proposed.
            dialogs().message(Title, QLatin1String(AddedBillsUsedUpText), DialogIcon::Exclamation, DialogButtons::Ok);
            // Without the guard, setting the index to -1 would run this handler again and add the
            // "Action must be selected" message to the one just shown.
            SuppressEvents = true;
            cboAction->setCurrentIndex(-1);
            SuppressEvents = false;
            cboAction->setFocus();
            return;
        }
        // The guard is needed before the number is written: a text of five characters makes
        // txtBillNo_Change call the look-up, which would search for the new number and report it
        // as not on file.
        SuppressEvents = true;
        txtBillNo->setText(m_counter.billNo());
        for (QLineEdit* e : {txtAssLand, txtAssImpr, txtAssTotal, txtHFace, txtHDiscount, txtHPenalty, txtHSExclusion,
                             txtFSExclusion, txtExcFace, txtCounty, txtLibrary, txtC1Face, txtTwp, txtSpecFace[1],
                             txtSpecFace[2], txtSpecFace[3], txtSchool, txtSch1Face, txtCTotal, txtTTotal, txtSTotal,
                             txtTotal, txtPayment1, txtPayment2, txtPayment3})
            e->setText(QStringLiteral("0"));
        // A new bill carries no held amounts of the bill shown before.
        heldAmounts = HeldAmounts{};
        // Emptying the bill and the row on show keeps the values of a bill looked up earlier from
        // reaching the new one.
        m_bill = CurrentBill{};
        m_shown = BillRecord{};
        m_adjustingVersion = false;
        SuppressEvents = false;
        // With the action and the number locked, an added bill can be left by recording it, by
        // Clear Screen or by closing the window, but not by switching the action halfway.
        cboAction->setEnabled(false);
        txtBillNo->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{
                 txtControl, chkHFFlag, txtName, txtCoOwner, txtAddr1, txtAddr2, cboCity, cboState, txtZipCode,
                 txtZipCode2, txtMap3, txtMap4, txtMap5, txtDesc1, txtDesc2, txtDesc3, txtDeedBook, txtDeedPage,
                 cboLandUse, txtAcreage, txtAssLand, txtAssImpr, txtReason, chkReportable, chkUSPS, cmdCalculate,
                 cmdAccept})
            w->setEnabled(true);
        chkPrintBill->setEnabled(true);
        cmdPaymentInfo->setEnabled(false);
        CmdQuery->setEnabled(false);
        // isHidden tells whether showRates hid the tick itself, so a body that is not levied stays
        // locked. The amount boxes below then follow the ticks as they stand.
        for (QCheckBox* c : {chkCounty, chkTwp, chkSchool})
            c->setEnabled(!c->isHidden());
        for (QWidget* w : std::initializer_list<QWidget*>{txtCounty, txtLibrary, txtC1Face})
            w->setEnabled(chkCounty->isChecked());
        for (QWidget* w : std::initializer_list<QWidget*>{txtTwp, txtSpecFace[1], txtSpecFace[2], txtSpecFace[3]})
            w->setEnabled(chkTwp->isChecked());
        for (QWidget* w : std::initializer_list<QWidget*>{txtSchool, txtSch1Face, txtHFace, txtExcFace, txtHSExclusion,
                                                          txtFSExclusion})
            w->setEnabled(chkSchool->isChecked());
        txtControl->setFocus();
        return;
    }
    cboAction->setEnabled(false);
    txtBillNo->setEnabled(true);
    txtBillNo->setFocus();
    // A number already in the box, such as one handed over by another window, is looked up at
    // once. Otherwise the look-up waits for the fifth character or for the box to be left.
    if (!trimmedText(txtBillNo).isEmpty())
        txtBillNo_LostFocus();
}

void frmREAdjustTaxBill::cmdClearScreen_Click()
{
    // Clearing boxes fires the same change and leave handlers as typing does, so the guard stays
    // up until the window is locked and the action list is back at no choice.
    SuppressEvents = true;
    txtBillNo->clear();
    txtAdjNo->clear();
    for (QCheckBox* c : {chkCounty, chkTwp, chkSchool})
        c->setEnabled(false);
    txtControl->clear();
    chkHFFlag->setChecked(false);
    // The homestead box's refigure clears the guard when it ends; the clearing goes on guarded.
    SuppressEvents = true;
    chkAAFlag->setChecked(false);
    for (QLineEdit* e : {txtName, txtCoOwner, txtAddr1, txtAddr2, txtZipCode, txtZipCode2, txtMap3, txtMap4, txtMap5,
                         txtDesc1, txtDesc2, txtDesc3, txtDeedBook, txtDeedPage})
        e->clear();
    for (QComboBox* c : {cboCity, cboState, cboLandUse})
        c->setEditText(QString());
    LandUseDesc.clear();
    for (QLineEdit* e : {txtAcreage, txtAssLand, txtAssImpr, txtAssTotal, txtHFace, txtHDiscount, txtHPenalty,
                         txtHSExclusion, txtFSExclusion, txtExcFace, txtReason})
        e->clear();
    for (QCheckBox* c : {chkReportable, chkUSPS, chkPrintBill})
        c->setChecked(false);
    for (QLineEdit* e : {txtCounty, txtLibrary, txtC1Face, txtTwp, txtSpecFace[1], txtSpecFace[2], txtSpecFace[3],
                         txtSchool, txtSch1Face, txtCTotal, txtTTotal, txtSTotal, txtTotal, txtPayment1, txtPayment2,
                         txtPayment3})
        e->clear();
    cboAction->setEnabled(true);
    // Disabling the box that has the focus makes Qt move the focus away, so this too has to happen
    // while the guard is up.
    setIdle();
    CmdQuery->setEnabled(true);
    cboAction->setCurrentIndex(-1);
    // When Accept is under way the guard stays raised for the caller, which lowers it through
    // endAccept after its remaining steps.
    if (!AcceptPending)
        SuppressEvents = false;
    if (!CalledFromREQuery)
        cboAction->setFocus();
}

void frmREAdjustTaxBill::cmdExit_Click()
{
    close();
}

void frmREAdjustTaxBill::cmdPaymentInfo_Click()
{
    // Showing the payment window takes the focus from the box in use. The guard keeps that box's
    // leave handler from checking or refiguring, and it stays up until the focus has been put on
    // the reason.
    SuppressEvents = true;
    PaymentInfoText = GetREPaymentInfo(m_bill.master, m_inst.twpBoro);
    ShowPaymentInformation(PaymentInfoText);
    txtReason->setFocus();
    SuppressEvents = false;
}

// Both clear the guard their button's press set, so the window's handlers keep working.
void frmREAdjustTaxBill::cmdPrintScreen_Click()
{
    SuppressEvents = true;
    PrintWindowImage(this);
    SuppressEvents = false;
}

void frmREAdjustTaxBill::cmdQuery_Click()
{
    SuppressEvents = true;
    windows().showByName(QStringLiteral("frmREQueryLK"));
    SuppressEvents = false;
}

// Runs on the press, before the box in use loses the focus. SuppressEvents quiets most leave
// handlers, AcceptPending still lets wholeNumberLostFocus do its check, and m_boxRefusedAccept
// starts at false so that a refusal belongs to this press.
void frmREAdjustTaxBill::cmdAccept_MouseDown()
{
    SuppressEvents = true;
    AcceptPending = true;
    m_boxRefusedAccept = false;
}

// ---- the bill look-up

void frmREAdjustTaxBill::txtBillNo_Change()
{
    if (txtBillNo->text().trimmed() == QLatin1String("*"))
        txtBillNo->clear();
    // The fifth character completes a bill number, so the look-up starts without waiting for the
    // box to be left. A shorter number is looked up on leaving, after FormatBillNo.
    if (txtBillNo->text().size() == 5)
        txtBillNo_LostFocus();
}

void frmREAdjustTaxBill::txtBillNo_LostFocus()
{
    // An empty box is no error: the user may leave it to reach Clear Screen or Exit.
    if (SuppressEvents || trimmedText(txtBillNo).isEmpty())
        return;
    // Writing the formatted number back can give a text of five characters, which comes in again
    // through txtBillNo_Change. The guard stops a second look-up from starting inside this one.
    SuppressEvents = true;
    txtBillNo->setText(FormatBillNo(txtBillNo->text()));
    SuppressEvents = false;
    // A bill without versions gets 1 as its first adjustment number. The loop over the versions
    // below raises it.
    NextAdjNo = 1;

    m_bill = readCurrentBill(Connection(), TaxKind::RealEstate, txtBillNo->text());
    if (m_bill.status == BillLookup::NotOnFile) {
        dialogs().message(Title, QStringLiteral("Bill Number Not On File"), DialogIcon::Exclamation, DialogButtons::Ok);
        cmdClearScreen_Click();
        return;
    }
    // A bill can be on file and still be refused. The text returned says why, and the window is
    // emptied so that none of the bill's data stays open to changes.
    if (const std::optional<QString> beyond = adjustmentLookUpRefusal(Connection(), TaxKind::RealEstate, m_bill)) {
        dialogs().message(Title, *beyond, DialogIcon::Exclamation, DialogButtons::Ok);
        cmdClearScreen_Click();
        return;
    }
    const BillRecord& master = m_bill.master;
    const bool adjusted = hasVersions(master);
    const bool addressChanged = hasAddressChange(master);

    m_shown = master;
    m_adjustingVersion = false;
    ShowREAdjustBillFields();
    // When the bill has both versions and address changes, the message speaks of the adjustment. A
    // bill with neither goes on without a stop.
    if (adjusted || addressChanged)
        message(adjusted ? QStringLiteral("Original Bill Before Adjustment")
                         : QStringLiteral("Original Bill Before Address Change"));

    auto integrityStop = [&] {
        dialogs().message(QLatin1String(IntegrityErrorTitle), m_bill.integrityText(), DialogIcon::Critical,
                          DialogButtons::Ok);
        close();
    };
    if (adjusted) {
        // The original bill has been shown by now, but an incomplete chain of versions cannot give
        // the bill in force, so the window closes instead of opening for adjusting. The address
        // changes are treated likewise.
        if (m_bill.status == BillLookup::IncompleteAdjustment)
            return integrityStop();
        // After the loop the last version read is the one on show and the base of the new one.
        // With versions 1 and 2 read in that order, m_shown ends as version 2 and NextAdjNo as 3.
        for (const BillRecord& version : m_bill.versions) {
            m_shown = version;
            m_adjustingVersion = true;
            ShowREAdjustBillFields();
            NextAdjNo = int(version.number("AdjNo")) + 1;
            message(QStringLiteral("Adjustment Encountered"));
        }
    }
    if (addressChanged) {
        if (m_bill.status == BillLookup::IncompleteAddressChange)
            return integrityStop();
        // Address changes go on top of the last version shown, so the last one read decides the
        // owner fields while the amounts stay those of m_shown.
        for (const BillRecord& change : m_bill.addresses) {
            ShowREAdjustAddressChange(change);
            message(QStringLiteral("Address Change Encountered"));
        }
    }

    PaymentInfoText = GetREPaymentInfo(master, m_inst.twpBoro);
    if (!PaymentInfoText.trimmed().isEmpty())
        dialogs().message(QLatin1String(PaymentInformationTitle), PaymentInfoText, DialogIcon::None, DialogButtons::Ok);

    // The bill is turned away when its levied bodies are all settled. If one is still open it goes
    // on, and openForAdjusting locks those that are settled.
    if (settledBodies(master, m_bodiesShown).all()) {
        dialogs().message(QStringLiteral("Adjust A Tax Bill"),
                          QStringLiteral("This account has already been paid in full. You cannot do an adjustment on "
                                         "this account."),
                          DialogIcon::Exclamation, DialogButtons::Ok);
        cmdClearScreen_Click();
        return;
    }
    openForAdjusting();
}

// Opens the boxes once the look-up has found a bill that can be adjusted. The control number and
// the owner fields stay locked here, unlike for an added bill; what opens is the assessment, the
// reason, the homestead tick and the bodies still unpaid.
void frmREAdjustTaxBill::openForAdjusting()
{
    SuppressEvents = true;
    cboAction->setEnabled(false);
    txtBillNo->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{txtAssLand, txtAssImpr, txtReason, chkHFFlag})
        w->setEnabled(true);
    chkPrintBill->setEnabled(true);
    const SettledBodies settled = settledBodies(m_bill.master, m_bodiesShown);
    const std::pair<QCheckBox*, bool> bodies[] = {{chkCounty, settled.county}, {chkTwp, settled.twp},
                                                  {chkSchool, settled.school}};
    for (const auto& [box, isSettled] : bodies) {
        // A body that is not levied is passed over. A settled one loses its tick, whose handler
        // locks its amounts, and the tick itself is locked so that it cannot be set again.
        if (box->isHidden())
            continue;
        if (isSettled)
            box->setChecked(false);
        box->setEnabled(!isSettled);
    }
    // The tick may have been on since the rates were shown. Then no toggled signal fires and the
    // boxes are still locked from setIdle, so they are enabled here directly.
    if (chkCounty->isChecked()) {
        for (QWidget* w : std::initializer_list<QWidget*>{txtCounty, txtLibrary, txtC1Face})
            w->setEnabled(true);
    }
    if (chkTwp->isChecked()) {
        for (QWidget* w : std::initializer_list<QWidget*>{txtTwp, txtSpecFace[1], txtSpecFace[2], txtSpecFace[3]})
            w->setEnabled(true);
    }
    if (chkSchool->isChecked()) {
        for (QWidget* w : std::initializer_list<QWidget*>{txtSchool, txtSch1Face, txtHFace, txtHSExclusion,
                                                          txtFSExclusion, txtExcFace})
            w->setEnabled(true);
        QLineEdit* payments[3] = {txtPayment1, txtPayment2, txtPayment3};
        // An installment already marked paid in the master stays locked. With Pay1Flag set, the
        // first payment keeps its amount while the second and third can be changed.
        for (int i = 0; i < 3; ++i) {
            if (!flagSet(m_bill.master.text(QStringLiteral("Pay%1Flag").arg(i + 1))))
                payments[i]->setEnabled(true);
        }
    }
    for (QWidget* w : std::initializer_list<QWidget*>{cmdCalculate, cmdAccept, cmdPaymentInfo})
        w->setEnabled(true);
    CmdQuery->setEnabled(false);
    txtAssLand->setFocus();
    SuppressEvents = false;
}

// Fills the window from m_shown, so the caller sets that row and m_adjustingVersion beforehand.
// The look-up calls it once for the master and once for each version, and the last call leaves the
// bill in force on show.
void frmREAdjustTaxBill::ShowREAdjustBillFields()
{
    SuppressEvents = true;
    const BillRecord& row = m_shown;
    auto trimmed = [&](const char* column) { return row.text(QLatin1String(column)).trimmed(); };
    auto plainNumber = [&](const char* column) { return plainText(row.number(QLatin1String(column))); };
    txtControl->setText(row.text("Control"));
    showOwner(row);
    txtMap3->setText(trimmed("Map3"));
    txtMap4->setText(trimmed("Map4"));
    txtMap5->setText(trimmed("Map5"));
    SetCarriedOver(txtDesc1, trimmed("Desc1"));
    SetCarriedOver(txtDesc2, trimmed("Desc2"));
    SetCarriedOver(txtDesc3, trimmed("Desc3"));
    txtDeedBook->setText(trimmed("DeedBook"));
    txtDeedPage->setText(trimmed("DeedPage"));
    SetCarriedOver(cboLandUse, trimmed("LandUse"));
    LandUseDesc = trimmed("LDesc");
    SetCarriedOver(txtAcreage, trimmed("Acreage"));
    txtAssLand->setText(plainNumber("AssLand"));
    txtAssImpr->setText(plainNumber("AssImpr"));
    // The total is added up from the two columns of the row: land of 20000 and improvements of
    // 25000.5 show as 45000.5.
    txtAssTotal->setText(plainText(row.number("AssLand") + row.number("AssImpr")));
    txtHFace->setText(plainNumber("School"));
    txtHSExclusion->setText(plainNumber("HSExclusion"));
    txtFSExclusion->setText(plainNumber("FSExclusion"));
    txtExcFace->setText(plainNumber("ExcFace"));
    // The original bill has no adjustment number to show, so the box is written for versions
    // alone.
    if (m_adjustingVersion)
        txtAdjNo->setText(plainNumber("AdjNo"));
    // The amounts only a refigure figures come with the row on show, never from another bill.
    heldAmounts.PenPayment = {amountIn(row, "PenPayment1"), amountIn(row, "PenPayment2"),
                              amountIn(row, "PenPayment3")};
    heldAmounts.DExcFace = amountIn(row, "DExcFace");
    heldAmounts.PExcFace = amountIn(row, "PExcFace");
    ShowREAdjustAmounts();
    // The homestead tick is set after the boxes because a change of it runs chkHFFlag_Click, which
    // refigures from whatever the boxes hold. Set earlier, it would work on amounts of the row
    // shown before. That refigure also lowers the guard, which does no harm to the tick below,
    // since it has no handler.
    chkHFFlag->setChecked(ColumnCheck::isCode(row.text("HFFlag"), QLatin1StringView("A")));
    chkAAFlag->setChecked(ColumnCheck::isCode(row.text("AAFlag"), QLatin1StringView("A")));
    SuppressEvents = false;
}

// The owner's name and mailing address of a bill row or an address change, trimmed.
void frmREAdjustTaxBill::showOwner(const BillRecord& row)
{
    auto trimmed = [&](const char* column) { return row.text(QLatin1String(column)).trimmed(); };
    SetCarriedOver(txtName, trimmed("Name"));
    SetCarriedOver(txtCoOwner, trimmed("CoOwner"));
    SetCarriedOver(txtAddr1, trimmed("Addr1"));
    SetCarriedOver(txtAddr2, trimmed("Addr2"));
    SetCarriedOver(cboCity, trimmed("City"));
    SetCarriedOver(cboState, trimmed("State"));
    SetCarriedOver(txtZipCode, trimmed("ZipCode"));
    SetCarriedOver(txtZipCode2, trimmed("ZipCode2"));
}

// Replaces the owner and mailing address and nothing else. The row on show, its amounts and
// NextAdjNo stay as the last version left them.
void frmREAdjustTaxBill::ShowREAdjustAddressChange(const BillRecord& change)
{
    SuppressEvents = true;
    showOwner(change);
    SuppressEvents = false;
}

void frmREAdjustTaxBill::ShowREAdjustAmounts()
{
    const BillRecord& row = m_shown;
    // Starting from the present boxes carries the assessment and homestead texts through
    // unchanged, so setBoxes rewrites just the amounts and totals.
    REAdjustBoxes b = boxes();
    for (int i = 0; i < REComponentCount; ++i)
        b.face[i] = moneyText(amountIn(row, ColumnBlocks::REItems[i]));
    for (int i = 0; i < 3; ++i)
        b.Payment[i] = moneyText(amountIn(row, QStringLiteral("Payment%1").arg(i + 1)));
    // The totals are added from the texts just made, so they agree with what the boxes show. With
    // 100.00 county, 20.00 library and 5.00 debt, the county total is 125.00.
    auto shown = [&](int item) { return boxMoney(b.face[item]); };
    const Money c = shown(CountyItem) + shown(LibraryItem) + shown(C1FaceItem);
    const Money t = shown(TwpItem) + shown(S1FaceItem) + shown(S2FaceItem) + shown(S3FaceItem);
    const Money s = shown(SchoolItem) + shown(Sch1FaceItem);
    b.CTotal = moneyText(c);
    b.TTotal = moneyText(t);
    b.STotal = moneyText(s);
    b.Total = moneyText(c + t + s);
    setBoxes(b);
}

// ---- the boxes as the computation sees them

REAdjustBoxes frmREAdjustTaxBill::boxes() const
{
    REAdjustBoxes b;
    b.AssLand = txtAssLand->text();
    b.AssImpr = txtAssImpr->text();
    b.AssTotal = txtAssTotal->text();
    b.HFace = txtHFace->text();
    b.HDiscount = txtHDiscount->text();
    b.HPenalty = txtHPenalty->text();
    b.HSExclusion = txtHSExclusion->text();
    b.FSExclusion = txtFSExclusion->text();
    b.ExcFace = txtExcFace->text();
    // The order of this array is the order of the component numbers such as CountyItem and of
    // ColumnBlocks::REItems. setBoxes holds the same list, and the two must be changed together or
    // amounts would come back in another box.
    const QLineEdit* faces[REComponentCount] = {txtCounty,      txtLibrary,     txtC1Face, txtTwp,     txtSpecFace[1],
                                               txtSpecFace[2], txtSpecFace[3], txtSchool, txtSch1Face};
    for (int i = 0; i < REComponentCount; ++i)
        b.face[i] = faces[i]->text();
    b.CTotal = txtCTotal->text();
    b.TTotal = txtTTotal->text();
    b.STotal = txtSTotal->text();
    b.Total = txtTotal->text();
    b.Payment = {txtPayment1->text(), txtPayment2->text(), txtPayment3->text()};
    return b;
}

void frmREAdjustTaxBill::setBoxes(const REAdjustBoxes& b)
{
    // A box whose text is already right is left alone, because setText would move the cursor to
    // the end and drop the undo history even for the same text.
    auto put = [](QLineEdit* e, const QString& text) {
        if (e->text() != text)
            e->setText(text);
    };
    put(txtAssLand, b.AssLand);
    put(txtAssImpr, b.AssImpr);
    put(txtAssTotal, b.AssTotal);
    put(txtHFace, b.HFace);
    put(txtHDiscount, b.HDiscount);
    put(txtHPenalty, b.HPenalty);
    put(txtHSExclusion, b.HSExclusion);
    put(txtFSExclusion, b.FSExclusion);
    put(txtExcFace, b.ExcFace);
    QLineEdit* faces[REComponentCount] = {txtCounty,      txtLibrary,     txtC1Face, txtTwp,     txtSpecFace[1],
                                         txtSpecFace[2], txtSpecFace[3], txtSchool, txtSch1Face};
    for (int i = 0; i < REComponentCount; ++i)
        put(faces[i], b.face[i]);
    put(txtCTotal, b.CTotal);
    put(txtTTotal, b.TTotal);
    put(txtSTotal, b.STotal);
    put(txtTotal, b.Total);
    put(txtPayment1, b.Payment[0]);
    put(txtPayment2, b.Payment[1]);
    put(txtPayment3, b.Payment[2]);
}

REAdjustChoices frmREAdjustTaxBill::choices() const
{
    REAdjustChoices c;
    c.county = chkCounty->isChecked();
    c.twp = chkTwp->isChecked();
    c.school = chkSchool->isChecked();
    c.hfFlag = chkHFFlag->isChecked();
    c.calcSchoolHomestead = chkCalcSchoolHomestead->isChecked();
    c.installmentsNotApplicable = chkInstallments->isChecked();
    return c;
}

// Tells the computation which installments are paid and what amounts they show. An added bill, or
// no bill found, has none. The flags come from the master row, while the amounts come from the
// version on show.
PaidInstallments frmREAdjustTaxBill::paidInstallments() const
{
    PaidInstallments p;
    if (cboAction->currentIndex() == AddIndex || !m_bill.found())
        return p;
    for (int i = 0; i < 3; ++i) {
        p.paid[i] = flagSet(m_bill.master.text(QStringLiteral("Pay%1Flag").arg(i + 1)));
        p.shown[i] = amountIn(m_shown, QStringLiteral("Payment%1").arg(i + 1));
    }
    return p;
}

// ---- refiguring

void frmREAdjustTaxBill::RefigureREBillFromMillages()
{
    // The guard covers the writing back, so new texts do not set off the change handlers. It is
    // lowered at the end whatever it was before; a caller that still needs it, such as
    // cmdClearScreen_Click, has to raise it again.
    SuppressEvents = true;
    REAdjustBoxes b = boxes();
    ::RefigureREBillFromMillages(b, heldAmounts, m_rates, choices(), paidInstallments());
    setBoxes(b);
    SuppressEvents = false;
}

// Used after a face amount has been changed and again inside acceptChecks. Like the refigure
// above, it ends with the guard down, and it brings heldAmounts up to date along with the boxes.
void frmREAdjustTaxBill::RefigureREDiscountPenalty()
{
    SuppressEvents = true;
    REAdjustBoxes b = boxes();
    ::RefigureREDiscountPenalty(b, heldAmounts, m_rates, chkCalcSchoolHomestead->isChecked());
    setBoxes(b);
    SuppressEvents = false;
}

// Splits the school amount over the installments with the paid ones taken into account. It raises
// no guard of its own, so payments it writes pass through the same change handlers as typed ones.
void frmREAdjustTaxBill::cmdCalculate_Click()
{
    REAdjustBoxes b = boxes();
    CalculateInstallments(b, heldAmounts, m_rates, choices(), paidInstallments());
    setBoxes(b);
}

void frmREAdjustTaxBill::chkInstallments_Click()
{
    // Ticking and unticking both recalculate, since choices() hands the new state of the tick to
    // the computation.
    cmdCalculate_Click();
}

void frmREAdjustTaxBill::faceLostFocus(QLineEdit* box, bool splitsInstallments)
{
    // A blank box gets its zero before the guard is tested, so it is filled even when the box is
    // left by pressing a button.
    if (box->text().trimmed().isEmpty())
        box->setText(moneyText(Money()));
    if (CalledFromREQuery || SuppressEvents)
        return;
    if (IsAdjustAmount(box->text())) {
        // The refigure runs before the split because the split reads the boxes it has just
        // written. An amount that cannot be read stops short of both and gets the focus back.
        RefigureREDiscountPenalty();
        if (splitsInstallments)
            cmdCalculate_Click();
        return;
    }
    message(QStringLiteral("Amounts must be numeric"));
    box->setFocus();
}

void frmREAdjustTaxBill::paymentChanged(int index)
{
    // The index runs from 0 to 2, and the message adds 1: index 0 is reported as Payment #1.
    QLineEdit* box = std::array<QLineEdit*, 3>{txtPayment1, txtPayment2, txtPayment3}[index];
    // Emptying the box puts a zero in at once. That setText comes back through the change handler
    // with a text that is no longer blank, so it goes no deeper.
    if (box->text().trimmed().isEmpty())
        box->setText(moneyText(Money()));
    if (CalledFromREQuery || SuppressEvents)
        return;
    if (!IsAdjustNumeric(box->text())) {
        message(QStringLiteral("Payment #%1 Amount must be numeric").arg(index + 1));
        box->setFocus();
    }
}

// ---- property, exclusion and address fields

void frmREAdjustTaxBill::chkCounty_Click()
{
    // Unticking a body locks its boxes but leaves their texts, so the amounts still stand and
    // still count in the totals.
    for (QWidget* w : std::initializer_list<QWidget*>{txtCounty, txtLibrary, txtC1Face})
        w->setEnabled(chkCounty->isChecked());
}

void frmREAdjustTaxBill::chkTwp_Click()
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtTwp, txtSpecFace[1], txtSpecFace[2], txtSpecFace[3]})
        w->setEnabled(chkTwp->isChecked());
}

void frmREAdjustTaxBill::chkSchool_Click()
{
    const bool on = chkSchool->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{txtSchool, txtSch1Face, txtPayment1, txtPayment2, txtPayment3,
                                                      txtExcFace})
        w->setEnabled(on);
    if (on) {
        for (QWidget* w : std::initializer_list<QWidget*>{txtHFace, txtHSExclusion, txtFSExclusion})
            w->setEnabled(true);
    }
}

void frmREAdjustTaxBill::chkHFFlag_Click()
{
    // The refigure runs whether or not the guard is up, so a tick changed by code refigures too.
    // It reads the tick again through choices(), which is why the signal's own value is not
    // needed.
    fraExclusion->setVisible(chkHFFlag->isChecked());
    RefigureREBillFromMillages();
}

// The assessment and exclusion boxes: whole numbers of the 32-bit range, each refused in its own words.
std::array<frmREAdjustTaxBill::WholeNumberBox, 4> frmREAdjustTaxBill::wholeNumberBoxes() const
{
    // The position in this array is the index wholeNumberLostFocus takes: 0 land, 1 improvements,
    // 2 homestead and 3 farmstead. acceptChecks goes through the same array, so leaving a box and
    // accepting refuse it in the same words.
    return {{{txtAssLand, QStringLiteral("Assessed land"), QStringLiteral("Assessed land must be numeric"), false},
             {txtAssImpr, QStringLiteral("Assessed improvements"), QStringLiteral("Assessed improvements must be numeric"),
              false},
             {txtHSExclusion, QStringLiteral("Homestead Exclusion"), QStringLiteral("Homestead Exclusion must be numeric"),
              true},
             {txtFSExclusion, QStringLiteral("Farmstead Exclusion"), QStringLiteral("Farmstead Exclusion must be numeric"),
              true}}};
}

QString frmREAdjustTaxBill::WholeNumberBox::refusal(WholeNumberCheck check) const
{
    // Anything but NotNumeric gets the range text, so this must be asked only after a check that
    // did not come out Ok.
    return check == WholeNumberCheck::NotNumeric ? notNumericText : outOfRangeText(noun);
}

// Leaving one of them: checked, then the bill refigured. A blank exclusion is refused and
// refigured all the same (the refigure writes its 0).
void frmREAdjustTaxBill::wholeNumberLostFocus(int index)
{
    // A press on an ordinary button skips the check, while a press on Accept still runs it,
    // because AcceptPending is then set along with SuppressEvents.
    if (CalledFromREQuery || (SuppressEvents && !AcceptPending))
        return;
    const WholeNumberBox b = wholeNumberBoxes()[index];
    const WholeNumberCheck check = readWholeNumber(b.box->text(), nullptr);
    if (check != WholeNumberCheck::Ok) {
        message(b.refusal(check));
        b.box->setFocus();
        // The click that follows the press finds this mark and ends quietly, so the user does not
        // get a second message for the same box.
        if (AcceptPending)
            m_boxRefusedAccept = true;
        if (!(b.refiguresWhenBlank && trimmedText(b.box).isEmpty()))
            return;
    }
    RefigureREBillFromMillages();
}

void frmREAdjustTaxBill::txtHFace_LostFocus()
{
    // The face is only filled and tested here. It takes effect in the next refigure, at the latest
    // the one acceptChecks makes.
    if (trimmedText(txtHFace).isEmpty())
        txtHFace->setText(moneyText(Money()));
    if (CalledFromREQuery || SuppressEvents)
        return;
    if (!IsAdjustAmount(txtHFace->text())) {
        message(QStringLiteral("Amounts must be numeric"));
        txtHFace->setFocus();
    }
}

void frmREAdjustTaxBill::txtZipCode_Change()
{
    if (CalledFromREQuery || SuppressEvents)
        return;
    // Moving on after the fifth digit makes the zip box lose the focus, which starts the city
    // look-up in txtZipCode_LostFocus. With the extension locked the focus stays, and the look-up
    // waits until the user leaves the box.
    if (txtZipCode->text().size() == 5 && txtZipCode2->isEnabled())
        txtZipCode2->setFocus();
}

void frmREAdjustTaxBill::txtZipCode_LostFocus()
{
    if (CalledFromREQuery || SuppressEvents)
        return;
    const QString zip = txtZipCode->text();
    auto refuse = [&](const QString& title, const QString& text) {
        dialogs().message(title, text, DialogIcon::Exclamation, DialogButtons::Ok);
        txtZipCode->setFocus();
    };
    const QString title = QStringLiteral("Enter Zip Code");
    if (zip.trimmed().isEmpty())
        return refuse(title, QStringLiteral("Zip Code Must Be Specified"));
    if (!IsAdjustNumeric(zip))
        return refuse(title, QStringLiteral("Zip Code Must Be Numeric"));
    // The first five characters are tested one by one, and the length is tested before the
    // character is read. A text of 1234 is refused at i = 4, and 12.50 is refused at its point.
    for (int i = 0; i < 5; ++i) {
        if (i >= zip.size() || zip.at(i) < QLatin1Char('0') || zip.at(i) > QLatin1Char('9'))
            return refuse(title, QStringLiteral("Invalid Zip Code"));
    }
    const QVector<ZipCodeCity> cities = zipCodeCities(Connection(), zip);
    if (cities.isEmpty()) {
        // The focus goes back to the box before it is emptied, so the user can type another zip
        // code at once.
        refuse(QStringLiteral("Enter Zipcode"), QStringLiteral("Invalid Zipcode"));
        txtZipCode->clear();
        return;
    }
    cboCity->clear();
    for (const ZipCodeCity& c : cities)
        cboCity->addItem(c.city.toUpper());
    // A zip code can belong to several cities. All of them are listed and the first is proposed;
    // the state is taken from the first one too.
    cboCity->setEditText(cities.first().city.toUpper());
    cboState->setEditText(cities.first().state.toUpper());
    cboCity->setCurrentIndex(0);
    cboCity->update();
    cboCity->setEnabled(true);
    txtMap3->setFocus();
}

// ---- Accept

bool frmREAdjustTaxBill::refuse(const QString& title, const QString& text, DialogIcon icon, QWidget* focus)
{
    // Common way out for a refused Accept: the message, the focus and the lowering of the guards
    // happen together. It returns false so that acceptChecks can return its result directly, and
    // cmdAccept_Click casts that result away. With a null focus the focus stays where it is.
    dialogs().message(title, text, icon, DialogButtons::Ok);
    if (focus)
        focus->setFocus();
    endAccept();
    return false;
}

// Each way out of cmdAccept_Click has to come through here. If the two flags stayed raised,
// leaving a face box or the zip code would no longer check or refigure anything.
void frmREAdjustTaxBill::endAccept()
{
    SuppressEvents = false;
    AcceptPending = false;
}

// Tests the boxes again because the press on Accept silences most leave handlers. The order is
// blanks, then readable numbers, then the refigure, then the installments against the refigured
// school total, and last the reason.
bool frmREAdjustTaxBill::acceptChecks()
{
    for (QLineEdit* e : {txtAssLand, txtAssImpr, txtHFace, txtHSExclusion, txtFSExclusion, txtExcFace}) {
        if (trimmedText(e).isEmpty())
            e->setText(QStringLiteral("0"));
    }
    // The boxes whose numbers go into the bill as they stand are tested before anything is figured.
    qint64 assessed = 0;
    for (const WholeNumberBox& w : wholeNumberBoxes()) {
        qint32 v = 0;
        const WholeNumberCheck check = readWholeNumber(w.box->text(), &v);
        if (check != WholeNumberCheck::Ok)
            return refuse(Title, w.refusal(check), DialogIcon::None, w.box);
        // Land and improvements can each be in range and their sum not, so they are added in 64
        // bits. 2,000,000,000 and 200,000,000 both pass, but their total of 2,200,000,000 is above
        // 2,147,483,647 and is refused below.
        if (w.box == txtAssLand || w.box == txtAssImpr)
            assessed += v;
    }
    if (assessed > std::numeric_limits<qint32>::max() || assessed < std::numeric_limits<qint32>::min())
        return refuse(Title, outOfRangeText(QStringLiteral("Assessed total")), DialogIcon::None, txtAssImpr);
    if (!IsAdjustNumeric(txtExcFace->text()))
        return refuse(Title, QStringLiteral("Amounts must be numeric"), DialogIcon::None, txtExcFace);
    if (!IsAdjustAmount(txtHFace->text()))
        return refuse(Title, QStringLiteral("Amounts must be numeric"), DialogIcon::None, txtHFace);

    for (QLineEdit* e : {txtCounty, txtC1Face, txtLibrary, txtTwp, txtSpecFace[1], txtSpecFace[2], txtSpecFace[3],
                         txtSchool, txtSch1Face}) {
        if (!IsAdjustAmount(e->text()))
            return refuse(Title, QStringLiteral("Amounts must be numeric"), DialogIcon::None, e);
    }
    QLineEdit* payments[3] = {txtPayment1, txtPayment2, txtPayment3};
    // All three are tested for being numeric before the next loop reads them as money, so an
    // unreadable text is reported as such and not as a negative or wrong amount.
    for (QLineEdit* e : payments) {
        if (!IsAdjustNumeric(e->text()))
            return refuse(Title, QStringLiteral("Installment Amounts must be numeric"), DialogIcon::None, e);
    }
    for (QLineEdit* e : payments) {
        if (boxMoney(e->text()) < Money())
            return refuse(Title,
                          QStringLiteral("Installment Amounts cannot be less than zero. If an installment payment has "
                                         "already been received, you may have to void that receipt first before "
                                         "adjusting this tax bill."),
                          DialogIcon::Exclamation, nullptr);
    }

    // This has to stand between the number checks and the comparison below: it reads the boxes as
    // amounts, and the school total it writes is the one the installments must match.
    RefigureREDiscountPenalty();

    // Installments of 400.00, 300.00 and 300.00 match a school total of 1000.00, and a difference
    // of one cent is refused. With installments marked as not applicable, each box must be zero
    // instead.
    const Money sum = boxMoney(txtPayment1->text()) + boxMoney(txtPayment2->text()) + boxMoney(txtPayment3->text());
    if (chkInstallments->isChecked()) {
        for (QLineEdit* e : payments) {
            if (!boxMoney(e->text()).isZero())
                return refuse(QStringLiteral("Enter Amounts"), QStringLiteral("Payment Amounts must be Zero."),
                              DialogIcon::Exclamation, txtSchool);
        }
    } else if (sum != boxMoney(txtSTotal->text())) {
        return refuse(QStringLiteral("Enter Amounts"), QStringLiteral("Payment Amounts must equal Total School Amount."),
                      DialogIcon::Exclamation, txtSchool);
    }

    // The description is looked up from the code now in the list, so it goes with a code changed
    // since the bill was shown.
    LandUseDesc = landUseDescription(Connection(), cboLandUse->currentText());

    if (trimmedText(txtReason).isEmpty())
        return refuse(QStringLiteral("Enter Reason"), QStringLiteral("Reason must be specified"),
                      DialogIcon::Exclamation, txtReason);
    return true;
}

void frmREAdjustTaxBill::cmdAccept_Click()
{
    if (m_boxRefusedAccept) {
        // The box left by the press has refused its text already.
        m_boxRefusedAccept = false;
        endAccept();
        return;
    }
    // acceptChecks has shown its message and lowered the guards already, so nothing is left to do
    // here.
    if (!acceptChecks())
        return;

    RERecording r;
    const bool hf = chkHFFlag->isChecked();
    // The check just made has refigured the bill, so the boxes and heldAmounts belong together at
    // this point. The exclusions filled in here are needed for the two flags below.
    takeBoxAmounts(r, boxes(), heldAmounts);
    r.HFFlag = hf ? QStringLiteral("A") : QStringLiteral(" ");
    // The tick alone is not enough: the exclusion must be above zero as well. A ticked bill with a
    // homestead exclusion of 5000 and a farmstead exclusion of 0 gets "H" and a blank.
    r.HomesteadFlag = hf && r.HSExclusion > 0 ? QStringLiteral("H") : QStringLiteral(" ");
    r.FarmsteadFlag = hf && r.FSExclusion > 0 ? QStringLiteral("F") : QStringLiteral(" ");
    r.AAFlag = chkAAFlag->isChecked() ? QStringLiteral("A") : QStringLiteral(" ");

    const bool adding = cboAction->currentIndex() == AddIndex;
    if (adding) {
        const QString control = trimmedText(txtControl);
        // The control number is typed only for an added bill, so it is checked only here. 12345 is
        // refused for its length and 12345A for its letter.
        const bool sixDigits = control.size() == 6
                               && std::all_of(control.begin(), control.end(), [](QChar c) { return c.isDigit(); });
        if (!sixDigits || !IsAdjustNumeric(txtControl->text()))
            return void(refuse(QStringLiteral("Enter Control Number"), QStringLiteral("Invalid control number"),
                               DialogIcon::Exclamation, txtControl));
        if (trimmedText(txtName).isEmpty())
            return void(refuse(QStringLiteral("Enter Name"), QStringLiteral("Name must be specified"),
                               DialogIcon::Exclamation, txtName));
        // An added bill needs a control number of its own. An adjustment keeps the one on file,
        // which would fail this test.
        if (controlOnFile(Connection(), TaxKind::RealEstate, txtControl->text()))
            return void(refuse(QStringLiteral("Enter Control Number"),
                               QStringLiteral("Control number already exists in the file. Please enter a different "
                                              "control number."),
                               DialogIcon::Exclamation, txtControl));
        // The question is asked only when the total is zero. Any answer but Yes goes through
        // refuse, so the entries stay in the window.
        if (boxMoney(txtTotal->text()).isZero()
            && dialogs().message(QStringLiteral("Add A Tax Bill"),
                                 QStringLiteral("Total Value is ZERO. Do you still want to add this bill with a ZERO "
                                                "value?."),
                                 DialogIcon::Question, DialogButtons::YesNo)
                   != DialogAnswer::Yes)
            return void(refuse(QStringLiteral("Add A Tax Bill"), QStringLiteral("Adding tax bill has been aborted."),
                               DialogIcon::Critical, txtReason));
        for (QLineEdit* e : {txtMap3, txtMap4, txtMap5, txtName, txtCoOwner, txtAddr1, txtAddr2, txtZipCode,
                             txtZipCode2, txtDesc1, txtDesc2, txtDesc3, txtDeedBook, txtDeedPage}) {
            // An added bill carries a single blank in place of an empty text, and an acreage of 0
            // in place of none.
            if (e->text().isEmpty())
                e->setText(QStringLiteral(" "));
        }
        for (QComboBox* c : {cboCity, cboState, cboLandUse}) {
            if (c->currentText().isEmpty())
                c->setEditText(QStringLiteral(" "));
        }
        if (txtAcreage->text().isEmpty())
            txtAcreage->setText(QStringLiteral("0"));
    } else {
        // The window has no boxes for these two values, so the new version takes them over from
        // the version on show.
        r.MVLand = m_shown.number("MVLand");
        r.MVImpr = m_shown.number("MVImpr");
    }

    // The texts are assigned by position, so this list must keep the order in which the members
    // are declared. They go in as typed, without trimming.
    r.texts = {txtControl->text(), txtBillNo->text(), txtName->text(), txtMap3->text(), txtMap4->text(),
               txtMap5->text(), txtCoOwner->text(), txtAddr1->text(), txtAddr2->text(), cboCity->currentText(),
               cboState->currentText(), txtZipCode->text(), txtZipCode2->text(), txtDesc1->text(), txtDesc2->text(),
               txtDesc3->text(), txtAcreage->text(), cboLandUse->currentText(), txtDeedBook->text(),
               txtDeedPage->text(), txtReason->text()};
    r.LDesc = LandUseDesc;
    r.today = programClock().today();

    // The new version starts from the bill in force as the look-up read it; an added bill has no
    // look-up. Either is figured from the rates and the special taxes the window read.
    CalledUp calledUp = adding ? CalledUp{} : calledUpBill(TaxKind::RealEstate, m_bill);
    addCalledUpRates(calledUp, RateUse::Adjustment, m_inst.countyRates, m_inst.districtRates);
    QVector<SpecialTaxRow> specialTaxes;
    // The special taxes go along with the rates, so that a change in them since the window read
    // them can also refuse the write.
    for (const SpecialTax& s : m_inst.specialTaxes)
        specialTaxes.push_back({s.taxKey, s.name, s.mills, {}, s.taxYear});
    addCalledUpSpecialTaxes(calledUp, m_inst.district, m_inst.ward, m_inst.districtRates.text("TaxYear"), specialTaxes);
    // The function passed in writes through the connection it is given. An added bill takes its
    // number from the counter read with the action, and an adjustment takes NextAdjNo from the
    // look-up.
    const WriteOutcome outcome = RecordBillAdjustment(Connection(), Title, calledUp, [&](DatabaseConnection& db) {
        if (adding)
            recordAddedBill(db, r, m_counter, m_inst.district, m_inst.ward, m_inst.districtRates.text("TaxYear"));
        else
            recordAdjustment(db, r, NextAdjNo);
    });
    if (outcome == WriteOutcome::ChangedElsewhere) {
        // What the window shows is no longer the bill, its rates or its special taxes: it empties
        // for the bill to be called up again, with the rates and special taxes read again when
        // they changed.
        AcceptPending = true;
        // AcceptPending was raised just before so that clearing leaves the guard up; it is lowered
        // by endAccept after the rates have been read again. The action list gets the focus last,
        // for the bill to be called up anew.
        cmdClearScreen_Click();
        readRatesAgainIfChanged(calledUp);
        endAccept();
        cboAction->setFocus();
        return;
    }
    // With any other outcome the window keeps its entries, and the user can press Accept again.
    if (outcome != WriteOutcome::Written)
        return endAccept();

    refreshOpenList(QStringLiteral("frmREQueryLK"), REQueryOpen, Title);
    message(QStringLiteral("Adjustment Recorded"));
    // The tick and the bill number are taken before the screen is cleared, because clearing
    // unticks and locks the box and empties the number.
    NewBillRequested = chkPrintBill->isChecked() && chkPrintBill->isEnabled();
    const QString billNo = txtBillNo->text();
    AcceptPending = true;
    cmdClearScreen_Click();
    endAccept();
    cboAction->setFocus();
    // The tax-bill window comes up last, so its OK keeps the focus.
    if (NewBillRequested)
        HandOverTo::REPrintTaxBills(billNo, true);
}
