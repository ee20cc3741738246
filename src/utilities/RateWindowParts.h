#pragma once

// What the three rate windows (county, school, municipal) have in common: the millage frame's
// grid, the blank-to-zero and numeric checks of Accept, the Print Screen button and the
// ButtonHeld flag. Each window keeps its own controls, texts and layout.

#include "db/StoredValue.h"
#include "printing/Canvas.h"
#include "utilities/RateRows.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

inline const QString MaintainMillagesTitle = QStringLiteral("Maintain Millages");
inline const QString EnterMillageRatesTitle = QStringLiteral("Enter Millage Rates");
inline const QString EnterMillageDatesTitle = QStringLiteral("Enter Millage Dates");
inline const QString EnterBillingTimeFrameTitle = QStringLiteral("Enter Billing Time Frame");

// The nine boxes of a millage frame under "Millage / Tax Amount", "Discount" and "Penalty": the real
// estate line, the special tax line with its name, the per capita and occupation lines with the
// per capita discount and penalty between them. Placed in `frame` (at least 5175 x 2535 twips).
struct MillageFrameBoxes
{
    QLineEdit *realEstate, *discount, *penalty;
    QLineEdit *special, *taxName;
    QLineEdit *perCapita, *pcDiscount, *pcPenalty, *occupation;
};
MillageFrameBoxes BuildMillageFrame(QGroupBox* frame, const QString& realEstateLabel, const QString& specialLabel,
                                    const QString& perCapitaLabel, const QString& occupationLabel);

QLabel* RateLabel(QWidget* parent, const QString& text, int x, int y, int width, bool rightAligned = true);
QLineEdit* RateBox(QWidget* parent, int x, int y, int width);

// A box, the message when it holds no number, and the mask its number must fit (none when empty,
// as for a date box).
struct RateCheck
{
    QLineEdit* box;
    QString message;
    QString mask = {};
};

// Each box that holds only blanks is set to "0"; the window shows it at once.
void ZeroBlankRateBoxes(std::initializer_list<QLineEdit*> boxes);

// The boxes in order: the first that holds no number, or one its mask cannot show, shows its
// message (warning icon) under "Enter Millage Rates" and gets the focus. True when all pass.
bool CheckRateNumbers(const std::vector<RateCheck>& checks);

// The first box of a date set that fails (see FirstInvalidDateOfSet) shows its message under
// "Enter Millage Dates" and gets the focus. True when the set passes.
bool CheckRateDateSet(const std::vector<RateCheck>& boxes);

// Accept's save of the row the window showed (SaveRateRow), failures shown under "Maintain
// Millages"; true when saved. When another workstation changed what the collector changed here,
// the collector reads so and showAnew() shows the row as it stands.
bool SaveShownRateRow(RateRowShown& shown, const RateColumns& columns, const std::function<void()>& showAnew);

// The number a checked box holds.
double RateBoxNumber(const QLineEdit* box);

// Print Screen: the letter printer of tbl_Printers ("There is currently no LETTER size printer
// assigned." without one), the orientation, and the window's image.
void PrintRateWindowImage(QWidget* window, Orientation orientation);

// ButtonHeld: raised while the mouse is held down on the button.
void HoldWhilePressed(QAbstractButton* button, bool& buttonHeld);

class QRadioButton;
// An option pair that code can clear: after this neither button is chosen.
void ClearOptionPair(QRadioButton* a, QRadioButton* b);
// Shows a stored letter in an option pair: "E" chooses the first button, "L" the second, any other
// letter neither.
void ChooseOptionByLetter(const QString& letter, QRadioButton* early, QRadioButton* late);
// "E", "L", or empty when neither button is chosen.
QString OptionLetter(const QRadioButton* early, const QRadioButton* late);

// A button handler's run: raises ButtonPressed (or its like) and lowers it whichever way the
// handler ends, so the look-up of the box being left stays off meanwhile.
struct ButtonRun
{
    explicit ButtonRun(bool& flag) : m_flag(flag) { m_flag = true; }
    ~ButtonRun() { m_flag = false; }
    ButtonRun(const ButtonRun&) = delete;
    ButtonRun& operator=(const ButtonRun&) = delete;
    bool& m_flag;
};

// The control a window shows and writes a column of its row with: a box, a tick box, or an option
// pair (early, late).
struct ColumnControl
{
    QString column;
    QLineEdit* box = nullptr;
    QCheckBox* tick = nullptr;
    QRadioButton* early = nullptr;
    QRadioButton* late = nullptr;
};

// What Accept writes of the column from its control, by the column's kind in the table: a date box
// its date (a null for a blank), a text box its text, a number box its number; a tick box 1 or 0 in
// a long integer column, else Y or N; an option pair its letter, empty for neither.
QVariant ControlValue(const QString& table, const ColumnControl& control);
// Each control's column and value, in the order given.
RateColumns ControlValues(const QString& table, const QList<ColumnControl>& controls);
// The controls' columns, in the order given.
QStringList ControlColumns(const QList<ColumnControl>& controls);

// The values of the set-up row a window keeps that lie beyond the table: the window opens on them
// and names them, and Accept stores nothing until the collector has entered or chosen another for
// each, so that the value is never written back as a code the window could not read.
class ValuesBeyondShown
{
public:
    // Once the controls are filled from the row: each value beyond shown as the file holds it, a
    // box its text as stored, a tick box half ticked (neither of its codes), an option pair neither
    // chosen and free to choose. The tick boxes of the controls are otherwise two-state.
    void show(const QList<ValueBeyond>& beyond, const QList<ColumnControl>& controls);
    // Every value named in one message under the window's caption; nothing when there is none.
    // The focus goes to the control of the first.
    void tell(const QString& caption) const;
    // Accept's first check: the first value whose control still shows it as stored is named again,
    // its control gets the focus, and false says nothing is to be stored.
    bool eachChanged(const QString& caption) const;
    // The columns as the boxes were filled, each value beyond as stored: whatever the collector
    // enters or chooses for it is a change made here (a half-ticked box reads as ticked, a box
    // of 'abc' as the number 0).
    RateColumns asFilled(RateColumns columns) const;

private:
    struct Shown
    {
        ValueBeyond value;
        ColumnControl control;
        QString text;   // a box's text as shown
    };
    bool unchanged(const Shown& s) const;
    QList<Shown> m_shown;
    QList<QCheckBox*> m_ticks;   // the tick boxes made two-state again once chosen
};
