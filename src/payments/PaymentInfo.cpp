/*
 * Builds the text that tells which shares of one bill are exonerated or paid, by which receipt,
 * and the total. Both public functions read the bill's receipts only when a pay flag calls for
 * them, then hand the county, municipal and school shares in that order to writeShare, while one
 * InfoWriter gathers paragraphs and total. The shares read the same Recordset, so a filter is set
 * for the share at hand before a row is read. Real estate bills add a pass over the receipts for
 * school installments.
 */
#include "payments/PaymentInfo.h"
#include "common/Keys.h"
#include "db/StoredValue.h"

#include "common/Municipality.h"
#include "db/Amounts.h"
#include "db/CodeForms.h"
#include "db/Recordset.h"
#include "payments/ReceivePayment.h"

#include <functional>

namespace {

const QString lineEnd = QStringLiteral("\n\r");  // LF then CR, as stored texts have it
const QString moneyMask = QStringLiteral("$###,###,###.00");


// Whatever is neither "D" nor "F" comes out as PENALTY, so a flag has to be checked before it gets
// here: writeShare does it with paidFlag, the installment loop with its own test for "F" and "P".
QString periodWord(const QString& flag)
{
    if (flag == QLatin1String("D"))
        return QStringLiteral("DISCOUNT");
    if (flag == QLatin1String("F"))
        return QStringLiteral("FACE");
    return QStringLiteral("PENALTY");
}

// "X" and "I" do not count as paid here: writeShare handles "X" before this test, and
// GetREPaymentInfo gives "I" its own pass.
bool paidFlag(const QString& f)
{
    return f == QLatin1String("D") || f == QLatin1String("F") || f == QLatin1String("P");
}

Money sumOf(const Recordset& rs, const QStringList& columns)
{
    Money total;
    for (const QString& c : columns)
        total += amountIn(rs, c);
    return total;
}

// Each item yields three column names, so "Abc" gives "Abc", "DAbc" and "PAbc". The sum takes all
// three whatever the pay flag says.
QStringList tripled(const QStringList& items)
{
    QStringList out;
    for (const QString& i : items)
        out << i << QLatin1Char('D') + i << QLatin1Char('P') + i;
    return out;
}

// The text as both kinds build it; only the receipts read and a few literals differ.
class InfoWriter
{
public:
    // In capitals; another flag names no municipality.
    explicit InfoWriter(const QString& btFlag) : m_word(municipalityWord(btFlag, QString()).toUpper()) {}

    QString subject(int body) const
    {
        return body == 0 ? QStringLiteral("COUNTY") : body == 1 ? m_word : QStringLiteral("SCHOOL");
    }

    void exonerated(int body)
    {
        m_text += QStringLiteral("The ") + subject(body) + QStringLiteral(" portion of this bill has been exonerated.") + lineEnd
                  + lineEnd;
    }

    // Reads the row the recordset stands on, so the caller must have moved to the right receipt
    // first. The amount also goes into the running total, which makes one call per counted payment
    // the rule.
    void paragraph(const QString& sentence, const Recordset& receipt, const QString& checkLabel, Money amount)
    {
        const QDate credited = StoredDate(receipt.value("RDate"));
        m_text += sentence + lineEnd;
        m_text += QStringLiteral("          Paid By: ") + receipt.text("Payor") + lineEnd;
        m_text += QStringLiteral("          Receipt #: ") + receipt.text("Recnum") + checkLabel + receipt.text("Checknum") + lineEnd;
        // A receipt without a valid date leaves the date blank and still shows its amount.
        m_text += QStringLiteral("          Date Credited: ") + (credited.isValid() ? credited.toString("MM/dd/yyyy") : QString())
                  + QStringLiteral(" - Amount Paid: ") + FormatByMask(amount, moneyMask) + lineEnd;
        m_text += lineEnd;
        m_total += amount;
    }

