/*
 * Runs the mortgage payment import when the window is activated and shows the bills as it goes. An
 * activation leads through ImportMortgagePayments(), which admits one run at a time, to runOnce(),
 * which picks the printer, reads the whole file and hands the readable records one by one to
 * importMortgageRecord(). What is not posted goes to the exception list. Form_Load() has to come
 * first, because it fills m_inst and the starting PeriodShown that the run and the amount boxes
 * rely on.
 */
#include "addresses/frmREMortgageCompanies.h"

#include "common/Dates.h"
#include "common/Format.h"
#include "common/Municipality.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/FocusEvents.h"
#include "platform/ProgressRepaint.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "printing/PrinterCanvas.h"
#include "printing/PrinterSettings.h"
#include "printing/Printers.h"
#include "printing/ReportFrame.h"
#include "db/DbError.h"

#include <QDir>
#include <QFile>

namespace {

// The opening prompt and the notice of a cancelled run use PromptTitle; the messages after the
// file has been looked for use Title.
const QString Title = QStringLiteral("Update From Mortgage Companies");
const QString PromptTitle = QStringLiteral("Update From Mortgage Company");
const QString AmountMask = QStringLiteral("$###,###,###.00");

// The payment file in the folder: "levyk.txt" in any mixture of cases, the exact name first.
QString findPaymentFile(const QString& folder)
{
    const QDir dir(folder);
    if (dir.exists(QLatin1String(MortgageFileName)))
        return dir.filePath(QLatin1String(MortgageFileName));
    // Sorted by name, so if several spellings of the name lie in the folder the choice follows the
    // sort order, not the order of the directory. With no match the result is an empty string,
    // which runOnce() reports as an unreadable file.
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    for (const QString& f : files) {
        if (f.compare(QLatin1String(MortgageFileName), Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    }
    return {};
}

} // namespace

frmREMortgageCompanies::frmREMortgageCompanies(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmREMortgageCompanies"));
    setWindowTitle(QStringLiteral("Diskette Update From Mortgage Companies"));
    createControls();
    onWindowActivated(this, [this] {
        // The activation our own message box hands back starts no run.
        if (m_ownBoxOpen) {
            // The flag is used up by one activation, so the next one that is not preceded by a
            // deactivation during a run reaches Form_Activate() again. m_running alone would not
            // do: the activation may arrive when the run has already ended.
            m_ownBoxOpen = false;
            return;
        }
        Form_Activate();
    });
    onLostFocus(txtBillNo, [this] { txtBillNo_LostFocus(); });
    // Only a deactivation during a run is remembered. When the user leaves the idle window and
    // comes back, the flag is still unset and a run starts.
    onWindowDeactivated(this, [this] {
        if (m_running)
            m_ownBoxOpen = true;
    });
}

void frmREMortgageCompanies::createControls()
{
    QFont bold(QStringLiteral("MS Sans Serif"), 8);
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    // Boxes are created disabled because they only display; txtBillNo is the one enabled again
    // below.
    auto box = [](QWidget* parent, int l, int t, int w, int limit = 0) {
        QLineEdit* e = newBox(parent, twips(l, t, w, 285), MaxTyped{limit});
        e->setEnabled(false);
        return e;
    };

    resize(twips(9765, 8355));
    newLabel(this, QStringLiteral("Date Received:"), twips(120, 150, 1300, 255), RightAligned);
    txtDate = box(this, 1440, 120, 1095, 10);
    newLabel(this, QStringLiteral("Bill #:"), twips(4200, 150, 600, 255), RightAligned);
    txtBillNo = box(this, 4860, 120, 615, 5);
    txtBillNo->setEnabled(true);
    newLabel(this, QStringLiteral("Adj #:"), twips(5760, 150, 600, 255), RightAligned);
    txtAdjNo = box(this, 6420, 120, 375, 2);

    fraAddress = new QGroupBox(QStringLiteral("Property Description"), this);
    fraAddress->setGeometry(twips(120, 600, 9375, 3135));
    fraAddress->setFont(bold);
    // Each row holds the address of a member pointer, so the loop both creates the box and stores
    // it in its member. The members have no initial value in the class, so a box left out of this
    // function would be a wild pointer when Form_Load() or a record writes to it.
    struct Row { const char* caption; int l, t, w, limit; QLineEdit** target; };
    const Row rows[] = {
        {"Control #:", 1200, 240, 735, 6, &txtControl},     {"Name:", 1200, 600, 3255, 30, &txtName},
        {"Address 1:", 1200, 960, 3255, 30, &txtAddr1},     {"Address 2:", 1200, 1320, 3255, 30, &txtAddr2},
        {"City:", 1200, 1680, 2535, 25, &txtCity},          {"Zipcode:", 2880, 2040, 615, 5, &txtZipCode},
        {"Map #:", 5880, 240, 3255, 25, &txtMap},           {"Description 1:", 5880, 600, 3255, 30, &txtDesc1},
        {"Description 2:", 5880, 960, 3255, 30, &txtDesc2}, {"Description 3:", 5880, 1320, 3255, 30, &txtDesc3},
        {"Deed Ref:", 5880, 1680, 615, 4, &txtDeedBook},    {"Acreage:", 5880, 2400, 1095, 10, &txtAcreage},
        {"Assessed Land:", 1440, 2760, 1095, 10, &txtAssLand}, {"Assessed Impr.:", 4200, 2760, 1095, 10, &txtAssImpr},
        {"Assessed Total:", 7200, 2760, 1215, 12, &txtAssTotal},
    };
    for (const Row& r : rows) {
        // The caption is placed relative to its box and ends 20 twips before it: for "Map #:" at
        // 5880 the label runs from 4540 to 5860.
        newLabel(fraAddress, QLatin1String(r.caption), twips(r.l - 1340, r.t + 15, 1320, 255), RightAligned);
        *r.target = box(fraAddress, r.l, r.t, r.w, r.limit);
    }
    newLabel(fraAddress, QStringLiteral("-"), twips(3495, 2055, 105, 255), RightAligned);
    txtZipCode2 = box(fraAddress, 3600, 2040, 495, 4);
    newLabel(fraAddress, QStringLiteral("/"), twips(6495, 1695, 105, 255), RightAligned);
    txtDeedPage = box(fraAddress, 6600, 1680, 615, 4);
    newLabel(fraAddress, QStringLiteral("State:"), twips(120, 2055, 1060, 255), RightAligned);
    cboState = newCombo(fraAddress, twips(1200, 2040, 735, 315), ComboEntry::TypedAdded);
    cboState->setEnabled(false);
    newLabel(fraAddress, QStringLiteral("Land Use:"), twips(4540, 2055, 1320, 255), RightAligned);
    cboLandUse = newCombo(fraAddress, twips(5880, 2040, 1095, 315), ComboEntry::TypedAdded);
    cboLandUse->setEnabled(false);
    // Has to follow the creation of the controls, as it reaches only the children that exist by
    // now.
    for (QWidget* w : fraAddress->findChildren<QWidget*>())
        w->setFont(bold);

    fraAmounts = new QGroupBox(this);
    fraAmounts->setGeometry(twips(1800, 3840, 6135, 2805));
    auto amount = [&](int l, int t) {
        QLineEdit* e = box(fraAmounts, l, t, 1455);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    newLabel(fraAmounts, QStringLiteral("County:"), twips(120, 255, 1080, 255), RightAligned);
    txtCounty = amount(1320, 240);
    lblC1Face = newLabel(fraAmounts, QStringLiteral("Library:"), twips(120, 615, 1080, 255), RightAligned);
    txtC1Face = amount(1320, 600);
    newLabel(fraAmounts, QStringLiteral("Tot County:"), twips(120, 1695, 1080, 255), RightAligned);
    txtCTotal = amount(1320, 1680);
    lblTwp = newLabel(fraAmounts, QStringLiteral("Twp/Boro:"), twips(2880, 255, 1560, 255), RightAligned);
    txtTwp = amount(4560, 240);
    // The boxes are counted from 1 to match the column names S1Face to S3Face; slot 0 stays null.
    // Each lies 360 twips below the one before, so number 2 is at 240 + 720 = 960. They stay
    // hidden until Form_Load() finds a tax for them.
    for (int i = 1; i <= 3; ++i) {
        lblSpecFace[i] = newLabel(fraAmounts, QStringLiteral("Special %1:").arg(i),
            twips(2880, 255 + 360 * i, 1560, 255), RightAligned);
        txtSpecFace[i] = amount(4560, 240 + 360 * i);
        lblSpecFace[i]->hide();
        txtSpecFace[i]->hide();
    }
    newLabel(fraAmounts, QStringLiteral("Tot Twp:"), twips(2880, 1695, 1560, 255), RightAligned);
    txtTTotal = amount(4560, 1680);
    newLabel(fraAmounts, QStringLiteral("Grand Total:"), twips(2880, 2235, 1560, 255), RightAligned);
    txtTotal = amount(4560, 2220);
    lblC1Face->hide();
    txtC1Face->hide();

    fraPaymentInfo = new QGroupBox(QStringLiteral("Payment &Information"), this);
    fraPaymentInfo->setGeometry(twips(120, 6720, 9375, 975));
    fraPaymentInfo->setFont(bold);
    newLabel(fraPaymentInfo, QStringLiteral("Payor:"), twips(120, 375, 600, 255), RightAligned);
    txtPayor = box(fraPaymentInfo, 780, 360, 3255, 30);
    newLabel(fraPaymentInfo, QStringLiteral("Check #/ Cash:"), twips(4080, 375, 1200, 255), RightAligned);
    txtChecknum = box(fraPaymentInfo, 5340, 360, 1215, 10);
    newLabel(fraPaymentInfo, QStringLiteral("Amount:"), twips(6600, 375, 800, 255), RightAligned);
    txtAmount = box(fraPaymentInfo, 7440, 360, 1455);
    txtAmount->setAlignment(Qt::AlignRight);
    // The group box passes its bold font on to its children. Setting the window's own font on each
    // of them leaves only the group's title bold.
    QFont normal = font();
    for (QWidget* w : fraPaymentInfo->findChildren<QWidget*>())
        w->setFont(normal);
}

void frmREMortgageCompanies::Form_Load()
{
    centreOnMainWindow(this, 390);
    // Read once here and kept: the run takes the street light setting from m_inst for each record
    // it imports.
    m_inst = readInstallation(Connection());
    // A blank name means the county levies no special tax here, and the label and box stay hidden.
    const QString countySpecial = m_inst.countyRates.text("S1TaxName").trimmed();
    if (!countySpecial.isEmpty()) {
        lblC1Face->setText(countySpecial + QLatin1Char(':'));
        lblC1Face->show();
        txtC1Face->show();
    }
    lblTwp->setText(municipalityWord(m_inst.twpBoro.text("BTFlag")) + QLatin1Char(':'));
    // The list counts from 0 and the boxes from 1, so entry 0 goes to box 1. Entries after the
    // third have no box and are not shown.
    for (int i = 0; i < m_inst.specialTaxes.size() && i < 3; ++i) {
        lblSpecFace[i + 1]->setText(m_inst.specialTaxes[i].name + QLatin1Char(':'));
        lblSpecFace[i + 1]->show();
        txtSpecFace[i + 1]->show();
    }
    txtPayor->clear();
    txtChecknum->clear();
    txtAmount->clear();
    const QDate today = programClock().today();
    txtDate->setText(ShowDate(today));
    const QDate discount = StoredDate(m_inst.districtRates.value("DiscDate"));
    const QDate penalty = StoredDate(m_inst.districtRates.value("PenDate"));
    // Both limits are inclusive and the discount is tested first. With a discount date of 30 April
    // and a penalty date of 1 July, 30 April gives Discount, 15 May gives Face and 1 July gives
    // Penalty. A date that is not valid switches its period off, so with neither date set the
    // result is Face.
    PeriodShown = discount.isValid() && today <= discount ? Period::Discount
                  : penalty.isValid() && today >= penalty  ? Period::Penalty
                                                           : Period::Face;
}

void frmREMortgageCompanies::Form_Activate()
{
    ImportMortgagePayments();
}

void frmREMortgageCompanies::ImportMortgagePayments()
{
    // A message box runs its own event loop, so an activation can arrive here while runOnce() is
    // still on the stack. It must not post the same file a second time.
    if (m_running)
        return;
    m_running = true;
    try {
        runOnce();
    } catch (...) {
        // Without this reset an exception would leave the flag set, and neither a later activation
        // nor the bill look-up would work again.
        m_running = false;
        throw;
    }
    m_running = false;
}

void frmREMortgageCompanies::runOnce()
{
    if (dialogs().message(PromptTitle,
                          QStringLiteral("Enter the diskette from the mortgage company. Make sure the disk is not "
                                         "write-protected. (If you look at the back of the diskette, the lever in the "
                                         "upper left hand corner should be down so that the hole is closed.)"),
                          DialogIcon::None, DialogButtons::OkCancel)
        != DialogAnswer::Ok) {
        dialogs().message(PromptTitle, QStringLiteral("UPDATE ABORTED!"), DialogIcon::Information, DialogButtons::Ok);
        close();
        return;
    }
    // Without a letter printer the window stays, and its next activation starts again.
    if (!SelectPrinterForJob(PrinterRole::Letter, PrinterMessages::NoLetterSizePrinter))
        return;
    // Fetched only after the printer has been selected; the page is then set up before the
    // exception list is built on it.
    Canvas& canvas = Printer();
    MortgageExceptionList::setUp(canvas);
    MortgageExceptionList exceptions(canvas);

    const QString path = findPaymentFile(Paths::mortgageFolder());
    QFile file(path);
    // The path is tested first, so no attempt is made to open a file without a name.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        dialogs().message(Title, QStringLiteral("Disk File From Mortgage Company Cannot Be Read"),
                          DialogIcon::Exclamation, DialogButtons::Ok);
        close();
        return;
    }
    // The whole file is in memory and closed before the first payment is posted, so a disk removed
    // during the run does no harm.
    const QVector<MortgageRecord> records = readMortgageRecords(file.readAll());
    file.close();

    const QDate today = programClock().today();
    // What was posted before a printer failure stays posted, as after a database failure.
    try {
        for (const MortgageRecord& r : records) {
            // Shown before the test for readability, so the boxes also follow the records that go
            // straight to the exception list.
            showRecord(r);
            if (!r.readable) {
                exceptions.print(r);
                continue;
            }
            // Declared outside the inner try because the steps after it need the result.
            MortgageHandling h;
            try {
                h = importMortgageRecord(Connection(), r, today, m_inst.streetLightDistrict());
            } catch (const DbError& e) {
                // What was posted before stays posted; the exceptions so far are printed.
                exceptions.finish();
                dialogs().message(Title, QStringLiteral("The payment of bill %1 was not recorded: %2")
                                             .arg(r.billNo.trimmed(), e.text()),
                                  DialogIcon::Critical, DialogButtons::Ok);
                close();
                return;
            }
            if (h.bill.found() || h.bill.status != BillLookup::NotOnFile) {
                // Must come before the property is shown, since that computes the amounts from
                // PeriodShown. A record that brings no period leaves the former one in force.
                if (h.period)
                    PeriodShown = *h.period;
                ShowMortgageBillProperty(h.bill);
            }
            // The message does not replace the list entry: this outcome is not Posted either, so
            // the record is also printed below.
            if (h.outcome == MortgageHandling::Outcome::IntegrityError)
                dialogs().message(QLatin1String(IntegrityErrorTitle), h.bill.integrityText(), DialogIcon::Critical,
                                  DialogButtons::Ok);
            if (h.outcome != MortgageHandling::Outcome::Posted)
                exceptions.print(r);
        }
        // Reached with an empty file as well. The closing message says that the run got to the end
        // of the file, not that each record was posted.
        exceptions.finish();
    } catch (const PrintError& e) {
        // A failure of the list ends the run at the current record; the remaining ones are not
        // tried.
        ShowPrintFailure(canvas, e);
        close();
        return;
    }
    dialogs().message(Title, QStringLiteral("Update Complete"), DialogIcon::None, DialogButtons::Ok);
    close();
}

void frmREMortgageCompanies::txtBillNo_LostFocus()
{
    // During a run the box is filled by showRecord(), and a look-up from here would overwrite what
    // the run is showing.
    if (m_running || txtBillNo->text().trimmed().isEmpty())
        return;
    // The box is rewritten first and the look-up reads it back, so the number searched for is the
    // one on the screen. If the bill is not found, the other boxes keep their contents.
    txtBillNo->setText(FormatRightAligned(txtBillNo->text().trimmed(), QStringLiteral("####0")));
    const CurrentBill bill = readCurrentBill(Connection(), TaxKind::RealEstate, txtBillNo->text());
    if (bill.found())
        ShowMortgageBillProperty(bill);
}

void frmREMortgageCompanies::showRecord(const MortgageRecord& r)
{
    txtBillNo->setText(r.billNo);
    txtChecknum->setText(r.checknum);
    txtPayor->setText(r.payor);
    // The import loop does not return to the event loop between records by itself, so the new
    // texts have to be painted explicitly.
    repaintProgress({txtBillNo, txtChecknum, txtPayor});
}

void frmREMortgageCompanies::ShowMortgageBillProperty(const CurrentBill& bill)
{
    const BillRecord& row = bill.bill;
    txtControl->setText(row.text("Control"));
    // These columns are shown without their padding; the control number and the assessed values
    // are shown as they come.
    const std::pair<QLineEdit*, const char*> trimmed[] = {
        {txtName, "Name"},   {txtAddr1, "Addr1"},       {txtAddr2, "Addr2"},       {txtCity, "City"},
        {txtZipCode, "ZipCode"}, {txtZipCode2, "ZipCode2"}, {txtMap, "Map"},       {txtDesc1, "Desc1"},
        {txtDesc2, "Desc2"}, {txtDesc3, "Desc3"},       {txtDeedBook, "DeedBook"}, {txtDeedPage, "DeedPage"},
        {txtAcreage, "Acreage"}};
    for (const auto& [box, column] : trimmed)
        box->setText(row.text(QLatin1String(column)).trimmed());
    cboState->setEditText(row.text("State").trimmed());
    cboLandUse->setEditText(row.text("LandUse").trimmed());
    txtAssLand->setText(row.text("AssLand"));
    txtAssImpr->setText(row.text("AssImpr"));
    // Added up here rather than read from the row. The 'f' format with no decimals prevents an
    // exponent: 12000 and 45500 give "57500".
    txtAssTotal->setText(QString::number(row.number("AssLand") + row.number("AssImpr"), 'f', 0));
    // An adjustment number of 0 is shown as an empty box.
    txtAdjNo->setText(bill.adjNo > 0 ? QString::number(bill.adjNo) : QString());
    ComputeMortgagePeriodAmounts(row);
    repaint();
}

void frmREMortgageCompanies::ComputeMortgagePeriodAmounts(const BillRecord& billRow)
{
    // The same period is passed in all three places, so no part of the bill is computed for
    // another period than PeriodShown.
    const AmountsAtPeriods a = amountsAtPeriods<RealEstate>(billRow, {PeriodShown, PeriodShown, PeriodShown});
    // An item the bill does not have counts as zero instead of being an error, so boxes that are
    // hidden can be filled the same way.
    auto shown = [&](const char* item) {
        const ItemAmount* i = a.find(QLatin1String(item));
        return i ? i->shown : Money();
    };
    txtCounty->setText(FormatByMask(shown("County"), AmountMask));
    txtC1Face->setText(FormatByMask(shown("C1Face"), AmountMask));
    txtTwp->setText(FormatByMask(shown("Twp"), AmountMask));
    // Builds the item name from the box number, "S2Face" for box 2. The temporary bytes live until
    // the end of the whole statement, so the pointer is still valid inside shown().
    for (int i = 1; i <= 3; ++i)
        txtSpecFace[i]->setText(FormatByMask(shown(QStringLiteral("S%1Face").arg(i).toLatin1().constData()), AmountMask));
    // The county total holds the library's share as well, as the match does.
    txtCTotal->setText(FormatByMask(a.bodyTotals[CountyBody], AmountMask));
    txtTTotal->setText(FormatByMask(a.bodyTotals[MunicipalBody], AmountMask));
    // The grand total is the sum of the two body totals, not of the boxes above: 100.00 for the
    // county and 250.00 for the municipality give 350.00.
    txtTotal->setText(FormatByMask(a.bodyTotals[CountyBody] + a.bodyTotals[MunicipalBody], AmountMask));
    // The payment amount is this computed total for PeriodShown, not a figure taken from the
    // mortgage company's record.
    txtAmount->setText(txtTotal->text());
}
