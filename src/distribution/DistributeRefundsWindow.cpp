/*
 * Takes the collector through the waiting refunds one by one and distributes the accepted ones
 * under a single key. Form_Load fixes that key and counts the refunds already under it, and closes
 * the window if either read fails. The click handler then walks the recordset, shows each row in
 * boxes that cannot be edited, and lets the answer decide between writing, skipping and stopping.
 * The count in m_underKey moves with each refund written, because it is passed along with the next
 * write.
 */
#include "distribution/DistributeRefundsWindow.h"

#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Handlers.h"
#include "platform/ProgramState.h"
#include "platform/Twips.h"
#include "db/Recordset.h"
#include "common/Keys.h"
#include "distribution/Distribution.h"
#include "distribution/DistributionWindows.h"

#include <QLabel>
#include <QShortcut>

namespace {

const QString Title = QStringLiteral("Distribute Refunds");

} // namespace

DistributeRefundsWindow::DistributeRefundsWindow(TaxKind kind, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    setWindowTitle(Title);
    createControls();
    if (kind == TaxKind::PerCapita)
        setPerCapitaBackground(this);
}

void DistributeRefundsWindow::createControls()
{
    resize(twips(9720, 5970));
    const bool re = m_kind == TaxKind::RealEstate;
    QFont bold = font();
    bold.setBold(true);
    // Makes a read-only box, with a label to go with it unless the caption is empty; the label's
    // place is then ignored.
    auto shown = [&](QWidget* parent, const QString& caption, QRect labelPlace, QRect place, int length, bool isBold) {
        if (!caption.isEmpty())
            label(parent, caption, labelPlace, Qt::AlignRight);
        QLineEdit* e = textBox(parent, place, length);
        e->setEnabled(false);
        if (isBold)
            e->setFont(bold);
        return e;
    };
    txtControl = shown(this, QStringLiteral("Control #:"), twips(480, 240, 735, 255), twips(1320, 240, 735, 285), 6, true);
    // For per capita the three map pointers stay null, so other code must test the kind before
    // using them, as showRefund does.
    if (re) {
        label(this, QStringLiteral("Map #:"), twips(2400, 240, 555, 255), Qt::AlignRight);
        txtMap3 = shown(this, {}, {}, twips(3000, 240, 855, 285), 8, false);
        label(this, QStringLiteral("-"), twips(3870, 240, 90, 255), Qt::AlignHCenter);
        txtMap4 = shown(this, {}, {}, twips(3960, 240, 735, 285), 6, false);
        label(this, QStringLiteral("-"), twips(4710, 240, 90, 255), Qt::AlignHCenter);
        txtMap5 = shown(this, {}, {}, twips(4800, 240, 1095, 285), 9, false);
    }
    // Per capita has no map boxes, and its bill and adjustment boxes sit 240 twips further right.
    // Each label starts 600 to the left of its box: 6000 for a bill box at 6600.
    const int billLeft = re ? 6600 : 6840;
    const int adjLeft = re ? 8280 : 8520;
    txtBillNo = shown(this, QStringLiteral("Bill #:"), twips(billLeft - 600, 240, 495, 255), twips(billLeft, 240, 855, 285),
                      20, true);
    txtAdjNo = shown(this, QStringLiteral("Adj #:"), twips(adjLeft - 600, 240, 495, 255), twips(adjLeft, 240, 375, 285),
                     2, true);
    txtRecnum = shown(this, {}, {}, twips(1320, 720, 1695, 285), 12, true);
    // The hidden box is still filled for each refund, but the write takes the receipt number from
    // the recordset.
    txtRecnum->hide();  // its "Receipt #:" label is hidden with it
    txtRecNumID = shown(this, {}, {}, twips(3120, 720, 375, 285), 1, true);

    fraRefundInfo = new QGroupBox(QStringLiteral("&Refund Information"), this);
    fraRefundInfo->setGeometry(twips(120, 1440, 9375, 3855));
    fraRefundInfo->setFont(bold);
    txtRefund = shown(fraRefundInfo, QStringLiteral("Refund Amount:"), twips(360, 480, 1320, 195), twips(1800, 480, 1215, 285),
                      0, true);
    QFont big(QStringLiteral("MS Sans Serif"));
    big.setPointSizeF(9.75);
    big.setBold(true);
    QLabel* disbLabel = label(fraRefundInfo, QStringLiteral("REFUND DISTRIBUTION #:"), twips(3960, 480, 2895, 255));
    disbLabel->setFont(big);
    txtDisbNum = shown(fraRefundInfo, {}, {}, twips(6960, 450, 495, 285), 2, false);
    txtDisbNum->setFont(big);
    txtName = shown(fraRefundInfo, QStringLiteral("Name:"), twips(1080, 1200, 1215, 255), twips(2400, 1200, 3255, 285), 50, false);
    txtAddr1 = shown(fraRefundInfo, QStringLiteral("Address 1:"), twips(1080, 1560, 1215, 255), twips(2400, 1560, 3255, 285), 50, false);
    txtAddr2 = shown(fraRefundInfo, QStringLiteral("Address 2:"), twips(1080, 1920, 1215, 255), twips(2400, 1920, 3255, 285), 50, false);
    txtCity = shown(fraRefundInfo, QStringLiteral("City:"), twips(1080, 2280, 1215, 255), twips(2400, 2280, 2535, 285), 35, false);
    label(fraRefundInfo, QStringLiteral("State:"), twips(1080, 2670, 1215, 255), Qt::AlignRight);
    cboState = newCombo(fraRefundInfo, twips(2400, 2640, 615, 315), ComboEntry::TypedAdded);
    cboState->setEnabled(false);
    // The combo box is not made by the helper above, so it takes its font from the name box to
    // match its neighbours.
    cboState->setFont(txtName->font());
    txtZipCode = shown(fraRefundInfo, QStringLiteral("Zipcode:"), twips(3000, 2640, 795, 255), twips(3840, 2640, 735, 285), 5, false);
    label(fraRefundInfo, QStringLiteral("-"), twips(4590, 2640, 90, 255), Qt::AlignHCenter);
    txtZipCode2 = shown(fraRefundInfo, {}, {}, twips(4680, 2640, 615, 285), 4, false);
    txtDesc1 = shown(fraRefundInfo, QStringLiteral("Reason for Refund:"), twips(480, 3360, 1815, 255),
                     twips(2400, 3360, 3255, 285), 50, true);
    cmDistributeRefunds = new QPushButton(QStringLiteral("DISTRIBUTE REFUNDS"), fraRefundInfo);
    cmDistributeRefunds->setGeometry(twips(6600, 1920, 2055, 735));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), fraRefundInfo);
    cmdCancel->setGeometry(twips(7080, 2880, 1140, 390));
    connect(cmDistributeRefunds, &QPushButton::clicked, this,
            Trapped(this, &DistributeRefundsWindow::cmDistributeRefunds_Click));
    connect(cmdCancel, &QPushButton::clicked, this, Trapped(this, &DistributeRefundsWindow::cmdCancel_Click));
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            Trapped(this, &DistributeRefundsWindow::cmdCancel_Click));
}