    // A share flagged paid that no receipt carries: its sentence alone, nothing counted.
    void unsupported(const QString& sentence) { m_text += sentence + lineEnd + lineEnd; }

    QString result() const
    {
        // With nothing written there is no total line either: the empty result is what makes
        // ShowPaymentInformation say that no payments were made. A bill with only exonerated
        // shares has text, and so ends with a total of zero.
        if (m_text.isEmpty())
            return {};
        return m_text + QStringLiteral("TOTAL PAID: ") + FormatByMask(m_total, moneyMask);
    }

private:
    QString m_word;
    QString m_text;
    Money m_total;
};

// The latest receipt (highest Recnum; rows come in that order) whose flag for the body is set.
bool moveToPayingReceipt(Recordset& rs, const QString& flagColumn)
{
    // The filter stays on the recordset after the return, so that the paragraph reads the row
    // found here. The next share or the installment pass sets its own.
    rs.setFilter([flagColumn](const Recordset& r) { return !ColumnCheck::isBlankCode(r.text(flagColumn)); });
    if (rs.eof())
        return false;
    rs.moveLast();
    return true;
}

// Indexed by body, in the same order as the flags arrays and InfoWriter::subject: county,
// municipality, school. A change of order in one place must be made in all of them.
const char* const flagColumns[3] = {"CPayFlag", "TPayFlag", "SPayFlag"};

// The bill's flag alone decides whether a share is mentioned; the receipts only supply the
// details. For example, "F" with a matching receipt gives a full paragraph, "F" without one gives
// the sentence alone, and a blank flag gives nothing.
void writeShare(InfoWriter& w, Recordset* receipts, int body, const QString& flag, const QStringList& amountColumns,
                const std::function<QString(const QString&)>& checkLabel)
{
    if (flag == QLatin1String("X")) {
        w.exonerated(body);
        return;
    }
    if (!paidFlag(flag))
        return;
    const QString sentence = QStringLiteral("The ") + w.subject(body) + QStringLiteral(" portion of this bill has been paid in full at ")
                             + periodWord(flag) + QLatin1Char('.');
    // The null test comes first because the recordset is opened only for some flags, and the
    // filter would otherwise be set through a null pointer.
    if (!receipts || !moveToPayingReceipt(*receipts, QLatin1String(flagColumns[body]))) {
        w.unsupported(sentence);
        return;
    }
    w.paragraph(sentence, *receipts, checkLabel(flag), sumOf(*receipts, amountColumns));
}

// The bill's receipts as stored, and their voids: the information decides from their flags and
// amounts, so a value beyond the table among them is refused in words first.
void expectReceiptsWithinTable(DatabaseConnection& db, const char* receipts, const char* voids, const QString& billNo)
{
    // Names the offending row by its printed receipt number, so that a refusal points to a receipt
    // the user can look up.
    const auto named = [](const BillRecord& r) {
        return QStringLiteral("receipt ") + ReceiptNumberPrintForm(r.text(QStringLiteral("Recnum")).trimmed());
    };
    expectStoredRowsWithinTable(db, QLatin1String(receipts), QStringLiteral("BillNo = ?"), {billNo}, named);
    // The per capita caller passes null for the voids, which leaves this second check out.
    if (voids)
        expectStoredRowsWithinTable(db, QLatin1String(voids), QStringLiteral("BillNo = ?"), {billNo}, named);
}

} // namespace

