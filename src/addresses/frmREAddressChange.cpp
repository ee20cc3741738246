#include "addresses/frmREAddressChange.h"

#include "common/Dates.h"
#include "platform/Controls.h"
#include "platform/TypingLimit.h"
#include "platform/Dialogs.h"
#include "platform/FocusEvents.h"
#include "platform/ProgramState.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"
#include "queries/HandOverTargets.h"
#include "db/CodeForms.h"

#include <QLabel>

namespace {

QFont boldFont()
{
    QFont f(QStringLiteral("MS Sans Serif"), 8);
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

} // namespace

frmREAddressChange::frmREAddressChange(QWidget* parent) : AddressChangeWindow(parent)
{
    setObjectName(QStringLiteral("frmREAddressChange"));
    setWindowTitle(QStringLiteral("Change Taxpayer Address"));
    createControls();
    wireSharedControls();
    onLostFocus(txtNewCity, [this] { txtNewCity_LostFocus(); });
}

void frmREAddressChange::createControls()
{
    const QFont bold = boldFont();
    auto option = [this](const QString& caption, int l, int w) {
        auto* o = new QRadioButton(caption, this);
        o->setGeometry(twips(l, 240, w, 255));
        return o;
    };

    resize(twips(9780, 6780));
    optBillNo = option(QStringLiteral("Bill #:"), 240, 735);
    txtBillNo = newBox(this, twips(960, 225, 615, 285), MaxTyped{5});
    optControl = option(QStringLiteral("Control #:"), 1800, 1095);
    txtControl = newBox(this, twips(2880, 225, 735, 285), MaxTyped{6});
    newLabel(this, QStringLiteral("Map #:"), twips(3720, 240, 600, 255), RightAligned);
    txtMap3 = newBox(this, twips(4380, 225, 855, 285), MaxTyped{8});
    newLabel(this, QStringLiteral("-"), twips(5235, 240, 105, 255), RightAligned);
    txtMap4 = newBox(this, twips(5340, 225, 735, 285), MaxTyped{6});
    newLabel(this, QStringLiteral("-"), twips(6075, 240, 105, 255), RightAligned);
    txtMap5 = newBox(this, twips(6180, 225, 1095, 285), MaxTyped{9});

    // Both frames hold the same grid: name and address lines on the left, the rest on the right.
    struct Side
    {
        QLineEdit **name, **coOwner, **addr1, **addr2, **city;
        QComboBox** state;
        QLineEdit **zip, **zip2;
    };
    auto side = [&](QGroupBox* frame, const Side& s) {
        const char* captions[] = {"Name:", "Co Owner:", "Address 1:", "Address 2:"};
        QLineEdit** lines[] = {s.name, s.coOwner, s.addr1, s.addr2};
        for (int i = 0; i < 4; ++i) {
            newLabel(frame, QString::fromLatin1(captions[i]), twips(120, 270 + 360 * i, 1000, 255), RightAligned);
            *lines[i] = newBox(frame, twips(1200, 240 + 360 * i, 3255, 285), MaxTyped{50});
        }
        newLabel(frame, QStringLiteral("City:"), twips(120, 1710, 1000, 255), RightAligned);
        *s.city = newBox(frame, twips(1200, 1680, 2535, 285), MaxTyped{35});
        newLabel(frame, QStringLiteral("State:"), twips(120, 2070, 1000, 255), RightAligned);
        *s.state = newCombo(frame, twips(1200, 2040, 735, 315));
        (*s.state)->setCompleter(nullptr);  // the two letters of a state are typed whole, not completed
        newLabel(frame, QStringLiteral("Zipcode:"), twips(2040, 2070, 800, 255), RightAligned);
        *s.zip = newBox(frame, twips(2880, 2040, 615, 285), MaxTyped{5});
        newLabel(frame, QStringLiteral("-"), twips(3495, 2070, 105, 255), RightAligned);
        *s.zip2 = newBox(frame, twips(3600, 2040, 495, 285), MaxTyped{4});
    };

    fraAddress = new QGroupBox(QStringLiteral("Old Address"), this);
    fraAddress->setGeometry(twips(240, 600, 8055, 2535));
    fraAddress->setFont(bold);
    side(fraAddress, {&txtName, &txtCoOwner, &txtAddr1, &txtAddr2, &txtCity, &cboState, &txtZipCode, &txtZipCode2});
    newLabel(fraAddress, QStringLiteral("Reason:"), twips(4560, 270, 800, 255), RightAligned);
    txtOldReason = newBox(fraAddress, twips(5400, 240, 2535, 285), MaxTyped{50});
    // On two lines: in one the bold caption would run into the co-owner box on its left.
    QLabel* changeDate = newLabel(fraAddress, QStringLiteral("Change Date:"),
        twips(4200, 630, 1160, 255), RightAligned);
    changeDate->setWordWrap(true);
    changeDate->setGeometry(twips(4500, 540, 860, 450));
    txtADate = newBox(fraAddress, twips(5400, 600, 1095, 285), MaxTyped{10});

    fraNewAddress = new QGroupBox(QStringLiteral("New Address"), this);
    fraNewAddress->setGeometry(twips(240, 3240, 8055, 3255));
    fraNewAddress->setFont(bold);
    side(fraNewAddress, {&txtNewName, &txtNewCoOwner, &txtNewAddr1, &txtNewAddr2, &txtNewCity, &cboNewState,
                         &txtNewZipCode, &txtNewZipCode2});
    newLabel(fraNewAddress, QStringLiteral("Reason:"), twips(4560, 270, 800, 255), RightAligned);
    txtReason = newBox(fraNewAddress, twips(5400, 240, 2535, 285), MaxTyped{50});
    LimitToColumns({{txtNewName, "LKAddress", "Name"}, {txtNewCoOwner, "LKAddress", "CoOwner"},
                    {txtNewAddr1, "LKAddress", "Addr1"}, {txtNewAddr2, "LKAddress", "Addr2"},
                    {txtNewCity, "LKAddress", "City"}, {cboNewState, "LKAddress", "State"},
                    {txtNewZipCode, "LKAddress", "ZipCode"}, {txtNewZipCode2, "LKAddress", "ZipCode2"},
                    {txtReason, "LKAddress", "Reason"}});
    chkReportable = newCheck(fraNewAddress, QStringLiteral("Reportable to Assessment"), twips(5400, 720, 2520, 255));
    chkUSPS = newCheck(fraNewAddress, QStringLiteral("USPS Address Change"), twips(5400, 1020, 2520, 255));
    chkPrintBill = newCheck(fraNewAddress, QStringLiteral("Print A New Tax Bill"), twips(5400, 1320, 2520, 255));
    cmdClearAddress = new QPushButton(QStringLiteral("Clear A&ddress"), fraNewAddress);
    cmdClearAddress->setGeometry(twips(5400, 2400, 1335, 375));
    // The frame's caption is bold, its boxes are not.
    QFont normal = font();
    for (QWidget* w : fraNewAddress->findChildren<QWidget*>())
        w->setFont(normal);

    cmdAccept = newButton(this, QStringLiteral("&Accept"), twips(8520, 720, 1095, 375));
    cmdQuery = newButton(this, QStringLiteral("&Query"), twips(8520, 1320, 1095, 375));
    cmdClearScreen = newButton(this, QStringLiteral("Clea&r Screen"), twips(8520, 1920, 1095, 375));
    cmdPrintScreen = newButton(this, QStringLiteral("&Print Screen"), twips(8520, 2520, 1095, 375));
    cmdExit = newButton(this, QStringLiteral("E&xit"), twips(8520, 3120, 1095, 375));

    // The map and old-address boxes only show.
    for (QWidget* w : std::initializer_list<QWidget*>{txtMap3, txtMap4, txtMap5, txtOldReason, txtADate})
        w->setEnabled(false);
    for (QWidget* w : fraAddress->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            w->setEnabled(false);
    }

    QWidget* order[] = {txtBillNo,   optBillNo,      txtControl,     optControl,     txtNewName,    txtNewCoOwner,
                        txtNewAddr1, txtNewAddr2,    txtNewCity,     cboNewState,    txtNewZipCode, txtNewZipCode2,
                        txtReason,   chkReportable,  chkPrintBill,   cmdClearAddress, cmdAccept,    cmdQuery,
                        cmdClearScreen, cmdPrintScreen, cmdExit,     chkUSPS};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    onLostFocus(txtNewName, [this] { txtNewName_LostFocus(); });
}

void frmREAddressChange::Form_Load()
{
    centreOnMainWindow(this, 390);
    loadEmpty();
}

bool& frmREAddressChange::queryFlag() const
{
    return CalledFromREQuery;
}

void frmREAddressChange::txtNewName_LostFocus()
{
    if (!checksSilenced())
        passes(checkNewName(txtNewName->text()), txtNewName);
}

void frmREAddressChange::showMasterAddress(const BillRecord& m)
{
    txtControl->setText(m.text("Control"));
    txtBillNo->setText(m.text("BillNo"));
    txtMap3->setText(m.text("Map3").trimmed());
    txtMap4->setText(m.text("Map4").trimmed());
    txtMap5->setText(m.text("Map5").trimmed());
    showAddressChangeRow(m);
}

void frmREAddressChange::showAddressChangeRow(const BillRecord& r)
{
    txtName->setText(r.text("Name").trimmed());
    txtCoOwner->setText(r.text("CoOwner").trimmed());
    txtAddr1->setText(r.text("Addr1").trimmed());
    txtAddr2->setText(r.text("Addr2").trimmed());
    txtCity->setText(r.text("City").trimmed());
    cboState->setEditText(r.text("State").trimmed());
    txtZipCode->setText(r.text("ZipCode").trimmed());
    txtZipCode2->setText(r.text("ZipCode2").trimmed());
    // The master row has neither: its walk starts with both empty.
    txtOldReason->setText(r.text("Reason").trimmed());
    txtADate->setText(r.has("ADate") ? ShowDate(StoredDate(r.value("ADate"))) : QString());
}

void frmREAddressChange::copyOldToNew()
{
    // The new lines start from the bill's as the history row will hold them.
    SetCarriedOver(txtNewName, txtName->text());
    SetCarriedOver(txtNewCoOwner, txtCoOwner->text());
    SetCarriedOver(txtNewAddr1, txtAddr1->text());
    SetCarriedOver(txtNewAddr2, txtAddr2->text());
    SetCarriedOver(txtNewCity, txtCity->text());
    SetCarriedOver(cboNewState, cboState->currentText());
    SetCarriedOver(txtNewZipCode, txtZipCode->text());
    SetCarriedOver(txtNewZipCode2, txtZipCode2->text());
}

QList<QWidget*> frmREAddressChange::newEntryBoxes() const
{
    return {txtNewName, txtNewCoOwner, txtNewAddr1, txtNewAddr2, txtNewCity, txtNewZipCode, txtNewZipCode2};
}

void frmREAddressChange::clearNewAddressLines()
{
    txtNewCoOwner->clear();
    txtNewAddr1->clear();
    txtNewAddr2->clear();
    txtNewCity->clear();
}

bool frmREAddressChange::acceptNameCheck()
{
    return passes(checkNewName(txtNewName->text()), txtNewName);
}

HistoryColumns frmREAddressChange::historyRow(const QDate& today) const
{
    const BillRecord& m = billShown().master;
    REAddressChangeRow r;
    r.common = historyCommon(today);
    r.name = txtNewName->text();
    // The map parts are the bill's, trimmed as shown.
    r.map3 = m.text("Map3").trimmed();
    r.map4 = m.text("Map4").trimmed();
    r.map5 = m.text("Map5").trimmed();
    r.coOwner = txtNewCoOwner->text();
    r.addr1 = txtNewAddr1->text();
    r.addr2 = txtNewAddr2->text();
    r.city = txtNewCity->text();
    return historyColumns(r);
}

void frmREAddressChange::printNewTaxBill(const BillRecord& master)
{
    // Print Coupons follows the homestead approval of the bill's row as looked up.
    HandOverTo::REPrintTaxBills(master.text("BillNo"),
                                ColumnCheck::isCode(master.text("HFFlag"), QLatin1StringView("A")));
}

void frmREAddressChange::showQueryList()
{
    windows().showByName(QStringLiteral("frmREQueryLK"));
}
