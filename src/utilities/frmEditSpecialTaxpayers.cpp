/*
 * Records the amounts single taxpayers owe for those special taxes that allow special taxpayers.
 * Work goes in two steps: a control or bill number calls up a bill into TaxpayerBill and its taxes
 * into the grid, then a tax name opens the amount. Accept and Delete compare the database with the
 * amount in the grid's rows and with the bill as it was called up, then change the taxpayer's row
 * and the bill's tax slot in one transaction. After Accept the bill is dropped but the tax and
 * amount stay; after Delete the bill stays and the tax is cleared.
 */
#include "utilities/frmEditSpecialTaxpayers.h"

#include "common/Format.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/FocusEvents.h"
#include "platform/Handlers.h"
#include "platform/Twips.h"
#include "platform/TypingLimit.h"
#include "db/Amounts.h"
#include "db/ColumnLimits.h"
#include "db/DatabaseConnection.h"
#include "db/Transaction.h"
#include "utilities/RateRows.h"
#include "utilities/RateWindowParts.h"
#include "utilities/SpecialTaxesStore.h"

#include <QHeaderView>
#include <QTimer>

namespace {

const QString Caption = QStringLiteral("Edit Special Taxpayers");
const QString DeleteTitle = QStringLiteral("Delete Special Tax");
// How Amount shows a stored amount; a typed one it cannot show (below zero, nine whole digits) is refused.
const QString AmountMask = QStringLiteral("#######0.00");

} // namespace

frmEditSpecialTaxpayers::frmEditSpecialTaxpayers(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmEditSpecialTaxpayers"));
    setWindowTitle(Caption);
    createControls();
}

