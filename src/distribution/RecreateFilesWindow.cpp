/*
 * Lets the user write the files of an earlier distribution again. The constructor builds the
 * controls, and Form_Load reads the installation and offers the bodies that apply. cmdCreate_Click
 * then checks the number and writes the files for the ticked bodies. Form_Load has to run before a
 * click, because the click takes district and ward from the installation it loaded.
 */
#include "distribution/RecreateFilesWindow.h"
#include "db/ReadJudgement.h"

#include "db/ColumnCheck.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Handlers.h"
#include "platform/Twips.h"
#include "db/DbError.h"
#include "distribution/DistributionWindows.h"

namespace {

const QString Title = QStringLiteral("Create Distribution File");

} // namespace

RecreateFilesWindow::RecreateFilesWindow(TaxKind kind, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    setWindowTitle(Title);
    createControls();
    if (kind == TaxKind::PerCapita)
        setPerCapitaBackground(this);
}

// Positions are in twips and relative to the parent. The check boxes belong to the group box, so
// their left edge of 240 lies 960 + 240 = 1200 from the window's edge. Qt deletes the child
// widgets together with their parents.
void RecreateFilesWindow::createControls()
{
    resize(twips(4776, 3624));
    fraCreateCTS = new QGroupBox(QStringLiteral("Create Files For: "), this);
    fraCreateCTS->setGeometry(twips(960, 240, 2655, 1215));
    chkCounty = new QCheckBox(QStringLiteral("County Distribution"), fraCreateCTS);
    chkCounty->setGeometry(twips(240, 360, 2295, 195));
    chkTwp = new QCheckBox(QStringLiteral("Twp/Boro/City Distribution"), fraCreateCTS);
    chkTwp->setGeometry(twips(240, 600, 2295, 195));
    chkSchool = new QCheckBox(QStringLiteral("School Distribution"), fraCreateCTS);
    chkSchool->setGeometry(twips(240, 840, 2295, 195));
    lblDisbNum = label(this, QStringLiteral("Distribution #:"), twips(1440, 1800, 1095, 255), Qt::AlignRight);
    txtDisbNum = textBox(this, twips(2640, 1800, 375, 285), 2);
    cmdCreate = new QPushButton(QStringLiteral("Create"), this);
    cmdCreate->setGeometry(twips(1680, 2400, 1215, 495));
    connect(cmdCreate, &QPushButton::clicked, this, Trapped(this, &RecreateFilesWindow::cmdCreate_Click));
}

void RecreateFilesWindow::Form_Load()
{
    centreOnMainWindow(this);
    if (!loadInstallation(Title, this, &m_inst))
        return;
    // The real estate county counts its library millage from the county row here.
    const std::array<bool, 3> offered = offeredBodies(m_kind, m_inst, LibraryRate::CountyRow);
    // Listed in the order of the Body values, which index this array as well as offered and, in
    // cmdCreate_Click, ticked.
    QCheckBox* boxes[3] = {chkCounty, chkTwp, chkSchool};
    for (Body b : AllBodies) {
        boxes[b]->setVisible(offered[b]);
        boxes[b]->setEnabled(offered[b]);
        boxes[b]->setChecked(offered[b]);
    }
}

// Checks the entry, writes the files and reports the outcome. After a failure the method returns
// early, so the window stays open with its entries and no success message appears.
void RecreateFilesWindow::cmdCreate_Click()
{
    const std::optional<int> number = recreateNumber(txtDisbNum->text());
    if (!number) {
        // Any entry but a whole number 0-99 is refused; nothing is written.
        dialogs().message(QStringLiteral("Enter Distribution Number"), QStringLiteral("Distribution Number Must Be Numeric"),
                          DialogIcon::Exclamation, DialogButtons::Ok);
        txtDisbNum->setFocus();
        return;
    }
    txtDisbNum->setText(twoDigits(*number));
    QCheckBox* boxes[3] = {chkCounty, chkTwp, chkSchool};
    std::array<bool, 3> ticked{};
    for (Body b : AllBodies)
        ticked[b] = boxes[b]->isEnabled() && boxes[b]->isChecked();
    try {
        // Needs a name to last for the whole try block; a temporary would end at the semicolon. On
        // an exception it is destroyed before the handler runs, so it is gone by the time a
        // message waits for the user.
        const WholeFileRun wholeFile(Connection());
        // The tax year is read at every click and joined with the number into the key of the
        // distribution to write.
        const QString taxYear = readRateRow(Connection(), QStringLiteral("00"), QStringLiteral("0")).text(QStringLiteral("TaxYear"));
        RecreateDistributionFiles(Connection(), m_kind, ticked, m_inst.district, m_inst.ward,
                                  MakeDistributionKey(taxYear, *number), keepAnswering);
    } catch (const DistributionFailure& f) {
        dialogs().message(Title, QStringLiteral("The %1 distribution file could not be written.\n%2").arg(bodyName(f.body()), f.cause()),
                          DialogIcon::Critical, DialogButtons::Ok);
        return;
    } catch (const DbError& e) {
        dialogs().message(Title, e.text(), DialogIcon::Critical, DialogButtons::Ok);
        return;
    }
    if (m_kind == TaxKind::RealEstate) {
        dialogs().message(Title, QStringLiteral("Distribution File Created"), DialogIcon::Information, DialogButtons::Ok);
        close();
    } else {
        dialogs().message(QStringLiteral("Levykeep"), QStringLiteral("Finished"), DialogIcon::None, DialogButtons::Ok);
    }
}
