#pragma once

// The per capita taxpayer's built texts: the sort name (last name first), the print name and the
// print address, from the parts the collector types. Shared by the adjustment window and the per
// capita address change.

#include <QString>

struct PCNameParts
{
    QString prefix;
    QString firstName;
    QString middleName;
    QString lastName;
    QString suffix;
};

struct PCBuiltName
{
    QString name;       // "SMITH JR, DR JOHN A"
    QString printName;  // "DR JOHN A SMITH JR"
};

// Every part is used trimmed; a part of blanks only is missing; parts are joined by single blanks.
// limit 0 keeps the built texts whole. A limit n > 0 builds them in a work text of n characters:
// each step starts from the work text trimmed and its result is cut to n characters (the address
// change's 30-character names).
PCBuiltName BuildPCPrintName(const PCNameParts& parts, int limit = 0);

// The street number and the street name that are given, joined by a blank; empty when both are
// missing. A limit cuts the result to that many characters before it is trimmed.
QString BuildPCPrintAddress(const QString& streetNumber, const QString& streetName, int limit = 0);
