#pragma once

#include <QString>

#include <initializer_list>

class QComboBox;
class QLineEdit;
class QWidget;

// Limits what is typed or pasted into the box to `limit` characters. Texts the window sets itself stay whole
// (QLineEdit::setMaxLength would cut those too): built names and addresses, copied payors.
void LimitTyping(QLineEdit* box, int limit);

// Every character typed into the box becomes upper case; none is refused.
void UpperCaseTyping(QLineEdit* box);

// The most characters the collector may type into the box (its typing limit or its own maximum,
// the smaller); 0 when nothing limits it.
int TypedAtMost(const QLineEdit* box);

// The box's text is written into column of table: what is typed into it is bound by the column's
// width in the data file's table of limits, or by the box's own limit where that is narrower, so
// that no box writes more than a restore takes. The box keeps the column's name in ColumnProperty
// ("table.column"). A list box's edit field is bound alike.
inline constexpr const char* ColumnProperty = "levykeepColumn";
void LimitToColumn(QLineEdit* box, const char* table, const char* column);
void LimitToColumn(QComboBox* box, const char* table, const char* column);

// A box (line edit or list box) with the column its text is written into.
struct ColumnBox
{
    QWidget* box;
    const char* table;
    const char* column;
};
void LimitToColumns(std::initializer_list<ColumnBox> boxes);

// A text the file holds, put into a box bound to its column for the collector to keep or change:
// as a writer carries it over (ColumnLimits::carriedOver), so that the box shows what Accept
// writes. A box bound to no column takes the text as it stands.
void SetCarriedOver(QLineEdit* box, const QString& stored);
void SetCarriedOver(QComboBox* box, const QString& stored);

// The boxes' texts are written as numbers (amounts, rates, percentages, days), judged as numbers
// when they are read: no width binds them. They keep NumberProperty.
inline constexpr const char* NumberProperty = "levykeepNumber";
void WritesNumber(std::initializer_list<QLineEdit*> boxes);
