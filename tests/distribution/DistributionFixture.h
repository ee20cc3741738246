#pragma once

#include "FixedClock.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "db/CurrentBill.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

// The program's home folder in a temporary place: its Distributions folder and a desktop.
class DistributionHome
{
public:
    DistributionHome();
    ~DistributionHome();
    QString distributions() const { return m_dir.path() + QStringLiteral("/Distributions"); }
    QString desktop() const { return m_dir.path() + QStringLiteral("/Desktop"); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_kept;
};

QByteArray fileBytes(const QString& path);

// District 14, ward 1, tax year 2014. Every body levies a real estate and a per capita tax.
// Receipts and voids are inserted as the posting and the void windows write them: amounts given
// per column, every other column at its default, the stamps six blanks.
class DistributionTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An LKReceipt (or PCReceipt) row; columns replace the defaults of a receipt.
    void insertReceipt(const QString& table, const QString& recnum, const QVariantMap& columns);
    // The void of a receipt as the void window writes it: the receipt with its amounts negated.
    void voidReceipt(const QString& receiptTable, const QString& voidTable, const QString& recnum);
    // One row as column -> value, every column of the table.
    QVariantMap row(const QString& sql);
    // Every column of the table at its default, for building expected rows by hand.
    QVariantMap defaults(const QString& table);
    QString distFile(const QString& name) const { return home.distributions() + QLatin1Char('/') + name; }

    DistributionHome home;
    TestDatabase database;
    FixedClock clock{QDate(2014, 3, 31)};
};

// Expected and actual rows compared column by column (names as the table has them).
void expectRow(const QVariantMap& expected, const QVariantMap& actual);