void frmEditSpecialTaxpayers::createControls()
{
    lblTwpBoro = new QLabel(this);
    lblTwpBoro->setGeometry(twips(120, 120, 6255, 285));
    lblTwpBoro->setAlignment(Qt::AlignCenter);
    lblTwpBoro->setFrameStyle(QFrame::Box | QFrame::Plain);
    RateLabel(this, QStringLiteral("Control #:"), 120, 540, 1095);
    txtControl = RateBox(this, 1320, 540, 975);
    // The limits of 6 here, 5 for the bill number and 6 for the tax name are also the lengths the
    // textEdited handlers below test for, so a limit and its test have to change together.
    txtControl->setMaxLength(6);
    RateLabel(this, QStringLiteral("Bill #:"), 2520, 540, 735);
    txtBillNo = RateBox(this, 3360, 540, 855);
    txtBillNo->setMaxLength(5);
    RateLabel(this, QStringLiteral("Name:"), 120, 900, 1095);
    txtName = RateBox(this, 1320, 900, 5055);
    RateLabel(this, QStringLiteral("Map #:"), 120, 1260, 1095);
    txtMap = RateBox(this, 1320, 1260, 2415);
    txtMap->setMaxLength(20);
    for (QLineEdit* shown : {txtName, txtMap})
        shown->setReadOnly(true);
    RateLabel(this, QStringLiteral("Tax Name:"), 120, 1620, 1095);
    txtTaxName = RateBox(this, 1320, 1620, 975);
    txtTaxName->setMaxLength(6);
    RateLabel(this, QStringLiteral("Description:"), 2400, 1620, 1095);
    txtDescription = RateBox(this, 3600, 1620, 1575);
    txtDescription->setReadOnly(true);
    RateLabel(this, QStringLiteral("Amount:"), 120, 1980, 1095);
    txtAmount = RateBox(this, 1320, 1980, 1215);
    for (QLineEdit* box : {txtControl, txtBillNo, txtTaxName, txtAmount})
        UpperCaseTyping(box);
    LimitToColumns({{txtControl, "Specpay", "Control"}, {txtName, "Specpay", "Name"}, {txtMap, "Specpay", "Map"},
                    {txtTaxName, "Specpay", "TaxKey"}});
    WritesNumber({txtAmount});

    cmdAccept = newButton(this, QStringLiteral("&Accept"), twips(120, 2400, 1215, 375));
    cmdDelete = newButton(this, QStringLiteral("&Delete"), twips(1380, 2400, 1215, 375));
    cmdClearTax = newButton(this, QStringLiteral("Clear &Tax"), twips(2640, 2400, 1215, 375));
    cmdClearScreen = newButton(this, QStringLiteral("&Clear Screen"), twips(3900, 2400, 1215, 375));
    cmdExit = newButton(this, QStringLiteral("&Exit"), twips(5160, 2400, 1215, 375));

    auto* caption = new QLabel(QStringLiteral("Special Taxes"), this);
    caption->setGeometry(twips(120, 2880, 6255, 255));
    caption->setAlignment(Qt::AlignCenter);
    caption->setFrameShape(QFrame::Panel);
    m_model = std::make_unique<QueryGridModel>(QVector<GridColumn>{
        {"TaxKey", "Tax Name", 1200}, {"Desc1", "Description", 2000},
        {"Amount", "Amount", 1500, Qt::AlignRight | Qt::AlignVCenter, GridMoney}});
    dtgSpecTax = new QTableView(this);
    dtgSpecTax->setGeometry(twips(120, 3135, 6255, 1695));
    // The view does not own the model; m_model does, and reopenRows() only changes the list the
    // model is bound to.
    dtgSpecTax->setModel(m_model.get());
    dtgSpecTax->setSelectionBehavior(QAbstractItemView::SelectRows);
    dtgSpecTax->verticalHeader()->hide();
    for (int c = 0; c < m_model->columns().size(); ++c)
        dtgSpecTax->setColumnWidth(c, twips(m_model->columns()[c].widthTwips));

    // The press is noted before the focus moves, so that clicking Exit or Clear Screen does not
    // first run a look-up of a half-typed number.
    for (QPushButton* b : {cmdAccept, cmdDelete, cmdClearTax, cmdClearScreen, cmdExit})
        onMouseDown(b, [this] { ButtonPressed = true; });
    onLostFocus(txtBillNo, [this] { txtBillNo_LostFocus(); });
    onLostFocus(txtControl, [this] { txtControl_LostFocus(); });
    onLostFocus(txtTaxName, [this] { txtTaxName_LostFocus(); });
    // A full number moves on to Clear Screen, which runs its look-up; a full tax name looks up at once.
    connect(txtBillNo, &QLineEdit::textEdited, this, Trapped([this](const QString& t) {
        if (t.size() == 5 && !ButtonPressed)
            cmdClearScreen->setFocus();
    }));
    connect(txtControl, &QLineEdit::textEdited, this, Trapped([this](const QString& t) {
        if (t.size() == 6 && !ButtonPressed)
            cmdClearScreen->setFocus();
    }));
    connect(txtTaxName, &QLineEdit::textEdited, this, Trapped([this](const QString& t) {
        // Shorter names are looked up when the box loses the focus; this saves the user the Tab
        // key when all six places are filled.
        if (t.size() == 6)
            txtTaxName_LostFocus();
    }));
    connect(cmdAccept, &QPushButton::clicked, this, Trapped(this, &frmEditSpecialTaxpayers::cmdAccept_Click));
    connect(cmdDelete, &QPushButton::clicked, this, Trapped(this, &frmEditSpecialTaxpayers::cmdDelete_Click));
    connect(cmdClearTax, &QPushButton::clicked, this, Trapped(this, &frmEditSpecialTaxpayers::cmdClearTax_Click));
    connect(cmdClearScreen, &QPushButton::clicked, this, Trapped(this, &frmEditSpecialTaxpayers::cmdClearScreen_Click));
    connect(cmdExit, &QPushButton::clicked, this, Trapped(this, &frmEditSpecialTaxpayers::cmdExit_Click));
    setTabOrder(txtControl, txtBillNo);
    setTabOrder(txtBillNo, txtTaxName);
    setTabOrder(txtTaxName, txtAmount);
    setTabOrder(txtAmount, cmdAccept);
}