// The key has to be read before the count, which is taken for that key. Both reads share one trap,
// so the window never stays open with only one of them done.
void DistributeRefundsWindow::Form_Load()
{
    centreOnMainWindow(this, 390);
    if (!RunTrapped(Title, [&] {
        m_key = nextRefundKey(Connection(), m_kind, CurrentTaxYear);
        m_underKey = refundsUnderKey(Connection(), m_kind, m_key);
    })) {
        close();
        return;
    }
    // The two digits after the first four characters: "202403" gives "03".
    txtDisbNum->setText(m_key.mid(4, 2));
}

void DistributeRefundsWindow::showRefund(const Recordset& r)
{
    txtControl->setText(r.text("Control"));
    if (m_kind == TaxKind::RealEstate) {
        txtMap3->setText(r.text("Map3"));
        txtMap4->setText(r.text("Map4"));
        txtMap5->setText(r.text("Map5"));
    }
    txtBillNo->setText(r.text("BillNo"));
    txtAdjNo->setText(r.text("AdjNo"));
    txtRecnum->setText(r.text("RecNum"));
    txtRecNumID->setText(r.text("RecNumID"));
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 shows as 0.3. Trailing zeros are
    // dropped: 125.50 shows as 125.5.
    txtRefund->setText(QString::number(r.number("Refund"), 'g', 15));
    txtName->setText(r.text("Name"));
    txtAddr1->setText(r.text("Addr1"));
    txtAddr2->setText(r.text("Addr2"));
    txtCity->setText(r.text("City"));
    // Sets the text directly, so the state need not be among the entries of the list.
    cboState->setEditText(r.text("State"));
    txtZipCode->setText(r.text("ZipCode"));
    txtZipCode2->setText(r.text("ZipCode2"));
    txtDesc1->setText(r.text("Desc1"));
}

