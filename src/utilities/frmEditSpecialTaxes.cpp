/*
 * Keeps the special taxes of one district and ward for the current calendar year, one tax at a
 * time. Leaving the name box searches the list read earlier and then reads the tax's stored row
 * again; Accept and Delete compare the database with that row inside the transaction that changes
 * it, so a change from another workstation is noticed. m_current is the list row being edited, or
 * -1 for none, and reopening the list resets it. Controls are switched between an idle state,
 * where a name can be typed, and an editing state, where the name is locked because it is part of
 * the key.
 */
#include "utilities/frmEditSpecialTaxes.h"

#include "common/Format.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/FocusEvents.h"
#include "platform/Handlers.h"
#include "platform/Twips.h"
#include "platform/TypingLimit.h"
#include "db/DatabaseConnection.h"
#include "db/ReadJudgement.h"
#include "db/Transaction.h"
#include "utilities/RateRows.h"
#include "utilities/RateWindowParts.h"
#include "utilities/SpecialTaxesStore.h"

#include <QHeaderView>
#include <QTimer>

namespace {

const QString Caption = QStringLiteral("Edit Special Taxes");

// The flags are kept as the texts Y and N beside the check boxes, and those texts, not the boxes,
// are what Accept writes.
QString flagOf(const QCheckBox* box)
{
    return box->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace

frmEditSpecialTaxes::frmEditSpecialTaxes(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmEditSpecialTaxes"));
    setWindowTitle(Caption);
    createControls();
}

void frmEditSpecialTaxes::createControls()
{
    RateLabel(this, QStringLiteral("Tax Year:"), 120, 160, 975);
    txtYear = RateBox(this, 1200, 160, 735);
    RateLabel(this, QStringLiteral("District:"), 2160, 160, 855);
    txtDistrict = RateBox(this, 3120, 160, 435);
    RateLabel(this, QStringLiteral("-"), 3600, 160, 135, false);
    txtWard = RateBox(this, 3780, 160, 315);
    for (QLineEdit* shown : {txtYear, txtDistrict, txtWard}) {
        // Year, district and ward are the fixed part of each tax's key, so they are shown but can
        // be neither typed in nor reached by Tab or mouse.
        shown->setReadOnly(true);
        shown->setFocusPolicy(Qt::NoFocus);
    }
    lblTwpBoro = new QLabel(this);
    lblTwpBoro->setGeometry(twips(120, 540, 5055, 285));
    lblTwpBoro->setAlignment(Qt::AlignCenter);
    lblTwpBoro->setFrameStyle(QFrame::Box | QFrame::Plain);

    RateLabel(this, QStringLiteral("Tax Name:"), 120, 960, 1095);
    txtTaxName = RateBox(this, 1320, 960, 1095);
    txtTaxName->setMaxLength(6);
    RateLabel(this, QStringLiteral("Description:"), 120, 1320, 1095);
    txtDescription = RateBox(this, 1320, 1320, 1575);
    txtDescription->setMaxLength(10);
    RateLabel(this, QStringLiteral("Millage:"), 120, 1680, 1095);
    txtMillage = RateBox(this, 1320, 1680, 1095);
    for (QLineEdit* box : {txtTaxName, txtDescription, txtMillage})
        UpperCaseTyping(box);
    LimitToColumns({{txtTaxName, "Spectax", "TaxKey"}, {txtDescription, "Spectax", "Desc1"}});
    WritesNumber({txtMillage});
    chkExFlag = new QCheckBox(QStringLiteral("Exempts Pay"), this);
    chkExFlag->setGeometry(twips(3120, 1320, 2055, 255));
    chkSpecFlag = new QCheckBox(QStringLiteral("Only Certain Taxpayers Pay (Ex. St. Light or Hydrant)"), this);
    chkSpecFlag->setGeometry(twips(120, 2040, 5055, 255));

    cmdAccept = newButton(this, QStringLiteral("&Accept"), twips(120, 2400, 1215, 375));
    cmdDelete = newButton(this, QStringLiteral("&Delete"), twips(1440, 2400, 1215, 375));
    cmdClearScreen = newButton(this, QStringLiteral("&Clear Screen"), twips(2760, 2400, 1215, 375));
    cmdExit = newButton(this, QStringLiteral("&Exit"), twips(4080, 2400, 1095, 375));
    cmdPreviousYear = newButton(this, QStringLiteral("Update Special Tax File with Previous Year's Information"),
                                twips(120, 2880, 5055, 375));

    auto* caption = new QLabel(QStringLiteral("Special Taxes"), this);
    caption->setGeometry(twips(120, 3360, 5055, 255));
    caption->setAlignment(Qt::AlignCenter);
    caption->setFrameShape(QFrame::Panel);
    // The headings are more than captions: dtgSpecTax_Click asks the model for the cell under "Tax
    // Name", so a changed heading has to be changed there too.
    m_model = std::make_unique<QueryGridModel>(QVector<GridColumn>{
        {"TaxKey", "Tax Name", 1000}, {"Desc1", "Description", 1300},
        {"Mill", "Millage", 900, Qt::AlignRight | Qt::AlignVCenter}, {"ExFlag", "Exempt", 750},
        {"SpecFlag", "Specials", 750}});
    dtgSpecTax = new QTableView(this);
    dtgSpecTax->setGeometry(twips(120, 3615, 5055, 2415));
    // A view does not take ownership of its model; m_model holds it for as long as the window
    // lives.
    dtgSpecTax->setModel(m_model.get());
    dtgSpecTax->setSelectionBehavior(QAbstractItemView::SelectRows);
    dtgSpecTax->setSelectionMode(QAbstractItemView::SingleSelection);
    dtgSpecTax->verticalHeader()->hide();
    for (int c = 0; c < m_model->columns().size(); ++c)
        dtgSpecTax->setColumnWidth(c, twips(m_model->columns()[c].widthTwips));

    // A press on a button or the grid keeps the look-up of the box being left from running first.
    for (QPushButton* b : {cmdAccept, cmdDelete, cmdClearScreen, cmdExit, cmdPreviousYear})
        onMouseDown(b, [this] { ButtonPressed = true; });
    onMouseDown(dtgSpecTax, [this] { GridPressed = true; });
    onLostFocus(txtTaxName, [this] { txtTaxName_LostFocus(); });
    connect(dtgSpecTax, &QTableView::clicked, this,
            Trapped([this](const QModelIndex& i) { dtgSpecTax_Click(i.row()); }));
    connect(chkExFlag, &QCheckBox::clicked, this, Trapped(this, &frmEditSpecialTaxes::chkExFlag_Click));
    connect(chkSpecFlag, &QCheckBox::clicked, this, Trapped(this, &frmEditSpecialTaxes::chkSpecFlag_Click));
    connect(cmdAccept, &QPushButton::clicked, this, Trapped(this, &frmEditSpecialTaxes::cmdAccept_Click));
    connect(cmdDelete, &QPushButton::clicked, this, Trapped(this, &frmEditSpecialTaxes::cmdDelete_Click));
    connect(cmdClearScreen, &QPushButton::clicked, this, Trapped(this, &frmEditSpecialTaxes::cmdClearScreen_Click));
    connect(cmdExit, &QPushButton::clicked, this, Trapped(this, &frmEditSpecialTaxes::cmdExit_Click));
    connect(cmdPreviousYear, &QPushButton::clicked, this, Trapped(this, &frmEditSpecialTaxes::cmdPreviousYear_Click));
    setTabOrder(txtTaxName, txtDescription);
    setTabOrder(txtDescription, txtMillage);
    setTabOrder(txtMillage, chkExFlag);
    setTabOrder(chkExFlag, chkSpecFlag);
    setTabOrder(chkSpecFlag, cmdAccept);
}

ListRows frmEditSpecialTaxes::listOfYear(const QString& year) const
{
    return specialTaxListOfYear(m_district, m_ward, year);
}

void frmEditSpecialTaxes::reopenList()
{
    // The window names what lies beyond the table in a tax itself, as it is looked up.
    ReadsUnjudged unjudged(Connection());
    // The model is bound to the address of SpecialTaxList, so it is released before the list is
    // replaced and bound again afterwards.
    m_model->unbind();
    SpecialTaxList = listOfYear(m_year);
    m_model->bind(&SpecialTaxList);
    // The index belonged to the replaced list. A caller that goes on editing has to find its tax
    // again, as cmdPreviousYear_Click does.
    m_current = -1;
}

void frmEditSpecialTaxes::Form_Load()
{
    setFixedSize(twips(5445, 6570));
    centreOnMainWindow(this);
    if (!RunTrapped(Caption, [&] {
        DatabaseConnection& db = Connection();
        ReadsUnjudged unjudged(db);
        const InstallationKey key = readInstallationKey(db);
        m_district = key.district;
        m_ward = key.ward;
        Recordset twp = readMunicipalityRow(db, key);
        lblTwpBoro->setText(twp.text("TwpBoro").trimmed());
        // The year of today's date, not the program's tax year.
        m_year = QStringLiteral("%1").arg(programClock().today().year(), 4, 10, QLatin1Char('0'));
        // District, ward and year have to be set before this, because the list is read for those
        // three members.
        reopenList();
    })) {
        // The close is queued for the event loop, so Form_Load returns before the window goes.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // The start state.
    txtTaxName->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{txtDescription, txtMillage, chkExFlag, chkSpecFlag, cmdAccept})
        w->setEnabled(false);
    // Set by hand instead of through enterIdle(), which would turn off Delete and the previous
    // year's button. Delete can be open with no tax looked up because m_current is then -1 and it
    // just reports that the name is not on file.
    cmdDelete->setEnabled(true);
    cmdPreviousYear->setEnabled(true);
    ButtonPressed = GridPressed = false;
    ExFlag = SpecFlag = QStringLiteral("N");
    txtYear->setText(m_year);
    txtDistrict->setText(m_district);
    txtWard->setText(m_ward);
}

void frmEditSpecialTaxes::txtTaxName_LostFocus()
{
    // The flags go up at the mouse press, before the box loses the focus. Without this test,
    // clicking Exit with an unknown name in the box would first ask whether to add it.
    if (ButtonPressed || GridPressed)
        return;
    // A blank name would become special tax 1 and move every other tax to the next bill column.
    if (txtTaxName->text().trimmed().isEmpty())
        return;
    // The name is compared exactly as it stands in the box, so case and blanks count.
    const QString name = txtTaxName->text();
    m_current = -1;
    if (SpecialTaxList.recordCount() > 0) {
        // An earlier look-up may have left the list on another row, so it is put back on the first
        // one before the search.
        SpecialTaxList.moveFirst();
        if (SpecialTaxList.find([&](const ListRows& r) { return r.text("TaxKey") == name; }))
            m_current = SpecialTaxList.absolutePosition();
    }
    // The tax as the file holds it now: what the boxes show and a change rests on.
    QList<ValueBeyond> beyond;
    if (m_current >= 0 && !RunTrapped(Caption, [&] {
            DatabaseConnection& db = Connection();
            ReadsUnjudged unjudged(db);
            const SpecialTaxKey key{m_district, m_ward, m_year, SpecialTaxList.text("TaxKey")};
            m_seen = specialTaxAsStored(db, key);
            if (m_seen)
                beyond = specialTaxValuesBeyond(db, key);
        })) {
        // The row could not be read, so there is nothing for a change to rest on: editing is not
        // opened and the user is put back on the name.
        txtTaxName->setFocus();
        return;
    }
    if (m_current >= 0 && !m_seen)
        m_current = -1;   // deleted at another workstation since the list was read
    if (m_current >= 0) {
        // The boxes are filled from the row just read, not from the list, which may be older.
        txtMillage->setText(RateBoxText(m_seen->value(QStringLiteral("Mill"))));
        txtDescription->setText(m_seen->text(QStringLiteral("Desc1")));
        // Anything but an exact Y counts as N: a blank flag, for example, leaves the box unticked
        // and is written back as N if the tax is accepted.
        ExFlag = m_seen->text(QStringLiteral("ExFlag")) == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N");
        SpecFlag = m_seen->text(QStringLiteral("SpecFlag")) == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N");
        // setChecked() emits no clicked signal, so chkExFlag_Click and chkSpecFlag_Click do not
        // run and the two texts have to be set separately above.
        chkExFlag->setChecked(ExFlag == QLatin1String("Y"));
        chkSpecFlag->setChecked(SpecFlag == QLatin1String("Y"));
        // A value beyond the table is shown as stored, to be entered or chosen anew.
        m_beyond.show(beyond, columnControls());
        dtgSpecTax->selectRow(m_current);
    } else if (dialogs().message(QStringLiteral("Add Tax Name"), QStringLiteral("Tax Name not found. Do you wish to add?"),
                                 DialogIcon::Question, DialogButtons::YesNo) != DialogAnswer::Yes) {
        // Declining leaves the window idle with the name still in the box, so it can be corrected.
        txtTaxName->setFocus();
        return;
    }
    enterEditing();
    txtDescription->setFocus();
    m_beyond.tell(Caption);
}

QList<ColumnControl> frmEditSpecialTaxes::columnControls() const
{
    // A check box column leaves the line edit's place null and fills the place after it.
    return {{QStringLiteral("Desc1"), txtDescription},
            {QStringLiteral("Mill"), txtMillage},
            {QStringLiteral("ExFlag"), nullptr, chkExFlag},
            {QStringLiteral("SpecFlag"), nullptr, chkSpecFlag}};
}

void frmEditSpecialTaxes::dtgSpecTax_Click(int row)
{
    // Cleared first, because the look-up called below returns at once while the flag is up.
    GridPressed = false;
    if (row < 0 || row >= SpecialTaxList.recordCount())
        return;
    txtTaxName->setText(m_model->cellText(row, QStringLiteral("Tax Name")));
    // Called directly: the focus left the name box at the press, when GridPressed made the look-up
    // do nothing.
    txtTaxName_LostFocus();
}

void frmEditSpecialTaxes::chkExFlag_Click()
{
    ExFlag = flagOf(chkExFlag);
}

void frmEditSpecialTaxes::chkSpecFlag_Click()
{
    SpecFlag = flagOf(chkSpecFlag);
}

void frmEditSpecialTaxes::enterEditing()
{
    // Accept and Delete build their key from this box's text, so it must stay the name that was
    // looked up until editing ends.
    txtTaxName->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{txtDescription, txtMillage, chkExFlag, chkSpecFlag, cmdAccept,
                                                      cmdDelete})
        w->setEnabled(true);
}

void frmEditSpecialTaxes::enterIdle()
{
    txtTaxName->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{txtDescription, txtMillage, chkExFlag, chkSpecFlag, cmdAccept,
                                                      cmdDelete, cmdPreviousYear})
        w->setEnabled(false);
}