void frmEditSpecialTaxpayers::Form_Load()
{
    setFixedSize(twips(6645, 5340));
    centreOnMainWindow(this);
    if (!RunTrapped(Caption, [&] {
        DatabaseConnection& db = Connection();
        const InstallationKey key = readInstallationKey(db);
        m_district = key.district;
        m_ward = key.ward;
        Recordset twp = readMunicipalityRow(db, key);
        lblTwpBoro->setText(twp.text("TwpBoro").trimmed());
        // Read only for its refusal: without the district's rate row the window says so and closes.
        // The amounts are priced from the row each write reads again.
        readRateRowOf(db, m_district, m_ward);
        // The choices are read once and appended, so Form_Load counts on running a single time per
        // window. Names typed later are checked against this list, not against the database.
        for (const SpecialTaxChoice& c : specialTaxpayerTaxes(db, m_district, m_ward))
            SpecialTaxChoices.push_back({c.taxKey, c.desc1});
    })) {
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // With no bill called up there is nothing to attach a tax to, so the tax half of the window
    // stays shut until lookUpBill() succeeds.
    for (QWidget* w : std::initializer_list<QWidget*>{txtTaxName, txtAmount, cmdClearTax, cmdAccept, cmdDelete})
        w->setEnabled(false);
    LookupMode.clear();
    if (SpecialTaxChoices.isEmpty()) {
        dialogs().message(QStringLiteral("Enter Special Taxpayers"),
                          QStringLiteral("There are no special taxes that allow for special taxpayers in this district"),
                          DialogIcon::Exclamation, DialogButtons::Ok);
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // first() needs a list that is not empty, which the return above ensures. The name is only a
    // suggestion until a bill opens the box.
    txtTaxName->setText(SpecialTaxChoices.first().taxKey);
    txtDescription->setText(SpecialTaxChoices.first().desc1);
}

void frmEditSpecialTaxpayers::txtBillNo_LostFocus()
{
    lookUpBill(true);
}

void frmEditSpecialTaxpayers::txtControl_LostFocus()
{
    lookUpBill(false);
}

void frmEditSpecialTaxpayers::lookUpBill(bool byBillNo)
{
    QLineEdit* box = byBillNo ? txtBillNo : txtControl;
    // An empty box is passed over silently, so the user can tab from the control number to the
    // bill number and use either one.
    if (ButtonPressed || box->text().trimmed().isEmpty())
        return;
    // Only the bill number is put into its five-place form before the search; a control number is
    // looked for as typed.
    if (byBillNo)
        box->setText(FormatRightAligned(box->text(), QStringLiteral("####0")));
    if (!IsNumericText(box->text())) {
        dialogs().message(byBillNo ? QStringLiteral("Enter Bill Number") : QStringLiteral("Enter Control Number"),
                          byBillNo ? QStringLiteral("Bill Number Must Be Numeric")
                                   : QStringLiteral("Control Number Must Be Numeric"),
                          DialogIcon::Exclamation, DialogButtons::Ok);
        box->setFocus();
        return;
    }
    // RunTrapped succeeds as well when the number is simply not on file, so a flag of its own
    // tells a bill found from a message shown.
    bool found = false;
    if (!RunTrapped(Caption, [&] {
        const std::optional<SpecialTaxpayerBill> bill =
            findSpecialTaxpayerBill(Connection(), m_district, m_ward, byBillNo, box->text());
        if (!bill) {
            dialogs().message(Caption,
                              byBillNo ? QStringLiteral("Bill number not found in master file")
                                       : QStringLiteral("Control number not found in master file"),
                              DialogIcon::Exclamation, DialogButtons::Ok);
            box->setFocus();
            return;
        }
        // The bill's map may be wider than the taxpayer's: it is copied as its box shows it.
        const QString map =
            bill->map.trimmed().left(ColumnLimits::textWidth(QStringLiteral("Specpay"), QStringLiteral("Map")));
        // Name and map are stored trimmed while the other texts stay as read. The bill's calledUp
        // value is kept because each later write is checked against it, and the closing true marks
        // the bill as held.
        TaxpayerBill = {bill->billNo, bill->control,        map,            bill->map3, bill->map4,
                        bill->map5,   bill->name.trimmed(), bill->calledUp, true};
        (byBillNo ? txtControl : txtBillNo)->setText((byBillNo ? TaxpayerBill.control : TaxpayerBill.billNo).trimmed());
        txtName->setText(TaxpayerBill.name);
        txtMap->setText(TaxpayerBill.map);
        // Has to follow the assignment of TaxpayerBill, whose control number selects the rows.
        reopenRows();
        found = true;
    }) || !found)
        return;
    // Remembers which box the bill was called up from, so emptyBill() can put the user back in it
    // for the next one.
    LookupMode = byBillNo ? QStringLiteral("B") : QStringLiteral("C");
    txtTaxName->setEnabled(true);
    cmdClearTax->setEnabled(true);
    // Accept and Delete wait for this bill's tax look-up.
    cmdAccept->setEnabled(false);
    cmdDelete->setEnabled(false);
    txtTaxName->setFocus();
}

void frmEditSpecialTaxpayers::reopenRows()
{
    // The model is bound to the address of SpecialTaxpayerRows and must let go of it before the
    // list is replaced.
    m_model->unbind();
    SpecialTaxpayerRows = specialTaxpayerRows(m_district, m_ward, TaxpayerBill.control);
    m_model->bind(&SpecialTaxpayerRows);
}

void frmEditSpecialTaxpayers::emptyGrid()
{
    m_model->unbind();
    SpecialTaxpayerRows = ListRows();
}

bool frmEditSpecialTaxpayers::billHasTax() const
{
    for (int r = 0; r < SpecialTaxpayerRows.recordCount(); ++r) {
        // Cells are read by position, here and in the other searches: 0 is the tax name and 2 the
        // amount. A change in the order of the query's columns would have to be followed in all of
        // them.
        if (SpecialTaxpayerRows.cell(r, 0).toString() == txtTaxName->text())
            return true;
    }
    return false;
}

void frmEditSpecialTaxpayers::txtTaxName_LostFocus()
{
    // The box is disabled once its tax has been accepted by this look-up, so a loss of focus that
    // follows a look-up made while typing does nothing more.
    if (ButtonPressed || !txtTaxName->isEnabled())
        return;
    // Points into SpecialTaxChoices, which is not changed in this method, so the pointer still
    // holds when the description is read from it.
    const Choice* choice = nullptr;
    for (const Choice& c : SpecialTaxChoices) {
        if (c.taxKey == txtTaxName->text()) {
            choice = &c;
            break;
        }
    }
    if (!choice) {
        dialogs().message(QStringLiteral("Add Tax Name"), QStringLiteral("Tax Name not found. You must add this Tax Name first."),
                          DialogIcon::None, DialogButtons::Ok);
        txtTaxName->setFocus();
        return;
    }
    // If the slot cannot be read, the method ends with the amount, Accept and Delete still closed.
    if (!RunTrapped(Caption, [&] {
        SpecialTaxSlot = specialTaxSlotOf(Connection(), m_district, m_ward, txtTaxName->text());
    }))
        return;
    txtDescription->setText(choice->desc1);
    // Only a tax the bill already has replaces the amount. Otherwise the box is left alone, so an
    // amount kept from the bill just recorded can serve the next: after 25.00 for one bill, the
    // same tax on a second bill starts with 25.00.
    for (int r = 0; r < SpecialTaxpayerRows.recordCount(); ++r) {
        if (SpecialTaxpayerRows.cell(r, 0).toString() == txtTaxName->text()) {
            txtAmount->setText(FormatByMask(SpecialTaxpayerRows.cell(r, 2).toDouble(), AmountMask));
            break;
        }
    }
    // The name is locked because keyOfTax() and the searches of the rows read it from the box at
    // the moment of writing.
    txtTaxName->setEnabled(false);
    txtAmount->setEnabled(true);
    cmdAccept->setEnabled(true);
    // Delete opens only for a tax among the bill's rows; Accept is open either way, since it can
    // add one.
    cmdDelete->setEnabled(billHasTax());
    txtAmount->setFocus();
}

SpecialTaxpayerKey frmEditSpecialTaxpayers::keyOfTax() const
{
    // Built from the boxes as they stand, so it is meaningful only while a bill is held and the
    // tax name is locked.
    return {m_district, m_ward, TaxpayerBill.control, txtTaxName->text()};
}

std::optional<Currency> frmEditSpecialTaxpayers::amountShown() const
{
    // No value means that the bill has no row for this tax, which is not the same as a stored
    // zero: on a zero, Accept updates the row instead of inserting another. The text passed along
    // names the amount, for example "Bill 12's special tax LIGHT".
    for (int r = 0; r < SpecialTaxpayerRows.recordCount(); ++r) {
        if (SpecialTaxpayerRows.cell(r, 0).toString() == txtTaxName->text())
            return amountIn(
                SpecialTaxpayerRows.cell(r, 2),
                QStringLiteral("Bill %1's special tax %2").arg(TaxpayerBill.billNo.trimmed(), txtTaxName->text()),
                QStringLiteral("Amount"));
    }
    return std::nullopt;
}

void frmEditSpecialTaxpayers::emptyBill()
{
    emptyGrid();
    // Dropping the bill also drops its found mark, which Accept tests before it writes. Tax name,
    // description and amount are left in their boxes on purpose of the next bill.
    TaxpayerBill = {};
    for (QLineEdit* box : {txtControl, txtBillNo, txtName, txtMap})
        box->clear();
    txtControl->setEnabled(true);
    txtBillNo->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{txtTaxName, txtAmount, cmdAccept, cmdDelete})
        w->setEnabled(false);
    (LookupMode == QLatin1String("B") ? txtBillNo : txtControl)->setFocus();
}

void frmEditSpecialTaxpayers::cmdAccept_Click()
{
    ButtonRun run(ButtonPressed);
    // Two conversions can each fail, from text to number and from number to Currency, and the one
    // test below covers both. Since face exists only when typed does, reading *typed in the write
    // further down is sound.
    const std::optional<double> typed = RateNumberForMask(txtAmount->text(), AmountMask);
    const std::optional<Currency> face = typed ? Currency::tryFromDouble(*typed) : std::nullopt;
    if (!face) {
        dialogs().message(QStringLiteral("Enter Amount"), QStringLiteral("Amount must be numeric."),
                          DialogIcon::Exclamation, DialogButtons::Ok);
        txtAmount->setFocus();
        return;
    }
    if (!TaxpayerBill.found)
        return;
    const SpecialTaxpayerKey key = keyOfTax();
    const WriteOutcome outcome = RunWrite(Caption, QStringLiteral("The special tax was not recorded: "), [&] {
        // Read inside RunWrite, so that an amount which cannot be taken from the grid is reported
        // as a failed write and stops it before the transaction starts.
        const std::optional<Currency> shown = amountShown();
        DatabaseConnection& db = Connection();
        Transaction t(db);
        // Runs before anything is changed and within the same transaction. It also returns the
        // slot that recordSpecialTaxSlot() needs at the end.
        const SpecialTaxSlotNow slot = expectSpecialTaxpayerAsSeen(db, key, shown, TaxpayerBill.calledUp);
        // The grid's row decides between adding and updating, and the check above has just
        // compared that row with the database.
        if (!shown) {
            insertSpecialTaxpayer(db, key,
                                  {TaxpayerBill.map, TaxpayerBill.map3, TaxpayerBill.map4, TaxpayerBill.map5,
                                   TaxpayerBill.name, *typed});
        } else {
            updateSpecialTaxpayer(db, key,
                                  {TaxpayerBill.map, TaxpayerBill.map3.trimmed(), TaxpayerBill.map4.trimmed(),
                                   TaxpayerBill.map5.trimmed(), TaxpayerBill.name, *typed});
        }
        // The taxpayer's row and the bill's slot carry the same amount. One commit covers both, so
        // a failure between them leaves neither changed.
        recordSpecialTaxSlot(db, key, slot, *face);
        t.commit();
    });
    // Recorded, or refused because the bill changed elsewhere (the message asks for it to be called
    // up again): the bill goes, the tax and the amount stay.
    if (outcome != WriteOutcome::Failed)
        emptyBill();
}

void frmEditSpecialTaxpayers::cmdDelete_Click()
{
    ButtonRun run(ButtonPressed);
    // Delete is normally open only when the tax is there, but the rows are asked again before the
    // question is put. When the tax is missing, the bill is still reread and the tax boxes cleared
    // below.
    if (!billHasTax()) {
        dialogs().message(DeleteTitle, QStringLiteral("Special tax not on file. Special tax not deleted"),
                          DialogIcon::None, DialogButtons::Ok);
    } else if (dialogs().message(DeleteTitle, QStringLiteral("Are you sure you want to delete this tax?"),
                                 DialogIcon::Question, DialogButtons::YesNo) != DialogAnswer::Yes) {
        dialogs().message(DeleteTitle, QStringLiteral("Special tax NOT deleted"), DialogIcon::None, DialogButtons::Ok);
        if (txtTaxName->isEnabled())
            txtTaxName->setFocus();
        return;
    } else {
        const SpecialTaxpayerKey key = keyOfTax();
        const WriteOutcome outcome = RunWrite(DeleteTitle, QStringLiteral("The special tax was not deleted: "), [&] {
            const std::optional<Currency> shown = amountShown();
            DatabaseConnection& db = Connection();
            Transaction t(db);
            const SpecialTaxSlotNow slot = expectSpecialTaxpayerAsSeen(db, key, shown, TaxpayerBill.calledUp);
            deleteSpecialTaxpayer(db, key);
            // The row is gone, so its slot in the bill is given a default Currency in place of the
            // amount, within the same transaction.
            recordSpecialTaxSlot(db, key, slot, Currency());
            t.commit();
        });
        // A bill changed elsewhere no longer matches what is on the screen and has to be called up
        // again, so it is dropped. A plain failure keeps bill and tax as they are for another try.
        if (outcome == WriteOutcome::ChangedElsewhere)
            return emptyBill();
        if (outcome == WriteOutcome::Failed)
            return;
    }
    // Unlike Accept, Delete keeps the bill up. Without a fresh calledUp value, the next write
    // would be compared with the bill from before this deletion and could be refused for the
    // user's own change.
    RunTrapped(Caption, [&] {
        // The bill as this Delete left it is what the next write of its taxes rests on.
        if (const std::optional<SpecialTaxpayerBill> bill =
                findSpecialTaxpayerBill(Connection(), m_district, m_ward, false, TaxpayerBill.control))
            TaxpayerBill.calledUp = bill->calledUp;
        // Until the rows are read again, billHasTax() and amountShown() would still find the
        // deleted tax.
        reopenRows();
    });
    // Clears the tax but not the bill, so another tax of the same bill can be taken next.
    cmdClearTax_Click();
}

void frmEditSpecialTaxpayers::cmdClearTax_Click()
{
    ButtonRun run(ButtonPressed);
    txtTaxName->clear();
    txtDescription->clear();
    txtAmount->clear();
    // The name box is enabled before it is given the focus, which a disabled box would not take.
    // TaxpayerBill and its rows are left alone, so the next name is looked up for the same bill.
    txtTaxName->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{txtAmount, cmdAccept, cmdDelete})
        w->setEnabled(false);
    txtTaxName->setFocus();
}

void frmEditSpecialTaxpayers::cmdClearScreen_Click()
{
    // A full bill or control number moves the focus to this button only to make its box lose it;
    // the clearing itself waits for a click.
    ButtonRun run(ButtonPressed);
    // The list is emptied along with the bill, because the searches for a tax would otherwise
    // still find the rows of the bill just cleared.
    emptyGrid();
    TaxpayerBill = {};
    for (QLineEdit* box : {txtControl, txtBillNo, txtName, txtMap, txtTaxName, txtDescription, txtAmount})
        box->clear();
    txtControl->setEnabled(true);
    // Back to the start state: the tax half stays shut until the next bill is found.
    for (QWidget* w : std::initializer_list<QWidget*>{txtTaxName, txtAmount, cmdClearTax, cmdAccept, cmdDelete})
        w->setEnabled(false);
    txtControl->setFocus();
}

void frmEditSpecialTaxpayers::cmdExit_Click()
{
    close();
}
