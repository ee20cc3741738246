#pragma once

#include "db/CurrentBill.h"

#include <QStringList>

#include <array>

// What differs between the real estate and the per capita twins as data: their tables, their
// amount items per taxing body, the receipt columns each writes.
enum Body { CountyBody = 0, MunicipalBody = 1, SchoolBody = 2 };

struct RealEstate
{
    static constexpr TaxKind kind = TaxKind::RealEstate;
    static constexpr const char* master = "LKMaster";
    static constexpr const char* receipts = "LKReceipt";
    static constexpr const char* voids = "LKVoidReceipt";
    static constexpr const char* counter = "LKReceiptNum";
    static constexpr const char* refunds = "LKRefund";
    static constexpr bool refundHasMap = true;
    static constexpr bool hasInstallments = true;

    // The amount items of each body, in receipt column order.
    static const std::array<QStringList, 3>& bodyItems()
    {
        static const std::array<QStringList, 3> items = {
            QStringList{"County", "Library", "C1Face"},
            QStringList{"Twp", "S1Face", "S2Face", "S3Face"},
            QStringList{"School", "Sch1Face"}};
        return items;
    }
};

struct PerCapita
{
    static constexpr TaxKind kind = TaxKind::PerCapita;
    static constexpr const char* master = "PCMaster";
    static constexpr const char* receipts = "PCReceipt";
    static constexpr const char* voids = "PCVoidReceipt";
    static constexpr const char* counter = "PCReceiptNum";
    static constexpr const char* refunds = "PCRefund";
    static constexpr bool refundHasMap = false;
    static constexpr bool hasInstallments = false;

    static const std::array<QStringList, 3>& bodyItems()
    {
        static const std::array<QStringList, 3> items = {
            QStringList{"CPerCapita", "COccupation"},
            QStringList{"TPerCapita", "TOccupation"},
            QStringList{"SPerCapita", "SOccupation"}};
        return items;
    }
};

// The discount and penalty columns of an amount item.
inline QString discountColumn(const QString& item) { return QLatin1Char('D') + item; }
inline QString penaltyColumn(const QString& item) { return QLatin1Char('P') + item; }