void frmEditSpecialTaxes::clearFields()
{
    txtTaxName->clear();
    txtDescription->clear();
    txtMillage->clear();
    chkExFlag->setChecked(false);
    chkSpecFlag->setChecked(false);
    m_beyond.show({}, columnControls());
    // The row goes with the boxes it filled, so a later write cannot be compared with a tax no
    // longer shown.
    m_seen.reset();
}

WriteOutcome frmEditSpecialTaxes::write(const std::function<void()>& change)
{
    return RunWrite(Caption, QStringLiteral("The special taxes were not changed: "), [&] {
        // Read again as the window read it: compared, not judged.
        ReadsUnjudged unjudged(Connection());
        // If change() throws, commit() is not reached and none of its statements are committed.
        // The check against the row seen belongs inside change() for the same reason.
        Transaction t(Connection());
        change();
        t.commit();
    });
}

std::optional<BillRecord> frmEditSpecialTaxes::seenTax() const
{
    // The index is tested first because m_seen can outlast its tax. If a look-up reads the row and
    // then fails on the next query, m_seen stays filled; when an unknown name is typed after that,
    // m_current is -1 and the tax is rightly taken as new.
    if (m_current < 0)
        return std::nullopt;
    return m_seen;
}

void frmEditSpecialTaxes::cmdAccept_Click()
{
    // Form_Load aside, no other line in this class lowers ButtonPressed. Handlers that leave the
    // window open therefore hand it to a ButtonRun, since the name look-up does nothing while the
    // flag is up.
    ButtonRun run(ButtonPressed);
    // Goes no further while a value beyond the table still stands as it was shown.
    if (!m_beyond.eachChanged(Caption))
        return;
    if (txtDescription->text().trimmed().isEmpty()) {
        dialogs().message(QStringLiteral("Enter Description"), QStringLiteral("Description must be specified."),
                          DialogIcon::Exclamation, DialogButtons::Ok);
        txtDescription->setFocus();
        return;
    }
    // The test is whether there is a number at all, so a millage of 0 is not mistaken for a
    // missing one.
    const std::optional<double> mill = RateNumberForMask(txtMillage->text(), MillageMask);
    if (!mill) {
        dialogs().message(QStringLiteral("Enter Millage"), QStringLiteral("Millage must be specified."),
                          DialogIcon::Exclamation, DialogButtons::Ok);
        txtMillage->setFocus();
        return;
    }
    const std::optional<BillRecord> seen = seenTax();
    const SpecialTaxKey key{m_district, m_ward, m_year, txtTaxName->text()};
    // Changed elsewhere, the list is shown again as it stands, as after a change.
    if (write([&] {
            // Comparing and writing share one transaction, and a mismatch leaves before the insert
            // or update is reached.
            expectSpecialTaxAsSeen(Connection(), key, seen);
            if (!seen)
                insertSpecialTax(Connection(), key, {txtDescription->text(), *mill, ExFlag, SpecFlag});
            else
                updateSpecialTax(Connection(), key, {txtDescription->text().trimmed(), *mill, ExFlag, SpecFlag});
        }) == WriteOutcome::Failed)
        return;
    // Together these drop m_current and m_seen, so the next look-up starts with no tax held. The
    // focus comes last because the name box is disabled until enterIdle() has run.
    reopenList();
    clearFields();
    enterIdle();
    txtTaxName->setFocus();
}

