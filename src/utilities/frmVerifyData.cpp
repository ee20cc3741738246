/*
 * Checks and repairs the data file in one run started by a single button, showing counts as it
 * goes. The run prepares the printer, then does the judgement, the checks and the log entries
 * inside one transaction; once that is committed it finishes the log, shows the findings, fills
 * field defaults and compacts the file. Each phase leaves its results in members that the later
 * phases and the closing message read, so the order of the calls matters. A failure before the
 * commit ends in failed(), and one in the defaults or the compaction ends in unfinished(), which
 * tells what is already stored.
 */
#include "utilities/frmVerifyData.h"

#include "utilities/FileJudgement.h"

#include "platform/Dialogs.h"
#include "platform/Handlers.h"
#include "platform/Twips.h"
#include "platform/KeepAnswering.h"
#include "printing/Canvas.h"
#include "printing/PrinterSettings.h"
#include "printing/Printers.h"
#include "db/DatabaseConnection.h"
#include "db/DataFileWait.h"
#include "db/ReadJudgement.h"
#include "db/Transaction.h"
#include "utilities/DataFile.h"

namespace {

const QString Title = QStringLiteral("Verify Data Integrity");
const QString NotCompleted = QStringLiteral("Data Integrity Check DID NOT Complete Succesfully!");
// Holds only while the repair transaction is uncommitted, so it is used in the catch around that
// transaction and nowhere after it.
const QString NothingRepaired = QStringLiteral("Nothing was repaired.");
const QString LogNotPrinted = QStringLiteral("The repairs were made, but their log was not printed.");
// Used for both logs, the one of the repairs and the one of the filled nulls; in both cases the
// data is stored before the printer can fail.
const QString NotCompacted =
    QStringLiteral("The check and its repairs are stored; only the compaction of the data file was not made.");
const QString DefaultsNotSet = QStringLiteral("The check and its repairs are stored; only the field defaults and the "
                                              "compaction of the data file were not finished.");

// A count box: locked, right-aligned, "0" at load.
QLineEdit* countBox(QWidget* parent, int left, int top, int width)
{
    auto* box = new QLineEdit(QStringLiteral("0"), parent);
    box->setGeometry(twips(left, top, width, 285));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    // Read-only alone would still let Tab stop here; without focus the keyboard skips the counts.
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// Callers give the horizontal alignment only; vertical centring is added here. The parent owns the
// label, so a caller may ignore the returned pointer.
QLabel* caption(QWidget* parent, const QString& text, int left, int top, int width,
                Qt::Alignment align = Qt::AlignRight)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(twips(left, top, width, 255));
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

QString reasonOf(const std::exception& e)
{
    // The pointer form of the cast gives null for another exception type instead of throwing, so
    // other exceptions fall through to what(), which is read as UTF-8.
    if (const auto* db = dynamic_cast<const DbError*>(&e))
        return db->text();
    return QString::fromUtf8(e.what());
}

} // namespace

frmVerifyData::frmVerifyData(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Verify Data Integrity"));
    createControls();
}

void frmVerifyData::createControls()
{
    lblWarning = new QLabel(QStringLiteral("IT IS HIGHLY RECOMMENDED THAT YOU BACK UP YOUR DATABASE BEFORE RUNNING THIS "
                                           "UTILITY.  To backup, Select \"BACKUP DATABASE\" from the \"UTILITIES\" menu."),
                            this);
    lblWarning->setGeometry(twips(360, 240, 4695, 855));
    lblWarning->setWordWrap(true);
    lblWarning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont warningFont(QStringLiteral("MS Sans Serif"));
    warningFont.setPointSizeF(8.25);
    warningFont.setBold(true);
    lblWarning->setFont(warningFont);

    cmdVerify = new QPushButton(QStringLiteral("&Verify Data"), this);
    cmdVerify->setGeometry(twips(5400, 360, 1935, 495));
    connect(cmdVerify, &QPushButton::clicked, this, Trapped(this, &frmVerifyData::cmdVerify_Click));

    lblRealEstate = caption(this, QStringLiteral("Real Estate:"), 360, 1320, 975);
    lblPerCapita = caption(this, QStringLiteral("Per Capita:"), 4440, 1320, 975);
    lblRECorrected = caption(this, QStringLiteral("Corrected:"), 3360, 1800, 855, Qt::AlignLeft);
    lblPCCorrected = caption(this, QStringLiteral("Corrected:"), 7440, 1800, 855, Qt::AlignLeft);

    // Seven rows 360 apart; the real estate captions end at 1815, the per capita ones at 5895.
    struct Row
    {
        // The box fields are addresses of the window's own pointers, so the loop below can store
        // each new box in its member. A row without corrected boxes has null in both; only
        // reCorrected is tested, so the two must be set or left null together.
        QString re, pc;
        QLineEdit** reCount;
        QLineEdit** pcCount;
        QLineEdit** reCorrected;
        QLineEdit** pcCorrected;
        VerifyBox count, corrected;
    };
    const Row rows[] = {
        {"Total Bills:", "Total Bills:", &txtREBills, &txtPCBills, nullptr, nullptr, VerifyBox::Bills, VerifyBox::Bills},
        {"Adjustments:", "Adjustments:", &txtREAdjustments, &txtPCAdjustments, &txtREAdjCorrected, &txtPCAdjCorrected,
         VerifyBox::Adjustments, VerifyBox::AdjCorrected},
        {"Address Changes:", "Address Changes:", &txtREAddresses, &txtPCAddresses, &txtREAddrCorrected,
         &txtPCAddrCorrected, VerifyBox::Addresses, VerifyBox::AddrCorrected},
        {"Receipts:", "Receipts:", &txtREReceipts, &txtPCReceipts, &txtRERecCorrected, &txtPCRecCorrected,
         VerifyBox::Receipts, VerifyBox::RecCorrected},
        {"Receipts Cross Ref:", "Receipts Cross Ref:", &txtREReceipts2, &txtPCReceipts2, &txtRERecCorrected2,
         &txtPCRecCorrected2, VerifyBox::Receipts2, VerifyBox::Receipts2},
        {"Adjustments Cross Ref:", "Adjudtments Cross Ref:", &txtREAdjustments2, &txtPCAdjustments2,
         &txtREAdjCorrected2, &txtPCAdjCorrected2, VerifyBox::Adjustments2, VerifyBox::AdjCorrected2},
        {"Distributions:", "Distributions:", &txtREDistributions, &txtPCDistributions, &txtREDisbCorrected,
         &txtPCDisbCorrected, VerifyBox::Distributions, VerifyBox::Distributions},
    };
    // The seven rows run from 1800 to 1800 + 6 * 360 = 3960, which keeps them above the data table
    // captions that start at 4560.
    int top = 1800;
    for (const Row& r : rows) {
        // Reaching left as far as the row allows: the cross-reference captions are the longest.
        caption(this, r.re, 120, top, 1740);
        caption(this, r.pc, 4200, top, 1740);
        *r.reCount = countBox(this, 1920, top, 1215);
        *r.pcCount = countBox(this, 6000, top, 1215);
        // The checks know a box only by kind and VerifyBox; this map is how counter() finds the
        // widget to raise. A new row has to be entered here or its count has nowhere to go.
        m_boxes[{VerifyKind::RealEstate, r.count}] = *r.reCount;
        m_boxes[{VerifyKind::PerCapita, r.count}] = *r.pcCount;
        if (r.reCorrected) {
            *r.reCorrected = countBox(this, 3360, top, 735);
            *r.pcCorrected = countBox(this, 7440, top, 735);
            // The cross-reference and distribution checks repair nothing: their boxes stay "0".
            if (r.corrected != r.count) {
                // Where both values are equal, as with Receipts2, this assignment would replace
                // the count box under the same key, and the counts would then appear in the
                // corrected column.
                m_boxes[{VerifyKind::RealEstate, r.corrected}] = *r.reCorrected;
                m_boxes[{VerifyKind::PerCapita, r.corrected}] = *r.pcCorrected;
            }
        }
        top += 360;
    }

    lblTables = caption(this, QStringLiteral("Data Tables:"), 4560, 4560, 975);
    // Empty until a phase names a table; both the judgement of the file and the field default pass
    // write here.
    lblTableName = caption(this, QString(), 3240, 5040, 1095);
    txtNullCount = countBox(this, 4440, 5040, 1095);
    lblColumnName = caption(this, QString(), 3240, 5400, 1095);
    txtNullCount2 = countBox(this, 4440, 5400, 1095);
}

void frmVerifyData::Form_Load()
{
    setFixedSize(twips(8600, 6330));
    centreOnMainWindow(this);
}

void frmVerifyData::IncrementCounter(QLineEdit* box)
{
    // The number is kept in the box's text and nowhere else: "41" becomes "42". Text that is not a
    // number reads as 0 and so becomes "1".
    box->setText(QString::number(box->text().toLongLong() + 1));
    // Every count is exact; the window is drawn a few times a second, not for every one.
    if (!m_sincePaint.isValid() || m_sincePaint.elapsed() >= 200) {
        // The first count of a run without an earlier paint is drawn at once because the timer is
        // not yet valid. After that, counts at 50 and 150 ms only change the text and one at 210
        // ms draws again, so the phases repaint once more when they end.
        repaint();
        keepAnswering();
        m_sincePaint.restart();
    }
}

// Chooses the printer and sets page, position and font for a new log. False means no printer was
// selected, and the caller must then print nothing. It is called once for the repairs and again
// for the filled nulls.
bool frmVerifyData::PrepareVerifyLog()
{
    if (!SelectPrinterForJob(PrinterRole::Letter, PrinterMessages::NoLetterSizePrinter))
        return false;
    Canvas& c = Printer();
    c.setOrientation(Orientation::Landscape);
    c.setPaperSize(PaperSize::Letter);
    c.setPosition(0, 0);
    CanvasFont font;
    font.name = QStringLiteral("Courier New");
    font.size = 8;
    font.bold = true;
    c.setFont(font);
    return true;
}

void frmVerifyData::ReadMunicipalityKind()
{
    // The leading colons are needed: the member function of the same name hides the free one. The
    // result goes to the flag checks, so this has to run before them.
    MunicipalityKind = ::ReadMunicipalityKind(Connection());
}

void frmVerifyData::PrintRepairEntry(const QString& finding, const QString& action)
{
    ::PrintRepairEntry(Printer(), {finding, action});
}

void frmVerifyData::report(const VerifyOutcome& outcome)
{
    // Repairs are kept twice: m_run.repairs feeds the printed log together with the judgement's
    // repairs, while m_repaired holds the checks' own, since the closing message gets the
    // judgement's through m_beyond.
    m_run.repairs.insert(m_run.repairs.end(), outcome.repairs.begin(), outcome.repairs.end());
    m_repaired.insert(m_repaired.end(), outcome.repairs.begin(), outcome.repairs.end());
    m_run.findings.insert(m_run.findings.end(), outcome.findings.begin(), outcome.findings.end());
}

VerifyCounter frmVerifyData::counter()
{
    // at() throws std::out_of_range for a pair that has no box, where the index operator would add
    // a null pointer and hand it to IncrementCounter. The function captures this window, so it
    // must not outlive it.
    return [this](VerifyKind kind, VerifyBox box) { IncrementCounter(m_boxes.at({kind, box})); };
}

void frmVerifyData::VerifyREFlags()
{
    report(VerifyFlags(Connection(), VerifyKind::RealEstate, MunicipalityKind, counter()));
}

void frmVerifyData::VerifyPCFlags()
{
    report(VerifyFlags(Connection(), VerifyKind::PerCapita, MunicipalityKind, counter()));
}

void frmVerifyData::VerifyREReceipts()
{
    report(VerifyReceipts(Connection(), VerifyKind::RealEstate, counter()));
}

void frmVerifyData::VerifyPCReceipts()
{
    report(VerifyReceipts(Connection(), VerifyKind::PerCapita, counter()));
}

void frmVerifyData::VerifyREAdjustments()
{
    report(VerifyAdjustments(Connection(), VerifyKind::RealEstate, counter()));
}

void frmVerifyData::VerifyPCAdjustments()
{
    report(VerifyAdjustments(Connection(), VerifyKind::PerCapita, counter()));
}

void frmVerifyData::VerifyREDistributions()
{
    report(VerifyDistributions(Connection(), VerifyKind::RealEstate, counter()));
}

void frmVerifyData::VerifyPCDistributions()
{
    report(VerifyDistributions(Connection(), VerifyKind::PerCapita, counter()));
}


void frmVerifyData::judgeTheDataFile()
{
    // Its first seconds read the whole file before any count moves: the table being read is shown.
    const JudgementProgress progress([this](const QString& table) {
        lblTableName->setText(table);
        repaint();
        keepAnswering();
    });
    m_beyond = mendValuesBeyondTheTable(Connection(), Connection().dataFilePath(), busyRetryMs);
    lblTableName->clear();
    // These go into m_run but not into m_repaired, because m_beyond already carries them to the
    // last message. As the judgement runs first, its entries lead the log.
    m_run.repairs.insert(m_run.repairs.end(), m_beyond.repairs.begin(), m_beyond.repairs.end());
    m_run.findings.insert(m_run.findings.end(), m_beyond.findings.begin(), m_beyond.findings.end());
}

void frmVerifyData::unfinished(const QString& stored, bool stopped, const QString& reason)
{
    // Stopped here, the repairs were stored already: the stop says nothing of what was not written.
    QString text = NotCompleted + QStringLiteral("\n\n") + stored;
    // A stop adds the waiting text and, below it, any reason; without a stop only a non-empty
    // reason is added. With stopped true and an empty reason the text therefore ends at the advice
    // to try again.
    if (stopped)
        text += QLatin1Char(' ') + DataFileWaitStoppedText
                + QStringLiteral(" Try again when the other workstation has finished.")
                + (reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason);
    else if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    // The repairs are stored: the box tells each of them, as the log does.
    if (m_beyond.any())
        text += QStringLiteral("\n\n") + verifyCompletionText(m_beyond, m_repaired);
    else if (!m_repaired.empty())
        text += QStringLiteral("\n\n") + repairedText(m_repaired);
    // The window closes once the box is answered, so callers return straight after this function.
    dialogs().message(Title, text, DialogIcon::Critical, DialogButtons::Ok);
    close();
}

void frmVerifyData::failed(const QString& reason)
{
    dialogs().message(Title, reason.isEmpty() ? NotCompleted : NotCompleted + QStringLiteral("\n\n") + reason,
                      DialogIcon::Critical, DialogButtons::Ok);
    close();
}

void frmVerifyData::cmdVerify_Click()
{
    // Results of an earlier press are dropped first; otherwise report() would append to them and
    // old repairs would be printed again.
    m_run = {};
    m_repaired.clear();
    m_beyond = {};
    // The run judges every value itself: it mends or names what lies beyond the table.
    const ReadsUnjudged judgedByTheRun(Connection());
    try {
        if (!PrepareVerifyLog())
            return;
        ReadMunicipalityKind();
        // The repairs of the run stand or fall together, and their log is finished only once they
        // are stored: a failure or a kill before leaves nothing repaired and no log, and no log
        // comes out of repairs that were not made. The transaction begins with the write lock, so
        // another copy's posting waits for the run.
        Transaction repairs(Connection());
        // Comes before the checks so that they read the values as mended, within the same
        // transaction.
        judgeTheDataFile();
        VerifyREFlags();
        VerifyPCFlags();
        VerifyREReceipts();
        VerifyPCReceipts();
        VerifyREAdjustments();
        VerifyPCAdjustments();
        VerifyREDistributions();
        VerifyPCDistributions();
        // Printed before the commit on purpose: an exception from the printer here still undoes
        // the repairs. The document stays open until endDoc() below.
        for (const RepairEntry& r : m_run.repairs)
            PrintRepairEntry(r.finding, r.action);
        repairs.commit();
    } catch (const std::exception& e) {
        // Nothing was repaired: the log of the repairs not made goes.
        try {
            // A second failure while discarding the log is swallowed, so that the first one is the
            // reason shown.
            Printer().killDoc();
        } catch (...) {
        }
        // The transaction object belongs to the try block and is already destroyed here, so the
        // message box does not wait with the transaction open.
        failed(NothingRepaired + QStringLiteral("\n\n") + reasonOf(e));
        return;
    }
    // The repairs are stored whatever the printer does now; the run goes on.
    try {
        // Has a try of its own because the commit is done: in the catch above, a printer failure
        // would be reported as nothing repaired.
        Printer().endDoc();
    } catch (const std::exception& e) {
        dialogs().message(Title, LogNotPrinted + QStringLiteral("\n\n") + reasonOf(e), DialogIcon::Exclamation,
                          DialogButtons::Ok);
    }
    repaint();
    keepAnswering();
    m_sincePaint.restart();
    // Shown once the repairs are in: a box that waits for OK must not hold the data file from
    // another program meanwhile.
    for (const VerifyFinding& f : m_run.findings)
        dialogs().message(f.title, f.text, f.icon, DialogButtons::Ok);
    // On false the message has been shown and the window closed already, so nothing more is said
    // here.
    if (!RunFieldDefaultPass())
        return;
    // Calling an empty std::function throws, hence the test.
    if (beforeCompaction)
        beforeCompaction();
    CompactDataFile();
}

bool frmVerifyData::RunFieldDefaultPass()
{
    // Kept in a member because the compaction needs the path after the connection has been closed.
    m_dataFile = Connection().dataFilePath();
    txtNullCount->setText(QStringLiteral("0"));
    txtNullCount2->setText(QStringLiteral("0"));
    lblTableName->clear();
    lblColumnName->clear();
    repaint();
    keepAnswering();
    FieldDefaultProgress progress;
    // Two separate tallies: tables reported go to the upper box and columns to the lower, so 3
    // tables with 10 columns in total end as 3 and 10.
    progress.table = [this](const QString& table) {
        lblTableName->setText(table);
        IncrementCounter(txtNullCount);
    };
    progress.column = [this](const QString& column) {
        lblColumnName->setText(column);
        IncrementCounter(txtNullCount2);
    };
    m_fieldDefaults = RunWaitingForDataFileItself(
        m_dataFile, [&] { return runFieldDefaultPass(Connection(), m_dataFile, progress, busyRetryMs); });
    repaint();
    keepAnswering();
    // Told before the result is tested, because a pass that did not complete may still have filled
    // some nulls, and unfinished() builds its text from m_beyond.
    tellNullsFilled();
    if (!m_fieldDefaults.completed) {
        unfinished(DefaultsNotSet, m_fieldDefaults.stopped,
                   m_fieldDefaults.stopped ? QString() : m_fieldDefaults.failure);
        return false;
    }
    return true;
}

void frmVerifyData::tellNullsFilled()
{
    if (m_fieldDefaults.filled.empty())
        return;
    // Added before any printing, so the last message names the fills even when no printer is
    // selected or the log fails.
    for (const NullsFilled& f : m_fieldDefaults.filled)
        m_beyond.mended << nullsFilledText(f);
    // The first log has come out already: these fills have one of their own.
    try {
        if (!PrepareVerifyLog())
            return;
        for (const NullsFilled& f : m_fieldDefaults.filled)
            ::PrintRepairEntry(Printer(), nullsFilledEntry(f));
        Printer().endDoc();
    } catch (const std::exception& e) {
        try {
            Printer().killDoc();
        } catch (...) {
        }
        dialogs().message(Title, LogNotPrinted + QStringLiteral("\n\n") + reasonOf(e), DialogIcon::Exclamation,
                          DialogButtons::Ok);
    }
}

void frmVerifyData::CompactDataFile()
{
    // Done while the connection is still open, since the windows rely on it and it is closed just
    // below.
    CloseOtherWindows(QString::fromLatin1(staticMetaObject.className()));
    repaint();
    keepAnswering();
    Connection().close();

    QString error;
    bool stopped = false;
    // Takes the tables to rebuild from the field default pass, so that pass must have run first.
    // The outcome comes back in three parts: the result, the error text and whether the wait was
    // stopped.
    const bool compacted = RunWaitingForDataFileItself(m_dataFile, [&] {
        return compactDataFile(m_dataFile, m_fieldDefaults.tablesToRebuild, &error, busyRetryMs, &stopped);
    });

    // The compaction was not made, and its hold is not waited for a second time.
    if (stopped) {
        // The argument is evaluated first, so the data source is reopened before the message box
        // appears, and whatever text that returns is shown as the reason.
        unfinished(NotCompacted, true, ReopenDataSourceWithoutWaiting(m_dataFile));
        return;
    }
    // Reopened whatever happened: every window relies on the connection.
    QString reopenError;
    bool reopenStopped = false;
    // A failure to reopen is held as text instead of leaving the function, so that the outcome of
    // the compaction is still reported with it. The stopped wait is caught apart because it gets a
    // milder icon below.
    try {
        ReopenDataSource();
    } catch (const WaitStopped& e) {
        reopenError = e.text();
        reopenStopped = true;
    } catch (const DbError& e) {
        reopenError = e.text();
    }
    // A failed compaction is reported ahead of a failed reopening; when both failed, the two texts
    // are joined in one message.
    if (!compacted) {
        unfinished(NotCompacted, false, reopenError.isEmpty() ? error : error + QStringLiteral("\n\n") + reopenError);
        return;
    }
    // Here the compaction succeeded and only the reopening did not. The icon is Information only
    // if the wait was stopped and no value was left as it was; a database error, or any value
    // left, gives Exclamation.
    if (!reopenError.isEmpty()) {
        dialogs().message(Title, verifyCompletionText(m_beyond, m_repaired) + QStringLiteral("\n\n") + reopenError,
                          reopenStopped && m_beyond.leftAsTheyAre.isEmpty() ? DialogIcon::Information
                                                                            : DialogIcon::Exclamation,
                          DialogButtons::Ok);
        close();
        return;
    }
    // Even a complete run ends with Exclamation when leftAsTheyAre has entries, since those values
    // are still in the file unmended.
    dialogs().message(Title, verifyCompletionText(m_beyond, m_repaired),
                      m_beyond.leftAsTheyAre.isEmpty() ? DialogIcon::Information : DialogIcon::Exclamation,
                      DialogButtons::Ok);
    close();
}
