#pragma once

#include <QDate>
#include <QString>

class DatabaseConnection;

// A body's last distribution of a tax kind: its row of tbl_DisbDates with the highest DisbNum.
struct LastDistribution
{
    int number = 0;  // 0 when the body has no distribution of the kind yet
    QDate date;
    QDate previousDate;  // the distribution before it; invalid when it is the year's first
};

// The last row of tbl_DisbDates for the DisbType ("RE", "PC") and the body's CTS letter.
LastDistribution readLastDistribution(DatabaseConnection& db, const QString& disbType, const QString& cts);

// Whether two readings show the same last distribution: its number and its date.
bool sameLastDistribution(const LastDistribution& a, const LastDistribution& b);