void frmEditSpecialTaxes::cmdDelete_Click()
{
    ButtonRun run(ButtonPressed);
    const QString title = QStringLiteral("Delete Tax Name");
    // This branch does not return: the name typed is cleared below as after a real deletion.
    // Answering No does return, and keeps the tax on the screen.
    if (m_current < 0) {
        dialogs().message(title, QStringLiteral("Tax name not on file. Tax name not deleted"), DialogIcon::None,
                          DialogButtons::Ok);
    } else if (dialogs().message(title, QStringLiteral("Are you sure you want to delete this Tax Name?"),
                                 DialogIcon::Question, DialogButtons::YesNo) != DialogAnswer::Yes) {
        dialogs().message(title, QStringLiteral("Tax name NOT deleted"), DialogIcon::None, DialogButtons::Ok);
        if (txtDescription->isEnabled())
            txtDescription->setFocus();
        return;
    } else {
        const std::optional<BillRecord> seen = seenTax();
        const SpecialTaxKey key{m_district, m_ward, m_year, txtTaxName->text()};
        if (write([&] {
                expectSpecialTaxAsSeen(Connection(), key, seen);
                deleteSpecialTax(Connection(), key);
            }) == WriteOutcome::Failed)
            return;
    }
    reopenList();
    clearFields();
    enterIdle();
    txtTaxName->setFocus();
}