// Goes through the waiting refunds in one pass over a single recordset. The closing text starts as
// "no more refunds", which also serves when nothing was waiting, and only a cancel replaces it.
void DistributeRefundsWindow::cmDistributeRefunds_Click()
{
    QString closing = QStringLiteral("There are no more refunds to distribute.");
    DialogIcon closingIcon = DialogIcon::None;
    // A return inside the lambda leaves just the lambda, so this flag carries the early end out to
    // the code after it and keeps the closing message from appearing.
    bool ended = false;  // by a failure or a change elsewhere, already told
    // The waiting refunds are judged as they are read, before the first is shown; each one's write
    // judges again what it reads under its lock.
    if (!RunTrapped(Title, [&] {
        Recordset refunds = waitingRefunds(Connection(), m_kind, CurrentTaxYear);
        for (; !refunds.eof(); refunds.moveNext()) {
            showRefund(refunds);
            const DialogAnswer a = dialogs().message(Title, QStringLiteral("Do you want to distribute this refund?"),
                                                     DialogIcon::None, DialogButtons::YesNoCancel);
            if (a == DialogAnswer::Yes) {
                // Identifies the refund by the row the recordset stands on, not by the text in the
                // boxes.
                const RefundShown shown{CurrentTaxYear, refunds.text("RecNum"), refunds.value("RecNumID").toLongLong()};
                std::optional<QString> notWaiting;
                // Each Yes is a write of its own, so a later failure or cancel does not undo
                // refunds already distributed. The optional is filled inside the write and read
                // after it: a text means that the refund was no longer waiting, although the write
                // itself ended normally.
                if (RunWrite(Title, QString(), [&] {
                        notWaiting = distributeRefund(Connection(), m_kind, shown, m_key, m_underKey);
                    }) != WriteOutcome::Written) {
                    ended = true;
                    return;
                }
                if (notWaiting) {
                    // The run goes on: the other refunds may still wait.
                    ShowChangedElsewhere(Title, *notWaiting);
                    // Continuing still runs moveNext, so the same refund is not offered twice in
                    // this pass. The count is left alone, since nothing was added under the key.
                    continue;
                }
                // Raised only after a refund has really been written. With 5 under the key at
                // load, three successful answers pass 5, 6 and 7.
                ++m_underKey;
                dialogs().message(Title, QStringLiteral("Refund Distributed in Refund Distribution # ") + m_key.mid(4, 2)
                                             + QLatin1Char('.'),
                                  DialogIcon::None, DialogButtons::Ok);
            } else if (a == DialogAnswer::No) {
                // A No writes nothing for this refund and goes on to the next.
                dialogs().message(Title, QStringLiteral("Refund NOT Distributed!"), DialogIcon::Exclamation,
                                  DialogButtons::Ok);
            } else {
                closing = QStringLiteral("Refund Distribution CANCELLED!");
                closingIcon = DialogIcon::Exclamation;
                // Leaves only the loop. The lambda then ends normally with the flag unset, so the
                // cancellation text is shown below.
                break;
            }
        }
    }) || ended) {
        // Each refund answered Yes is written on its own; the one in hand is not.
        close();
        return;
    }
    dialogs().message(Title, closing, closingIcon, DialogButtons::Ok);
    close();
}

void DistributeRefundsWindow::cmdCancel_Click()
{
    close();
}