QString GetREPaymentInfo(DatabaseConnection& db, const PaymentInfoBill& bill, const QString& btFlag)
{
    InfoWriter w(btFlag);
    const QString flags[3] = {bill.cPayFlag, bill.tPayFlag, bill.sPayFlag};
    std::optional<Recordset> receipts;
    // "I" has to open the receipts too: paidFlag does not accept it, and a bill with only school
    // installments paid would otherwise find no recordset in the pass below.
    if (paidFlag(flags[0]) || paidFlag(flags[1]) || paidFlag(flags[2]) || flags[2] == QLatin1String("I")) {
        expectReceiptsWithinTable(db, "LKReceipt", "LKVoidReceipt", bill.billNo);
        // The outer join with the null test keeps only receipts that have no void row. The order
        // by Recnum is needed as well, because moveToPayingReceipt takes the last row as the
        // latest receipt.
        receipts = db.open(QStringLiteral(
                               "Select LKReceipt.*, LKVoidReceipt.Recnum as VRecNum from LKReceipt left outer join LKVoidReceipt "
                               "on LKReceipt.Recnum = LKVoidReceipt.Recnum where LKReceipt.BillNo = ? and "
                               "LKVoidReceipt.Recnum is null order by LKReceipt.Recnum"),
                           {bill.billNo});
    }
    const auto& items = RealEstate::bodyItems();
    const auto label = [](const QString&) { return QStringLiteral(" - Check #: "); };
    for (int body = 0; body < 3; ++body) {
        // Installments can be spread over several receipts, while writeShare reports one receipt
        // per share, so the school share is left to the pass below.
        if (body == SchoolBody && flags[2] == QLatin1String("I"))
            break;
        writeShare(w, receipts ? &*receipts : nullptr, body, flags[body], tripled(items[body]), label);
    }
    if (flags[2] == QLatin1String("I") && receipts) {
        Recordset& rs = *receipts;
        // Replaces the filter left by the municipal or county share, which would hide installment
        // receipts that paid nothing else.
        rs.setFilter([](const Recordset& r) { return r.text("SPayFlag") == QLatin1String("I"); });
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            // One receipt may carry more than one installment, and each one flagged "F" or "P"
            // gets its own paragraph and is counted by itself.
            for (int i = 1; i <= 3; ++i) {
                const QString f = rs.text(QStringLiteral("Pay%1Flag").arg(i));
                if (f != QLatin1String("F") && f != QLatin1String("P"))
                    continue;
                Money amount = amountIn(rs, QStringLiteral("Payment%1").arg(i));
                // The penalty is held in its own column and counts only under "P": a Payment2 of
                // 100.00 with a PenPayment2 of 10.00 shows 110.00 for "P", but 100.00 for "F".
                if (f == QLatin1String("P"))
                    amount += amountIn(rs, QStringLiteral("PenPayment%1").arg(i));
                w.paragraph(QStringLiteral("The SCHOOL PAYMENT #%1 portion of this bill has been paid at %2.")
                                .arg(i)
                                .arg(periodWord(f)),
                            rs, QStringLiteral(" - Check #: "), amount);
            }
        }
    }
    return w.result();
}

QString GetPCPaymentInfo(DatabaseConnection& db, const PaymentInfoBill& bill, const QString& btFlag)
{
    InfoWriter w(btFlag);
    const QString flags[3] = {bill.cPayFlag, bill.tPayFlag, bill.sPayFlag};
    std::optional<Recordset> receipts;
    if (paidFlag(flags[0]) || paidFlag(flags[1]) || paidFlag(flags[2])) {
        expectReceiptsWithinTable(db, "PCReceipt", nullptr, bill.billNo);
        // BillNo is the same in all rows read, so Recnum decides the order and the last matching
        // row is the latest receipt.
        receipts = db.open(QStringLiteral("Select * from PCReceipt where Billno = ? order by BillNo, Recnum"),
                           {bill.billNo});
    }
    const auto& items = PerCapita::bodyItems();
    for (int body = 0; body < 3; ++body) {
        // The school paragraph at face has no blank after the colon, as the stored texts show.
        const auto label = [body](const QString& flag) {
            return body == SchoolBody && flag == QLatin1String("F") ? QStringLiteral(" - Check #:")
                                                                   : QStringLiteral(" - Check #: ");
        };
        writeShare(w, receipts ? &*receipts : nullptr, body, flags[body], tripled(items[body]), label);
    }
    return w.result();
}