void frmEditSpecialTaxes::cmdPreviousYear_Click()
{
    ButtonRun run(ButtonPressed);
    // Padded with zeros to four digits, the same form Form_Load gives m_year: "2024" gives "2023".
    const QString previous = QStringLiteral("%1").arg(m_year.toInt() - 1, 4, 10, QLatin1Char('0'));
    // The year's taxes become the year before's whole, whatever another workstation changed in
    // them: that is what the collector asks for.
    if (write([&] { copySpecialTaxesOfYear(Connection(), m_district, m_ward, previous, m_year); })
        != WriteOutcome::Written)
        return;
    // Taken before reopenList(), which sets m_current to -1.
    const bool editing = m_current >= 0;
    reopenList();
    // The tax being edited stays the one Accept updates, wherever the copy put it in the list.
    if (editing) {
        const QString name = txtTaxName->text();
        // If the year before had no such tax, the search fails and m_current stays -1, so Accept
        // will add the tax instead of updating it. The boxes keep what they show in either case.
        if (SpecialTaxList.find([&](const ListRows& r) { return r.text("TaxKey") == name; }))
            m_current = SpecialTaxList.absolutePosition();
        // What Accept rests on is the tax as the copy left it.
        if (m_current >= 0 && !RunTrapped(Caption, [&] {
                ReadsUnjudged unjudged(Connection());
                m_seen = specialTaxAsStored(Connection(), {m_district, m_ward, m_year, SpecialTaxList.text("TaxKey")});
            }))
            m_seen.reset();
    }
    if (txtTaxName->isEnabled())
        txtTaxName->setFocus();
}

void frmEditSpecialTaxes::cmdClearScreen_Click()
{
    ButtonRun run(ButtonPressed);
    clearFields();
    ExFlag = SpecFlag = QStringLiteral("N");
    // The list is not reopened here, so the index has to be dropped by hand.
    m_current = -1;
    enterIdle();
    txtTaxName->setFocus();
}

void frmEditSpecialTaxes::cmdExit_Click()
{
    close();
}
