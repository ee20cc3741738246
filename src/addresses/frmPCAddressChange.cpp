#include "addresses/frmPCAddressChange.h"

#include "common/Dates.h"
#include "platform/Controls.h"
#include "platform/TypingLimit.h"
#include "platform/Dialogs.h"
#include "platform/FocusEvents.h"
#include "platform/Handlers.h"
#include "platform/ProgramState.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"
#include "bills/PCNames.h"
#include "queries/HandOverTargets.h"

#include <QLabel>

namespace {

const QString Cyan = QStringLiteral("background-color: rgb(192,255,255);");

QFont boldFont()
{
    QFont f(QStringLiteral("MS Sans Serif"), 8);
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

// The boxes of one side of the window, by their place in the grid.
struct Side
{
    QLineEdit **prefix, **fName, **mName, **lName, **suffix, **relationship, **name, **printName, **addr1;
    QLineEdit **streetNumber, **streetName, **addr2;
    QComboBox **city, **state;
    QLineEdit **zip, **zip2;
};

} // namespace

frmPCAddressChange::frmPCAddressChange(QWidget* parent) : AddressChangeWindow(parent)
{
    setObjectName(QStringLiteral("frmPCAddressChange"));
    setWindowTitle(QStringLiteral("Change Taxpayer Address"));
    createControls();
    wireSharedControls();
    onLostFocus(cboNewCity, [this] { cboNewCity_LostFocus(); });
}

void frmPCAddressChange::createControls()
{
    const QFont bold = boldFont();
    setPerCapitaBackground(this);

    auto combo = [](QWidget* parent, int l, int t, int w) {
        QComboBox* c = newCombo(parent, twips(l, t, w, 315));
        c->setCompleter(nullptr);  // the two letters of a state are typed whole, not completed
        return c;
    };

    resize(twips(11175, 8835));
    optBillNo = new QRadioButton(QStringLiteral("Bill #:"), this);
    optBillNo->setGeometry(twips(480, 240, 735, 255));
    txtBillNo = newBox(this, twips(1200, 240, 615, 285), MaxTyped{5});
    optControl = new QRadioButton(QStringLiteral("Control #:"), this);
    optControl->setGeometry(twips(2280, 240, 1095, 255));
    txtControl = newBox(this, twips(3360, 240, 735, 285), MaxTyped{6});

    auto side = [&](QGroupBox* frame, const Side& s) {
        *s.prefix = newBox(frame, twips(1200, 360, 855, 285), MaxTyped{30});
        *s.fName = newBox(frame, twips(1200, 720, 3255, 285), MaxTyped{50});
        *s.mName = newBox(frame, twips(1200, 1080, 3255, 285), MaxTyped{50});
        *s.lName = newBox(frame, twips(1200, 1440, 3255, 285), MaxTyped{50});
        *s.suffix = newBox(frame, twips(1200, 1800, 855, 285), MaxTyped{30});
        *s.relationship = newBox(frame, twips(1200, 2160, 3255, 285), MaxTyped{50});
        *s.name = newBox(frame, twips(1200, 2520, 3255, 285));
        *s.printName = newBox(frame, twips(1200, 2880, 3255, 285));
        *s.addr1 = newBox(frame, twips(1200, 3240, 3255, 285), MaxTyped{50});
        *s.streetNumber = newBox(frame, twips(5640, 360, 855, 285), MaxTyped{10});
        *s.streetName = newBox(frame, twips(5640, 720, 3255, 285), MaxTyped{50});
        *s.addr2 = newBox(frame, twips(5640, 1080, 3255, 285));
        *s.city = combo(frame, 5640, 1440, 2895);
        *s.state = combo(frame, 5640, 1800, 615);
        *s.zip = newBox(frame, twips(7440, 1800, 735, 285), MaxTyped{5});
        *s.zip2 = newBox(frame, twips(8280, 1800, 615, 285), MaxTyped{4});
        const std::pair<const char*, QPoint> captions[] = {
            {"Prefix:", {1200, 360}},      {"First Name:", {1200, 720}},   {"Middle Name:", {1200, 1080}},
            {"Last Name:", {1200, 1440}},  {"Suffix:", {1200, 1800}},      {"Relationship:", {1200, 2160}},
            {"Name:", {1200, 2520}},       {"Print Name:", {1200, 2880}},  {"Care Of:", {1200, 3240}},
            {"Street #:", {5640, 360}},    {"Street Name:", {5640, 720}},  {"Print Addr:", {5640, 1080}},
            {"City:", {5640, 1440}},       {"State:", {5640, 1800}}};
        for (const auto& [caption, at] : captions)
            newLabel(frame, QLatin1String(caption), twips(at.x() - 1140, at.y(), 1100, 285), RightAligned);
        auto* zipLabel = new QLabel(QStringLiteral("Zipcode:"), frame);
        zipLabel->setGeometry(twips(6600, 1800, 800, 285));
        zipLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* dash = new QLabel(QStringLiteral("-"), frame);
        dash->setGeometry(twips(8190, 1800, 90, 285));
        // The built texts only show.
        for (QLineEdit* built : {*s.name, *s.printName, *s.addr2}) {
            built->setEnabled(false);
            built->setStyleSheet(Cyan);
            built->setFont(bold);
        }
    };

    fraAddress = new QGroupBox(QStringLiteral("Old Address"), this);
    fraAddress->setGeometry(twips(240, 720, 9255, 3735));
    side(fraAddress, {&txtPrefix, &txtFName, &txtMName, &txtLName, &txtSuffix, &txtRelationship, &txtName,
                      &txtPrintName, &txtAddr1, &txtStreetNumber, &txtStreetName, &txtAddr2, &cboCity, &cboState,
                      &txtZipCode, &txtZipCode2});
    newLabel(fraAddress, QStringLiteral("Change Date:"), twips(6660, 2880, 1100, 285), RightAligned);
    txtADate = newBox(fraAddress, twips(7800, 2880, 1095, 285));
    newLabel(fraAddress, QStringLiteral("Reason:"), twips(4500, 3240, 1100, 285), RightAligned);
    txtOldReason = newBox(fraAddress, twips(5640, 3240, 3255, 285), MaxTyped{50});
    for (QWidget* w : fraAddress->findChildren<QWidget*>()) {
        w->setFont(bold);
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            w->setEnabled(false);
    }

    fraNewAddress = new QGroupBox(QStringLiteral("New Address"), this);
    fraNewAddress->setGeometry(twips(240, 4560, 9255, 3735));
    side(fraNewAddress, {&txtNewPrefix, &txtNewFName, &txtNewMName, &txtNewLName, &txtNewSuffix, &txtNewRelationship,
                         &txtNewName, &txtNewPrintName, &txtNewAddr1, &txtNewStreetNumber, &txtNewStreetName,
                         &txtNewAddr2, &cboNewCity, &cboNewState, &txtNewZipCode, &txtNewZipCode2});
    newLabel(fraNewAddress, QStringLiteral("Reason:"), twips(4500, 2280, 1100, 285), RightAligned);
    txtReason = newBox(fraNewAddress, twips(5640, 2280, 3255, 285), MaxTyped{50});
    LimitToColumns({{txtNewPrefix, "PCAddress", "Prefix"}, {txtNewFName, "PCAddress", "FName"},
                    {txtNewMName, "PCAddress", "MName"}, {txtNewLName, "PCAddress", "LName"},
                    {txtNewSuffix, "PCAddress", "Suffix"}, {txtNewRelationship, "PCAddress", "Relationship"},
                    {txtNewName, "PCAddress", "Name"}, {txtNewAddr1, "PCAddress", "Addr1"},
                    {txtNewStreetNumber, "PCAddress", "StreetNumber"}, {txtNewStreetName, "PCAddress", "StreetName"},
                    {txtNewAddr2, "PCAddress", "Addr2"}, {cboNewCity, "PCAddress", "City"},
                    {cboNewState, "PCAddress", "State"}, {txtNewZipCode, "PCAddress", "ZipCode"},
                    {txtNewZipCode2, "PCAddress", "ZipCode2"}, {txtReason, "PCAddress", "Reason"}});
    chkReportable = newCheck(fraNewAddress, QStringLiteral("Reportable to Assessment"), twips(6600, 2760, 2520, 195));
    chkUSPS = newCheck(fraNewAddress, QStringLiteral("USPS Address Change"), twips(6600, 3000, 2520, 195));
    chkPrintBill = newCheck(fraNewAddress, QStringLiteral("Print A New Tax Bill"), twips(6600, 3240, 2520, 195));
    cmdClearAddress = new QPushButton(QStringLiteral("Clear A&ddress"), fraNewAddress);
    cmdClearAddress->setGeometry(twips(5040, 3000, 1335, 375));
    for (QWidget* w : {static_cast<QWidget*>(fraAddress), static_cast<QWidget*>(fraNewAddress)})
        w->setFont(bold);
    // The frame's caption is bold; its entry boxes keep the window's font.
    const QFont normal = font();
    for (QWidget* w : fraNewAddress->findChildren<QWidget*>()) {
        if (w != txtNewName && w != txtNewPrintName && w != txtNewAddr2)
            w->setFont(normal);
    }

    cmdQuery = newButton(this, QStringLiteral("&Query"), twips(9720, 1320, 1095, 375));
    cmdClearScreen = newButton(this, QStringLiteral("Clea&r Screen"), twips(9720, 1920, 1095, 375));
    cmdPrintScreen = newButton(this, QStringLiteral("&Print Screen"), twips(9720, 3000, 1095, 375));
    cmdExit = newButton(this, QStringLiteral("E&xit"), twips(9720, 5160, 1095, 375));
    cmdAccept = newButton(this, QStringLiteral("&Accept"), twips(9720, 7320, 1095, 375));
    QFont acceptFont(QStringLiteral("MS Sans Serif"), 10);
    acceptFont.setPointSizeF(9.75);
    acceptFont.setBold(true);
    cmdAccept->setFont(acceptFont);

    QWidget* order[] = {txtBillNo,      optBillNo,          txtControl,      optControl,       txtNewPrefix,
                        txtNewFName,    txtNewMName,        txtNewLName,     txtNewSuffix,     txtNewRelationship,
                        txtNewAddr1,    txtNewStreetNumber, txtNewStreetName, cboNewCity,      cboNewState,
                        txtNewZipCode,  txtNewZipCode2,     txtReason,       chkReportable,    chkUSPS,
                        chkPrintBill,   cmdClearAddress,    cmdAccept,       cmdQuery,         cmdClearScreen,
                        cmdPrintScreen, cmdExit};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    for (QLineEdit* e : {txtPrefix, txtFName, txtMName, txtLName, txtSuffix, txtRelationship})
        connect(e, &QLineEdit::textChanged, this, Trapped(this, &frmPCAddressChange::BuildPCOldNames));
    for (QLineEdit* e : {txtStreetNumber, txtStreetName})
        connect(e, &QLineEdit::textChanged, this, Trapped(this, &frmPCAddressChange::BuildPCOldPrintAddress));
    // The relationship is part of no built text.
    for (QLineEdit* e : {txtNewPrefix, txtNewFName, txtNewMName, txtNewLName, txtNewSuffix})
        connect(e, &QLineEdit::textChanged, this, Trapped(this, &frmPCAddressChange::BuildPCNewNames));
    for (QLineEdit* e : {txtNewStreetNumber, txtNewStreetName})
        connect(e, &QLineEdit::textChanged, this, Trapped(this, &frmPCAddressChange::BuildPCNewPrintAddress));
}

void frmPCAddressChange::Form_Load()
{
    centreOnMainWindow(this, 390);
    loadEmpty();
}

bool& frmPCAddressChange::queryFlag() const
{
    return CalledFromPCQuery;
}

// Built whole: a long name keeps its end here as in the adjustment window.
void frmPCAddressChange::BuildPCOldNames()
{
    const PCBuiltName built = BuildPCPrintName(
        {txtPrefix->text(), txtFName->text(), txtMName->text(), txtLName->text(), txtSuffix->text()});
    txtName->setText(built.name);
    txtPrintName->setText(built.printName);
}

void frmPCAddressChange::BuildPCNewNames()
{
    const PCBuiltName built = BuildPCPrintName(
        {txtNewPrefix->text(), txtNewFName->text(), txtNewMName->text(), txtNewLName->text(), txtNewSuffix->text()});
    txtNewName->setText(built.name);
    txtNewPrintName->setText(built.printName);
}

void frmPCAddressChange::BuildPCOldPrintAddress()
{
    txtAddr2->setText(BuildPCPrintAddress(txtStreetNumber->text(), txtStreetName->text()));
}

void frmPCAddressChange::BuildPCNewPrintAddress()
{
    txtNewAddr2->setText(BuildPCPrintAddress(txtNewStreetNumber->text(), txtNewStreetName->text()));
}

void frmPCAddressChange::showParts(const BillRecord& r)
{
    const std::pair<QLineEdit*, const char*> parts[] = {
        {txtPrefix, "Prefix"}, {txtFName, "FName"},     {txtMName, "MName"},
        {txtLName, "LName"},   {txtSuffix, "Suffix"},   {txtRelationship, "Relationship"},
        {txtAddr1, "Addr1"},   {txtStreetNumber, "StreetNumber"}, {txtStreetName, "StreetName"},
        {txtZipCode, "ZipCode"}, {txtZipCode2, "ZipCode2"}};
    for (const auto& [box, column] : parts)
        box->setText(r.text(QLatin1String(column)).trimmed());
    cboCity->setEditText(r.text("City").trimmed());
    cboState->setEditText(r.text("State").trimmed());
}

void frmPCAddressChange::showMasterAddress(const BillRecord& m)
{
    txtControl->setText(m.text("Control"));
    txtBillNo->setText(m.text("BillNo"));
    // The row's own Name and Addr2 are not read: the built texts follow from the parts.
    showParts(m);
    txtOldReason->clear();
    txtADate->clear();
}

void frmPCAddressChange::showAddressChangeRow(const BillRecord& r)
{
    showParts(r);
    txtOldReason->setText(r.text("Reason").trimmed());
    txtADate->setText(ShowDate(StoredDate(r.value("ADate"))));
}

void frmPCAddressChange::copyOldToNew()
{
    const std::pair<QLineEdit*, QLineEdit*> pairs[] = {
        {txtPrefix, txtNewPrefix},   {txtFName, txtNewFName},   {txtMName, txtNewMName},
        {txtLName, txtNewLName},     {txtSuffix, txtNewSuffix}, {txtRelationship, txtNewRelationship},
        {txtAddr1, txtNewAddr1},     {txtStreetNumber, txtNewStreetNumber}, {txtStreetName, txtNewStreetName},
        {txtZipCode, txtNewZipCode}, {txtZipCode2, txtNewZipCode2}};
    // The new lines start from the bill's as the history row will hold them.
    for (const auto& [from, to] : pairs)
        SetCarriedOver(to, from->text());
    SetCarriedOver(cboNewCity, cboCity->currentText());
    SetCarriedOver(cboNewState, cboState->currentText());
}

QList<QWidget*> frmPCAddressChange::newEntryBoxes() const
{
    return {txtNewPrefix,       txtNewFName,      txtNewMName, txtNewLName,   txtNewSuffix,  txtNewRelationship,
            txtNewAddr1,        txtNewStreetNumber, txtNewStreetName, cboNewCity, txtNewZipCode, txtNewZipCode2};
}

void frmPCAddressChange::clearNewAddressLines()
{
    txtNewAddr1->clear();
    txtNewStreetNumber->clear();
    txtNewStreetName->clear();
    cboNewCity->setEditText(QString());
}

bool frmPCAddressChange::acceptNameCheck()
{
    return passes(checkNewName(txtNewName->text()), txtNewPrefix);
}

HistoryColumns frmPCAddressChange::historyRow(const QDate& today) const
{
    PCAddressChangeRow r;
    r.common = historyCommon(today);
    r.name = txtNewName->text();
    r.prefix = txtNewPrefix->text();
    r.lName = txtNewLName->text();
    r.fName = txtNewFName->text();
    r.mName = txtNewMName->text();
    r.suffix = txtNewSuffix->text();
    r.relationship = txtNewRelationship->text();
    r.addr1 = txtNewAddr1->text();
    r.addr2 = txtNewAddr2->text();
    r.streetNumber = txtNewStreetNumber->text();
    r.streetName = txtNewStreetName->text();
    r.city = cboNewCity->currentText();
    return historyColumns(r);
}

void frmPCAddressChange::printNewTaxBill(const BillRecord& master)
{
    HandOverTo::PCPrintTaxBills(master.text("BillNo"));
}

void frmPCAddressChange::showQueryList()
{
    windows().showByName(QStringLiteral("frmPCQueryLK"));
}
