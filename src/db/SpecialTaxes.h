#pragma once

#include <QString>
#include <QVector>

class DatabaseConnection;

// One special tax of a district and ward: its Spectax row.
struct SpecialTaxRow
{
    QString taxKey;
    QString name;  // Desc1 as stored
    double mill = 0;
    QString specFlag;  // "Y": only certain taxpayers pay it (their Specpay amounts)
    QString taxYear;   // as stored: with taxKey and the district and ward, the row's key
};

// The special taxes of a district and ward in TaxKey order: the rows of the tax year when any row
// carries it, else every row (a file whose rows were never kept by year). The k-th row is special
// tax k of the bills (S1Face, S2Face, S3Face).
QVector<SpecialTaxRow> readSpecialTaxes(DatabaseConnection& db, const QString& district, const QString& ward,
                                        const QString& taxYear);
