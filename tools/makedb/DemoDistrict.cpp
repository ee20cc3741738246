/*
 * Builds a complete demo data file from a seed: rates, reference tables, real estate and per
 * capita bills with their adjustments and address changes, added bills, and a year of collections.
 * makeDemoDataFile opens the transaction and creates the schema; writeDemoDistrict then runs the
 * writers in an order where later ones read what earlier ones stored. Parcels and persons are
 * first drawn into plain structs, amounts are figured from the two constant rate objects, and
 * RowInserters store the result. Because values come from seeded generators, adding, removing or
 * moving a draw changes everything drawn after it from the same generator.
 */
#include "makedb/DemoDistrict.h"

#include "platform/Version.h"
#include "bills/AddedBills.h"
#include "bills/PCBillRows.h"
#include "bills/PCNames.h"
#include "bills/REAdjustRecord.h"
#include "makedb/DemoCollections.h"
#include "makedb/DemoNames.h"
#include "makedb/Prng.h"
#include "makedb/TaxArithmetic.h"
#include "utilities/LateBilling.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <string>

namespace makedb {

namespace {

// These codes go into the bills, rates and reference rows, and the district code also begins the
// map numbers, as in 14-01. The county's own rate row uses 00 and 0 instead.
constexpr const char* DistrictCode = "14";
constexpr const char* WardCode = "1";

// The county rate row.
struct CountyRates
{
    // smr, s1mr and lmr are mills on the assessment, while sd and sp are percents. The 0.35 of
    // s1mr is repeated in CountySpecial and the two must stay equal, or the bills and the special
    // tax table would disagree.
    double smr = 4.65, s1mr = 0.35, lmr = 0.25, sd = 2, sp = 10;
    double spc = 0, smo = 0, pcsd = 2, pcsp = 10; // the county levies no per capita tax
    const char* specialName = "DEBT SVC";
};
// The district rate row: school and municipal rates.
struct DistrictRates
{
    // The amounts on the bills are figured from these values and the district's rate rows are
    // written from them, so a change here reaches both.
    double smr = 52.75, s1mr = 0.75, sd = 2, sp = 10;
    double tmr = 1.85, td = 2, tp = 10, lmr = 0.25;
    double spc = 5, smo = 10, pcsd = 2, pcsp = 10;
    double tpc = 5, tmo = 0, pctd = 2, pctp = 10;
    // The two exclusions are the most that is taken off an assessment, not tax amounts. figureBill
    // turns them into tax through the school rate.
    double tolerance = 1.00, hsExclusion = 15000, fsExclusion = 7500;
    const char* schoolSpecialName = "SCH BOND";
};
// Single shared constants: figuring and rate rows read the same objects, so amounts can be
// recomputed from the stored rates.
const CountyRates CountyRate;
const DistrictRates DistrictRate;

struct SpecialTax
{
    // When perTaxpayer is set, mills is 0 and the amount comes from the parcel; otherwise the tax
    // is mills on the assessment.
    const char* key;
    const char* description;
    double mills;
    bool perTaxpayer; // owed as an amount from Specpay
};
// In TaxKey order: special taxes 1 to 3 of the bills.
constexpr SpecialTax MunicipalSpecials[3] = {
    {"FIRE", "FIRE", 0.50, false}, {"HYDRNT", "HYDRANT", 0.20, false}, {"STLITE", "ST LIGHT", 0, true}};
constexpr SpecialTax CountySpecial = {"DEBT", "DEBT SVC", 0.35, false};

// The yearly amounts a parcel with street lights may owe. One is drawn per parcel, and 0 in
// Parcel::streetLight means it owes none.
constexpr double StreetLightAmounts[] = {24.00, 30.00, 36.00, 42.50};

std::string format(const char* pattern, long long n)
{
    // The pattern must hold exactly one conversion for a long long, such as %05lld. Text beyond 63
    // characters would be cut by snprintf.
    char text[64];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

std::string flag(char c)
{
    // Flags are one character wide and an unset flag is a blank, not an empty text. The collection
    // queries compare with ' ', so an empty text would not match them.
    return std::string(1, c);
}

std::string sqlDate(const QDate& d)
{
    // The ISO form sorts as text in date order. An invalid date gives an empty text.
    return d.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

// ---------------------------------------------------------------------------------------------
// Amounts

struct Triple
{
    // discount and penalty are the full amounts to pay in those periods, not the differences from
    // face. A face of 100 at 2 and 10 percent is held as 100, 98 and 110.
    double face = 0, discount = 0, penalty = 0;
};

// Column names by position: figureBill fills REAmounts::items by the same numbers, so 0 to 2 are
// the county's, 3 to 6 the township's and 7 to 8 the school's. Changing the order here means
// changing the indexes there and in writeRealEstate.
constexpr const char* REItems[9] = {
    "County", "Library", "C1Face", "Twp", "S1Face", "S2Face", "S3Face", "School", "Sch1Face"};
// Two columns per body, in the order county, township, school. figurePerCapita and the exoneration
// code address them by index.
constexpr const char* PCItems[6] = {
    "CPerCapita", "COccupation", "TPerCapita", "TOccupation", "SPerCapita", "SOccupation"};

struct REAmounts
{
    // A default object is a bill of zeros, and it is used as such for exempt and non-taxable
    // parcels and for exonerations.
    std::array<Triple, 9> items;
    Installments installments;
    double hsExclusion = 0, fsExclusion = 0, excFace = 0, dExcFace = 0, pExcFace = 0;
};

Triple rateTriple(double face, double discountPercent, double penaltyPercent)
{
    return {face, discountAmount(face, discountPercent), penaltyAmount(face, penaltyPercent)};
}

Triple countyTriple(double face)
{
    // The county percents are brought to whole numbers before use, unlike the district's, which
    // rateTriple takes as they are.
    const double d = static_cast<double>(wholeEven(CountyRate.sd));
    const double p = static_cast<double>(wholeEven(CountyRate.sp));
    return {face, countyDiscountAmount(face, d), countyPenaltyAmount(face, p)};
}

// Priced as the special-taxpayers window prices an amount.
Triple specialAmountTriple(double amount)
{
    // The percentage part is rounded first and the result again. At 2 and 10 percent, 24.00 gives
    // 0.48 and 2.40, so 23.52 in discount and 26.40 in penalty.
    return {amount, roundHalfUp(amount - roundHalfUp(DistrictRate.td / 100.0 * amount, 2), 2),
            roundHalfUp(amount + roundHalfUp(DistrictRate.tp / 100.0 * amount, 2), 2)};
}

// A bill figured from its assessment as the adjustment window figures it.
REAmounts figureBill(double assLand, double assImpr, bool homestead, bool farmstead, double streetLight)
{
    REAmounts r;
    // Land and improvements are rounded separately and then added, so the sum can differ from
    // rounding the total once. Every millage below uses this one figure.
    const double a = static_cast<double>(wholeEven(assLand) + wholeEven(assImpr));

    const double county = faceAmount(CountyRate.smr, a);
    r.items[0] = countyTriple(county);
    if (CountyRate.lmr != 0)
        r.items[1] = countyTriple(faceAmount(CountyRate.lmr, a));
    if (CountyRate.s1mr != 0) {
        const double special = faceAmount(CountyRate.s1mr, a);
        // The county special tax has no percentage taken off or added. Its discount amount is its
        // face, held down to the county tax if that is smaller; at 4.65 against 0.35 mills the
        // face stands in all three places.
        r.items[2] = {special, county < special ? county : special, special};
    }

    if (DistrictRate.tmr != 0)
        r.items[3] = rateTriple(faceAmount(DistrictRate.tmr, a), DistrictRate.td, DistrictRate.tp);
    for (int k = 0; k < 3; ++k) {
        const SpecialTax& tax = MunicipalSpecials[k];
        // A tax owed by amount is zero for a parcel without street lights, whatever its
        // assessment. The others are figured from mills like the township tax.
        r.items[4 + k] = tax.perTaxpayer
                             ? (streetLight != 0 ? specialAmountTriple(streetLight) : Triple{})
                             : rateTriple(faceAmount(tax.mills, a), DistrictRate.td, DistrictRate.tp);
    }

    const double schoolGross = DistrictRate.smr != 0 ? faceAmount(DistrictRate.smr, a) : 0;
    if (homestead) {
        // The homestead part is used first, and the farmstead part gets at most what is left of
        // the assessment. An assessment of 20,000 gives 15,000 and 5,000; one of 12,000 gives
        // 12,000 and 0, so the exclusion cannot exceed the assessment.
        const double hs = std::min(DistrictRate.hsExclusion, a);
        const double fs = farmstead ? std::min(DistrictRate.fsExclusion, a - hs) : 0;
        r.hsExclusion = hs;
        r.fsExclusion = fs;
        r.excFace = DistrictRate.smr != 0 ? faceAmount(DistrictRate.smr, hs + fs) : 0;
        // The discount and penalty values of the exclusion start from its whole-dollar amount.
        // From 791 they are 791 - 15.82 = 775.18 and 791 + 79.10 = 870.10, while excFace itself
        // keeps its cents.
        const double e = static_cast<double>(wholeEven(r.excFace));
        r.dExcFace = roundHalfUp(e - (DistrictRate.sd / 100.0) * e, 2);
        r.pExcFace = roundHalfUp(e + (DistrictRate.sp / 100.0) * e, 2);
    }
    // The school amounts are net of the exclusion.
    const double school = roundHalfUp(schoolGross - r.excFace, 2);
    // Discount and penalty are figured on the net tax, after the exclusion has been taken from the
    // face.
    r.items[7] = rateTriple(school, DistrictRate.sd, DistrictRate.sp);
    if (DistrictRate.s1mr != 0)
        r.items[8] = rateTriple(faceAmount(DistrictRate.s1mr, a), DistrictRate.sd, DistrictRate.sp);

    // School taxes of $100 or more may be paid in three installments.
    const double installmentBase = roundHalfUp(r.items[7].face + r.items[8].face, 2);
    // The test is on the school tax and its special tax together. Below 100.00 the installments
    // stay at their default, and the collections find installment bills by Payment1 being above 0.
    if (installmentBase >= 100.0)
        r.installments = splitInstallments(installmentBase, DistrictRate.sp);
    return r;
}

std::array<Triple, 6> figurePerCapita(bool exempt)
{
    // The braces zero all six entries, which is also the complete answer for an exempt person.
    std::array<Triple, 6> t{};
    if (exempt)
        return t;
    const double cd = static_cast<double>(wholeEven(CountyRate.pcsd));
    const double cp = static_cast<double>(wholeEven(CountyRate.pcsp));
    // A rate of 0 gives a zero Triple without any figuring. With the rates above, the county's two
    // entries and the township occupation tax are 0, leaving 5 for the township and 5 and 10 for
    // the school.
    auto body = [](double rate, double d, double p) { return rate != 0 ? rateTriple(rate, d, p) : Triple{}; };
    t[0] = body(CountyRate.spc, cd, cp);
    t[1] = body(CountyRate.smo, cd, cp);
    t[2] = body(DistrictRate.tpc, DistrictRate.pctd, DistrictRate.pctp);
    t[3] = body(DistrictRate.tmo, DistrictRate.pctd, DistrictRate.pctp);
    t[4] = body(DistrictRate.spc, DistrictRate.pcsd, DistrictRate.pcsp);
    t[5] = body(DistrictRate.smo, DistrictRate.pcsd, DistrictRate.pcsp);
    return t;
}

template <std::size_t N>
void setTriples(RowInserter& row, const char* const (&items)[N], const std::array<Triple, N>& amounts)
{
    // One item fills three columns: its own name, then the name with D and with P before it, as
    // County, DCounty and PCounty. N is deduced from both arrays, so a name list and an amount
    // list of different lengths do not compile.
    for (std::size_t i = 0; i < N; ++i) {
        const std::string item = items[i];
        row.setDouble(item.c_str(), amounts[i].face);
        row.setDouble(("D" + item).c_str(), amounts[i].discount);
        row.setDouble(("P" + item).c_str(), amounts[i].penalty);
    }
}

void setREAmounts(RowInserter& row, const REAmounts& r)
{
    setTriples(row, REItems, r.items);
    // The arrays count from 0 and the columns from 1: face[0] goes to Payment1 and penalty[0] to
    // PenPayment1.
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        row.setDouble(("Payment" + n).c_str(), r.installments.face[i]);
        row.setDouble(("PenPayment" + n).c_str(), r.installments.penalty[i]);
    }
}

void setExclusion(RowInserter& row, const REAmounts& r)
{
    // The flags follow the amounts, not the parcel's homestead and farmstead marks. A farmstead
    // whose assessment was used up by the homestead part therefore has a blank farmstead flag.
    row.set("HomesteadFlag", flag(r.hsExclusion > 0 ? 'H' : ' '))
        .set("FarmsteadFlag", flag(r.fsExclusion > 0 ? 'F' : ' '))
        .setDouble("HSExclusion", r.hsExclusion)
        .setDouble("FSExclusion", r.fsExclusion)
        .setDouble("ExcFace", r.excFace)
        .setDouble("DExcFace", r.dExcFace)
        .setDouble("PExcFace", r.pExcFace);
}

// ---------------------------------------------------------------------------------------------
// People and places

struct Address
{
    // addr1 is the printed line. The number and name are kept apart as well because the per capita
    // tables store them in columns of their own; a PO box leaves both empty.
    std::string addr1, addr2, city, state, zip, zip2;
    std::string streetNumber, streetName;
};

struct Place
{
    // The street is an index into names::Streets, from which the town also follows.
    int number;
    int street;
};

const names::ZipCity& cityOfStreet(int street)
{
    // The remainder ties a street to one town for the whole file, so neighbours agree on it and
    // the street light rule can test the town by street.
    return names::LocalZips[street % std::size(names::LocalZips)];
}

std::string zipPlus4(Prng& rng)
{
    // About 60 percent of addresses get the four extra digits, padded with zeros as in 0042. The
    // rest get an empty text, and no number is drawn for them.
    return rng.percent(60) ? format("%04lld", rng.between(1, 9999)) : std::string();
}

Address localAddress(Prng& rng, const Place& place)
{
    // Town, state and ZIP follow from the street; only the last four digits are drawn.
    const names::ZipCity& c = cityOfStreet(place.street);
    Address a;
    a.streetNumber = std::to_string(place.number);
    a.streetName = names::Streets[place.street];
    a.addr1 = a.streetNumber + " " + a.streetName;
    a.city = c.city;
    a.state = c.state;
    a.zip = c.zip;
    a.zip2 = zipPlus4(rng);
    return a;
}

Address otherAddress(Prng& rng)
{
    // The street names come from the same list as local ones, while the town is drawn from the
    // other ZIP codes. The two are independent of each other.
    const names::ZipCity& c = rng.pick(names::OtherZips);
    Address a;
    a.streetNumber = std::to_string(rng.between(1, 4999));
    a.streetName = rng.pick(names::Streets);
    a.addr1 = a.streetNumber + " " + a.streetName;
    a.city = c.city;
    a.state = c.state;
    a.zip = c.zip;
    a.zip2 = zipPlus4(rng);
    return a;
}

Address poBox(Prng& rng, const Place& place)
{
    // The box is in the town of the property, so an owner with a PO box still counts as local.
    const names::ZipCity& c = cityOfStreet(place.street);
    Address a;
    a.addr1 = "PO BOX " + std::to_string(rng.between(1, 899));
    a.city = c.city;
    a.state = c.state;
    a.zip = c.zip;
    a.zip2 = zipPlus4(rng);
    return a;
}

Address mailingAddress(Prng& rng, const Place& place)
{
    // Of a hundred owners about 82 get their mail at the property, 8 at a PO box and 10 at another
    // address.
    const auto roll = rng.below(100);
    if (roll < 82)
        return localAddress(rng, place);
    if (roll < 90)
        return poBox(rng, place);
    return otherAddress(rng);
}

std::string givenName(Prng& rng, bool female)
{
    return std::string(female ? rng.pick(names::FemaleNames) : rng.pick(names::MaleNames)) + " "
           + rng.pick(names::Initials);
}

std::string ownerName(Prng& rng, std::string& coOwner)
{
    const std::string surname = rng.pick(names::Surnames);
    const auto roll = rng.below(100);
    // The output is cleared first because addressChangesOf passes in the previous owner's
    // co-owner, which must not survive a sale.
    coOwner.clear();
    // The bands are 55 percent couples, 35 percent single owners, 5 percent trusts and 5 percent
    // companies. Only single owners may get a co-owner, about 12 in 100 of them.
    if (roll < 55)
        return surname + " " + givenName(rng, false) + " & " + givenName(rng, true);
    if (roll < 90) {
        const std::string name = surname + " " + givenName(rng, rng.percent(45));
        if (rng.percent(12))
            coOwner = std::string(rng.pick(names::Surnames)) + " " + givenName(rng, rng.percent(50));
        return name;
    }
    if (roll < 95)
        return surname + " FAMILY TRUST";
    return surname + " PROPERTIES LLC";
}

constexpr const char* PublicOwners[] = {
    "HARLAN TOWNSHIP", "OSTREY VALLEY SCHOOL DISTRICT", "ST PAUL'S LUTHERAN CHURCH",
    "HARLAN VOLUNTEER FIRE CO", "OSTREY COUNTY", "LINDEN RUN MENNONITE CHURCH",
    "COMMONWEALTH OF PENNSYLVANIA", "HARLAN UNITED METHODIST CHURCH"};

void setAddress(RowInserter& row, const Address& a)
{
    row.set("Addr1", a.addr1)
        .set("Addr2", a.addr2)
        .set("City", a.city)
        .set("State", a.state)
        .set("ZipCode", a.zip)
        .set("ZipCode2", a.zip2);
}

// ---------------------------------------------------------------------------------------------
// Real estate

struct Parcel
{
    // Control and bill number join a parcel's rows across the master, adjustment and address
    // tables.
    std::string control, billNo;
    std::string name, coOwner, map3, map4, map5;
    Address mail;
    Place location;
    // Points into the static land use table and so needs no freeing. assess and setProperty
    // dereference it, so it must be set before they run.
    const names::LandUse* use = nullptr;
    std::string desc1, desc2, desc3, acreage;
    double assLand = 0, assImpr = 0;
    std::string deedBook, deedPage;
    // nonTaxable and exempt both lead to zero amounts but are recorded differently: the first gets
    // an X bill number and X pay flags, the second an ordinary number and E in Exempt.
    bool nonTaxable = false, exempt = false, homestead = false, farmstead = false;
    bool cleanAndGreen = false, taxClaim = false;
    double streetLight = 0;
    std::string map() const { return map3 + "-" + map4 + "-" + map5; }
};

const names::LandUse& landUse(const char* code)
{
    // A reference to the table's own entry is returned, so the caller may keep its address. An
    // unknown code falls back to the first entry.
    for (const auto& use : names::LandUses) {
        if (std::string(use.code) == code)
            return use;
    }
    return names::LandUses[0];
}

double roundTo10(Prng& rng, long long lo, long long hi)
{
    // The draw is made in tens and multiplied back, so the result is a multiple of 10 within the
    // limits. The limits themselves should be multiples of 10, as integer division drops the last
    // digit; negative ones work too.
    return static_cast<double>(rng.between(lo / 10, hi / 10) * 10);
}

std::string acres(Prng& rng, long long loHundredths, long long hiHundredths)
{
    // Two decimals after a point, whatever the process's decimal sign.
    char text[32];
    // Drawing whole hundredths gives exactly two decimals: 15 becomes 0.15 and 1500 becomes 15.00.
    const double value = static_cast<double>(rng.between(loHundredths, hiHundredths)) / 100.0;
    // to_chars writes no terminating zero, so the string is built from the start of the buffer to
    // the returned end.
    return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2).ptr);
}

void assess(Prng& rng, Parcel& p)
{
    // The land use decides the ranges of value and acreage and the description, so p.use must be
    // chosen first. The last branch serves the codes not named above it, which for makeParcel is
    // E.
    const std::string code = p.use->code;
    if (code == "R") {
        p.assLand = roundTo10(rng, 4000, 18000);
        p.assImpr = roundTo10(rng, 25000, 160000);
        p.acreage = acres(rng, 15, 200);
        p.desc2 = rng.percent(85) ? "HOUSE & LOT" : "MOBILE HOME & LOT";
    } else if (code == "A") {
        p.assLand = roundTo10(rng, 20000, 90000);
        p.assImpr = roundTo10(rng, 10000, 80000);
        p.acreage = acres(rng, 1000, 15000);
        p.desc2 = "FARM W/ BUILDINGS";
    } else if (code == "C") {
        p.assLand = roundTo10(rng, 10000, 60000);
        p.assImpr = roundTo10(rng, 40000, 400000);
        p.acreage = acres(rng, 50, 1500);
        p.desc2 = rng.percent(50) ? "STORE & LOT" : "OFFICE BUILDING";
    } else if (code == "I") {
        p.assLand = roundTo10(rng, 30000, 120000);
        p.assImpr = roundTo10(rng, 100000, 900000);
        p.acreage = acres(rng, 200, 4000);
        p.desc2 = "MANUFACTURING PLANT";
    } else if (code == "V") {
        p.assLand = roundTo10(rng, 1500, 25000);
        // Vacant land has no improvements. A later appeal on such a parcel leaves it at 0, while
        // new construction can raise it.
        p.assImpr = 0;
        p.acreage = acres(rng, 50, 1000);
        p.desc2 = "VACANT LAND";
    } else {
        p.assLand = roundTo10(rng, 5000, 50000);
        p.assImpr = roundTo10(rng, 0, 300000);
        p.acreage = acres(rng, 25, 1200);
        p.desc2 = "PUBLIC OR RELIGIOUS USE";
    }
}

Parcel makeParcel(Prng& rng, int index, int& numbered, int& nonTaxableCount)
{
    Parcel p;
    // The control number follows from the index: parcel 0 is 100000 and parcel 41 is 100041.
    p.control = format("%06lld", 100000 + index);
    // Streets are walked in order, so neighbours share a street and a map block.
    p.location = {static_cast<int>(1 + (index % 40) * 4 + rng.below(4)),
                  static_cast<int>((index / 40) % std::size(names::Streets))};
    // A section holds 100 blocks of 25 lots, 2,500 parcels, so the three parts together do not
    // repeat. Index 2530 gives section 2, block 2 and lot 6, which is the map 14-02-002-0006.
    const int section = 1 + index / 2500;
    const int block = 1 + (index / 25) % 100;
    const int lot = 1 + index % 25;
    p.map3 = std::string(DistrictCode) + format("-%02lld", section);
    p.map4 = format("%03lld", block);
    p.map5 = format("%04lld", lot);

    const auto roll = rng.below(100);
    // The bands are 78 percent R, 8 A, 6 C, 1 I, 6 V and 1 E.
    const char* code = roll < 78 ? "R" : roll < 86 ? "A" : roll < 92 ? "C" : roll < 93 ? "I" : roll < 99 ? "V" : "E";
    p.use = &landUse(code);
    p.nonTaxable = std::string(code) == "E";
    // The two counters belong to the caller and run on from parcel to parcel, so each series has
    // no gaps. Ordinary numbers are padded with blanks to five places, which makes ORDER BY BillNo
    // follow the numbers.
    if (p.nonTaxable)
        p.billNo = format("X%04lld", ++nonTaxableCount);
    else
        p.billNo = format("%5lld", ++numbered);

    if (p.nonTaxable) {
        p.name = rng.pick(PublicOwners);
        p.mail = localAddress(rng, p.location);
    } else {
        p.name = ownerName(rng, p.coOwner);
        p.mail = mailingAddress(rng, p.location);
    }
    p.desc1 = std::to_string(p.location.number) + " " + names::Streets[p.location.street];
    assess(rng, p);
    p.deedBook = format("%04lld", rng.between(800, 2400));
    p.deedPage = format("%04lld", rng.between(1, 999));

    const std::string c = code;
    if (c == "R") {
        // An exempt home is not given a homestead as well. The second draw is skipped for it.
        p.exempt = rng.percent(1); // a disabled veteran's home
        p.homestead = !p.exempt && rng.percent(60);
    } else if (c == "A") {
        p.homestead = rng.percent(70);
        // A farmstead needs a homestead: 80 percent of the 70 percent, or about 56 farms in 100.
        p.farmstead = p.homestead && rng.percent(80);
        p.cleanAndGreen = rng.percent(70);
        p.desc3 = p.cleanAndGreen ? "CLEAN & GREEN" : "";
    }
    p.taxClaim = !p.nonTaxable && rng.percent(2);
    // The conditions are tested before the draw, so only taxable parcels in that one town use up a
    // random number here.
    if (!p.nonTaxable && !p.exempt && std::string(cityOfStreet(p.location.street).city) == "HARLAN"
        && rng.percent(60)) {
        p.streetLight = rng.pick(StreetLightAmounts);
    }
    return p;
}

REAmounts parcelAmounts(const Parcel& p, double assLand, double assImpr)
{
    // The one place that makes untaxed parcels zero; the master row and the versions both go
    // through it.
    if (p.nonTaxable || p.exempt)
        return REAmounts{};
    return figureBill(assLand, assImpr, p.homestead, p.farmstead, p.streetLight);
}

void setOwner(RowInserter& row, const Parcel& p, const std::string& name, const std::string& coOwner,
              const Address& mail)
{
    // Name, co-owner and mail are passed apart from the parcel because an address change row shows
    // the owner after the change, while the map numbers stay the parcel's.
    row.set("Name", name).set("Map3", p.map3).set("Map4", p.map4).set("Map5", p.map5).set("CoOwner", coOwner);
    setAddress(row, mail);
}

void setProperty(RowInserter& row, const Parcel& p, double assLand, double assImpr)
{
    // The assessments are parameters so that an adjustment version can show its own values beside
    // the unchanged description.
    row.set("Desc1", p.desc1)
        .set("Desc2", p.desc2)
        .set("Desc3", p.desc3)
        .set("Acreage", p.acreage)
        .set("LandUse", p.use->code)
        .set("LDesc", p.use->description)
        .setDouble("AssLand", assLand)
        .setDouble("AssImpr", assImpr);
}

std::string mapRef(const Parcel& p)
{
    // The reference stops at the block; the lot is stored separately in Lot1.
    return p.map3 + "-" + p.map4;
}

struct Version
{
    // One adjustment of a bill, with its full new assessment rather than a difference. The master
    // row keeps the amounts as first billed, and versions become LKAdjust rows.
    double assLand, assImpr;
    QDate date;
    const char* reason;
    char adjFlag = 'A';       // "X": an exoneration, every amount 0
    bool schoolZeroed = false;  // the late billing's exoneration of the late-billed school share
};

struct AddressChange
{
    // The whole name and address as they stand after the change, so a row can be read without the
    // ones before it.
    std::string name, coOwner;
    Address mail;
    QDate date;
    const char* reason;
    bool reportable, usps;
};

struct TaxYearDates
{
    // The first set of dates belongs to the regular billing in March and the set named late to the
    // billing in August. Both are derived the same way from their mail dates.
    int year;
    QDate mail, disc, face1, face2, pen, last, tax;
    QDate lateMail, lateDisc, lateFace1, lateFace2, latePen, lateLast, lateTax;
    QDate latePayment1, latePayment2, latePayment3;
};

// The dates as "Figure Dates On Mail Date" fills them from each mail date.
TaxYearDates taxYearDates(int year)
{
    TaxYearDates d;
    d.year = year;
    auto fill = [year](QDate mail, QDate& disc, QDate& face1, QDate& face2, QDate& pen, QDate& last, QDate& tax) {
        // The order matters, as each date builds on an earlier one. Mailed on March 1, the
        // discount ends April 30, face runs from May 1 to June 30, and penalty starts July 1.
        face1 = mail.addMonths(2);
        disc = face1.addDays(-1);
        pen = face1.addMonths(2);
        face2 = pen.addDays(-1);
        last = QDate(year, 12, 31);
        tax = QDate(year + 1, 1, 1);
    };
    d.mail = QDate(year, 3, 1);
    fill(d.mail, d.disc, d.face1, d.face2, d.pen, d.last, d.tax);
    d.lateMail = QDate(year, 8, 1);
    fill(d.lateMail, d.lateDisc, d.lateFace1, d.lateFace2, d.latePen, d.lateLast, d.lateTax);
    // Mailed on August 1, the late discount ends September 30 and late face ends November 30.
    // These two are the first and third installment dates, with October 31 set between them.
    d.latePayment1 = d.lateDisc;
    d.latePayment2 = QDate(year, 10, 31);
    d.latePayment3 = d.lateFace2;
    return d;
}

std::vector<Version> versionsOf(Prng& rng, const Parcel& p, const TaxYearDates& dates)
{
    std::vector<Version> versions;
    // About 3 percent of taxed parcels get adjustments. Untaxed ones return before the draw.
    if (p.nonTaxable || p.exempt || !rng.percent(3))
        return versions;
    const int count = rng.percent(80) ? 1 : 2;
    // These carry over from one version to the next, so a second version changes the first one's
    // assessment and not the original.
    double land = p.assLand, impr = p.assImpr;
    QDate date = dates.mail.addDays(static_cast<int>(rng.between(10, 70)));
    for (int k = 0; k < count; ++k) {
        const auto kind = rng.below(3);
        const char* reason = "ASSESSMENT CORRECTION";
        if (kind == 0) {
            reason = "ASSESSMENT APPEAL";
            // An appeal leaves 80 to 95 percent of the improvements, cut down to a multiple of 10.
            // At 87 percent, 123,450 becomes 107,401.5 and then 107,400.
            impr = std::max(0.0, static_cast<double>(static_cast<long long>(impr * (80 + rng.below(16)) / 100) / 10 * 10));
        } else if (kind == 1) {
            reason = "NEW CONSTRUCTION";
            impr += roundTo10(rng, 5000, 60000);
        } else {
            // The correction can go down by as much as 2,000, and the floor of 10 keeps the land
            // value above zero.
            land = std::max(10.0, land + roundTo10(rng, -2000, 2000));
        }
        versions.push_back({land, impr, date, reason});
        // At least seven days are added, so versions come out in date order and AdjNo follows it.
        date = date.addDays(static_cast<int>(rng.between(7, 60)));
    }
    return versions;
}

std::vector<AddressChange> addressChangesOf(Prng& rng, const Parcel& p, const TaxYearDates& dates)
{
    std::vector<AddressChange> changes;
    if (!rng.percent(3))
        return changes;
    const int count = rng.percent(85) ? 1 : 2;
    QDate date = dates.mail.addDays(static_cast<int>(rng.between(5, 120)));
    // The name carries over between changes: after a sale, a later forwarding order shows the new
    // owner.
    std::string name = p.name, coOwner = p.coOwner;
    for (int k = 0; k < count; ++k) {
        AddressChange c;
        const auto kind = rng.below(4);
        c.usps = false;
        // A non-taxable parcel is not sold. When it draws this kind it fails the other tests too
        // and ends as an address correction.
        if (kind == 0 && !p.nonTaxable) {
            c.reason = "PROPERTY SOLD";
            // ownerName also rewrites coOwner, so the buyer does not inherit the seller's
            // co-owner.
            name = ownerName(rng, coOwner);
            c.mail = localAddress(rng, p.location);
            c.reportable = true;
        } else if (kind == 1) {
            c.reason = "FORWARDING ORDER FROM POST OFFICE";
            c.mail = otherAddress(rng);
            c.reportable = false;
            c.usps = true;
        } else if (kind == 2) {
            c.reason = "NEW MAILING ADDRESS";
            c.mail = rng.percent(50) ? otherAddress(rng) : poBox(rng, p.location);
            c.reportable = rng.percent(50);
        } else {
            c.reason = "ADDRESS CORRECTION";
            c.mail = localAddress(rng, p.location);
            c.reportable = false;
        }
        c.name = name;
        c.coOwner = coOwner;
        c.date = date;
        changes.push_back(c);
        date = date.addDays(static_cast<int>(rng.between(3, 45)));
    }
    return changes;
}

void writeRealEstate(SqliteFile& file, const DemoOptions& options, const TaxYearDates& dates)
{
    // Parcels, versions and address changes of one bill are drawn in turn from this generator, so
    // a further draw for one parcel changes the parcels after it.
    Prng rng(options.seed ^ 0x52454C414E44ull);
    RowInserter master(file, "LKMaster");
    RowInserter adjust(file, "LKAdjust");
    RowInserter address(file, "LKAddress");
    RowInserter lateAddress(file, "LKLateBillAddress");
    RowInserter specpay(file, "Specpay");
    const std::string year = std::to_string(dates.year);
    int numbered = 0, nonTaxable = 0;

    for (int i = 0; i < options.parcels; ++i) {
        const Parcel p = makeParcel(rng, i, numbered, nonTaxable);
        std::vector<Version> versions = versionsOf(rng, p, dates);
        // Now and then the county takes its share off a bill: its amounts at 0 in a version, the
        // late-billed share left for the late billing to exonerate.
        const bool countyExonerated = versions.empty() && !p.nonTaxable && !p.exempt && i % 250 == 125;
        // The choice depends on the index, so it uses no random number. Parcels 125, 375, 625 and
        // so on qualify if they are taxed and have no versions yet.
        if (countyExonerated) {
            // The assessment is unchanged and only the county amounts are taken away further down.
            // The date is 75 days after March 1, May 15.
            versions.push_back({p.assLand, p.assImpr, dates.mail.addDays(75), "COUNTY EXONERATION"});
            // The late billing then exonerates the school share it billed late, as its own version.
            if (parcelAmounts(p, p.assLand, p.assImpr).items[7].face > 0)
                versions.push_back({p.assLand, p.assImpr, dates.lateMail.addDays(10), LateBillingReason, 'A', true});
        }
        // Now and then a bill is exonerated altogether: a version whose amounts are all 0.
        if (versions.empty() && !p.nonTaxable && !p.exempt && i % 250 == 60)
            versions.push_back({p.assLand, p.assImpr, dates.mail.addDays(100), "EXONERATED", 'X'});
        // Changes are drawn for untaxed parcels as well, since they also have an owner and a
        // mailing address.
        const std::vector<AddressChange> changes = addressChangesOf(rng, p, dates);
        const REAmounts amounts = parcelAmounts(p, p.assLand, p.assImpr);
        // X in the pay flags keeps non-taxable parcels out of the collections, which look for a
        // blank CPayFlag.
        const char payFlag = p.nonTaxable ? 'X' : ' ';

        master.set("District", DistrictCode).set("Ward", WardCode).set("Control", p.control).set("BillNo", p.billNo);
        setOwner(master, p, p.name, p.coOwner, p.mail);
        setProperty(master, p, p.assLand, p.assImpr);
        // The market value is written as twice the assessment, here and in the adjustment rows.
        master.setDouble("MVLand", p.assLand * 2).setDouble("MVImpr", p.assImpr * 2);
        master.set("DeedBook", p.deedBook).set("DeedPage", p.deedPage);
        setREAmounts(master, amounts);
        // The master is marked A whatever the version's own flag is, also for an exoneration
        // marked X. The collections use this mark to pass over adjusted bills.
        master.set("AdjFlag", flag(versions.empty() ? ' ' : 'A'));
        master.set("CPayFlag", flag(payFlag)).set("TPayFlag", flag(payFlag)).set("SPayFlag", flag(payFlag));
        master.set("Pay1Flag", flag(' ')).set("Pay2Flag", flag(' ')).set("Pay3Flag", flag(' '));
        master.set("CAddrFlag", flag(changes.empty() ? ' ' : 'A'));
        // E is for exempt homes alone. Non-taxable parcels keep a blank here and are known by
        // their X flags.
        master.set("BankFlag", flag(' ')).set("SecondNotice", flag(' ')).set("Exempt", flag(p.exempt ? 'E' : ' '));
        master.set("TaxYear", year).set("MapRef", mapRef(p)).set("Lot1", p.map5);
        master.set("AAFlag", flag(' ')).set("HFFlag", flag(p.homestead ? 'A' : ' '));
        master.set("Defaulted", flag(' ')).set("TaxClaimFlag", flag(p.taxClaim ? 'Y' : ' '));
        setExclusion(master, amounts);
        master.set("CleanAndGreen", flag(p.cleanAndGreen ? 'Y' : ' '));
        master.set("StLtFlag", flag(' ')).set("TwpPaidFlag", flag(' ')).set("StLtPaidFlag", flag(' '));
        master.set("PayFlag", flag(' ')).set("Map", p.map()).set("DeedRef", p.deedBook + "-" + p.deedPage);
        master.insert();

        // Adjustments count from 1 within each bill.
        int adjNo = 0;
        for (const Version& v : versions) {
            // An X version skips the figuring and stays at zero; the others are figured anew from
            // their own assessment.
            REAmounts va = v.adjFlag == 'X' ? REAmounts{} : parcelAmounts(p, v.assLand, v.assImpr);
            // This applies to both versions of such a bill, so the later school exoneration does
            // not bring the county amounts back. Items 0, 1 and 2 are the county tax, library tax
            // and special tax.
            if (countyExonerated)
                va.items[0] = va.items[1] = va.items[2] = Triple{};
            if (v.schoolZeroed) {
                // School, its special tax, the installments and the exclusion's amounts go with it.
                va.items[7] = va.items[8] = Triple{};
                // hsExclusion and fsExclusion are left alone, so the homestead and farmstead flags
                // stay on the row although the tax amounts are gone.
                va.installments = Installments{};
                va.excFace = va.dExcFace = va.pExcFace = 0;
            }
            adjust.set("Control", p.control).set("BillNo", p.billNo).setInt("AdjNo", ++adjNo);
            setOwner(adjust, p, p.name, p.coOwner, p.mail);
            setProperty(adjust, p, v.assLand, v.assImpr);
            adjust.setDouble("MVLand", v.assLand * 2).setDouble("MVImpr", v.assImpr * 2);
            adjust.set("DeedBook", p.deedBook).set("DeedPage", p.deedPage);
            setREAmounts(adjust, va);
            adjust.set("AdjDate", sqlDate(v.date)).set("Reason", v.reason).set("AdjFlag", flag(v.adjFlag));
            adjust.set("MapRef", mapRef(p)).set("Lot1", p.map5).set("AAFlag", flag(' '));
            adjust.set("HFFlag", flag(p.homestead ? 'A' : ' '));
            setExclusion(adjust, va);
            adjust.insert();
        }

        int addrId = 0;
        for (const AddressChange& c : changes) {
            address.set("Control", p.control).set("BillNo", p.billNo).setInt("AddrID", ++addrId);
            setOwner(address, p, c.name, c.coOwner, c.mail);
            address.set("ADate", sqlDate(c.date)).set("Reason", c.reason);
            address.set("Reportable", c.reportable ? "1" : "0").set("USPS", c.usps ? "1" : "0");
            address.insert();
        }

        // Every parcel gets a late billing address, taken from the original owner and mail even
        // when address changes exist.
        lateAddress.set("Control", p.control).set("BillNo", p.billNo).set("Name", p.name);
        setAddress(lateAddress, p.mail);
        lateAddress.insert();

        // The amount that figureBill put on the bill is also stored here by parcel, under the tax
        // key marked as owed by amount. Parcels without street lights have no row.
        if (p.streetLight != 0) {
            specpay.set("District", DistrictCode).set("Ward", WardCode).set("Control", p.control);
            specpay.set("TaxKey", MunicipalSpecials[2].key).set("Map", p.map());
            specpay.set("Map3", p.map3).set("Map4", p.map4).set("Map5", p.map5).set("Name", p.name);
            specpay.setDouble("Amount", p.streetLight);
            specpay.insert();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Added bills: a handful of bills the collector added to the duplicate, figured and written as
// the adjustment window figures and writes them, with the counter past them.

constexpr int AddedBillCount = 5;

REAdjustRates addedBillRates()
{
    // adjustRates expects rate rows, so two records are filled by hand with the rate columns it is
    // to read. The values come from the same constants as the stored Millfile rows.
    BillRecord county, district;
    county.set("SMR", CountyRate.smr);
    county.set("S1MR", CountyRate.s1mr);
    county.set("LMR", CountyRate.lmr);
    county.set("SD", CountyRate.sd);
    county.set("SP", CountyRate.sp);
    const DistrictRates& r = DistrictRate;
    // The first element is spelled as a std::pair so that the type of the whole list can be
    // deduced from it.
    for (const auto& [column, value] : {std::pair{"TMR", r.tmr}, {"TD", r.td}, {"TP", r.tp}, {"SMR", r.smr},
                                        {"SD", r.sd}, {"SP", r.sp}, {"S1MR", r.s1mr}})
        district.set(QLatin1String(column), value);
    district.set("SchoolFormula", "N");
    district.set("School1Formula", "N");
    QVector<QPair<QString, double>> specials;
    // The order of this list is the order of the bill's special taxes 1 to 3. The street light tax
    // goes in with 0 mills.
    for (const SpecialTax& tax : MunicipalSpecials)
        specials.append({QString::fromLatin1(tax.description), tax.mills});
    return adjustRates(county, district, specials);
}

void insertColumns(RowInserter& row, const ColumnValues& values)
{
    // The variant's type picks the setter. A null value is written as empty text and not left out,
    // so the column counts as set.
    for (const auto& [column, value] : values) {
        const QByteArray name = column.toLatin1();
        if (value.typeId() == QMetaType::Double)
            row.setDouble(name.constData(), value.toDouble());
        else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
            row.setInt(name.constData(), value.toLongLong());
        else
            row.set(name.constData(), value.toString());
    }
    row.insert();
}

void writeAddedBills(SqliteFile& file, const DemoOptions& options, const TaxYearDates& dates)
{
    Prng rng(options.seed ^ 0x4144444544ull);
    const REAdjustRates rates = addedBillRates();
    RowInserter master(file, "LKMaster");
    RowInserter adjust(file, "LKAdjust");
    RowInserter adds(file, "LKAdds");
    const char* reasons[] = {"NEW CONSTRUCTION", "OMITTED FROM DUPLICATE", "SUBDIVISION OF PARCEL"};
    // makeParcel needs these counters, but the bill number it makes is not used here: added bills
    // take theirs from AddedBillCounter.
    int numbered = 0, nonTaxable = 0;
    for (int i = 0; i < AddedBillCount; ++i) {
        Parcel p;
        // The parcel is drawn again until it is taxed, because an added bill needs amounts. The
        // index goes on after the regular parcels, so the map numbers continue theirs.
        do {
            p = makeParcel(rng, options.parcels + i, numbered, nonTaxable);
        } while (p.nonTaxable || p.exempt);
        const AddedBillCounter counter{i + 1};

        // The window's boxes as the add action leaves them, then the assessment typed.
        REAdjustBoxes b;
        for (QString* box : {&b.AssLand, &b.AssImpr, &b.AssTotal, &b.HFace, &b.HDiscount, &b.HPenalty, &b.HSExclusion,
                             &b.FSExclusion, &b.ExcFace, &b.CTotal, &b.TTotal, &b.STotal, &b.Total})
            *box = QStringLiteral("0");
        for (QString& f : b.face)
            f = QStringLiteral("0");
        for (QString& f : b.Payment)
            f = QStringLiteral("0");
        // The window's boxes hold text, so the amounts are passed as whole numbers in text form.
        b.AssLand = QString::number(qint64(p.assLand));
        b.AssImpr = QString::number(qint64(p.assImpr));
        REAdjustChoices choices;
        choices.county = choices.twp = choices.school = true;
        choices.hfFlag = p.homestead;
        if (p.homestead)
            b.HSExclusion = QString::number(qint64(DistrictRate.hsExclusion));
        if (p.farmstead)
            b.FSExclusion = QString::number(qint64(DistrictRate.fsExclusion));
        HeldAmounts held;
        // The taxes must be figured before their discounts and penalties. Both calls work on the
        // same boxes and held amounts, which takeBoxAmounts then copies into the recording.
        RefigureREBillFromMillages(b, held, rates, choices, {});
        RefigureREDiscountPenalty(b, held, rates, false);

        RERecording r;
        r.texts = blankedForAddedBill(
            {QString::fromStdString(format("%06lld", 900001 + i)), counter.billNo(), QString::fromStdString(p.name),
             QString::fromStdString(p.map3), QString::fromStdString(p.map4), QString::fromStdString(p.map5),
             QString::fromStdString(p.coOwner), QString::fromStdString(p.mail.addr1),
             QString::fromStdString(p.mail.addr2), QString::fromStdString(p.mail.city),
             QString::fromStdString(p.mail.state), QString::fromStdString(p.mail.zip),
             QString::fromStdString(p.mail.zip2), QString::fromStdString(p.desc1), QString::fromStdString(p.desc2),
             QString::fromStdString(p.desc3), QString::fromStdString(p.acreage), QString::fromLatin1(p.use->code),
             QString::fromStdString(p.deedBook), QString::fromStdString(p.deedPage),
             QString::fromLatin1(rng.pick(reasons))});
        // The description is cut and filled up to exactly 50 characters.
        r.LDesc = QString::fromLatin1(p.use->description).left(50).leftJustified(50, QLatin1Char(' '));
        // This has to come before the flags below, which read the exclusions from r.
        takeBoxAmounts(r, b, held);
        r.HFFlag = p.homestead ? QStringLiteral("A") : QStringLiteral(" ");
        r.HomesteadFlag = p.homestead && r.HSExclusion > 0 ? QStringLiteral("H") : QStringLiteral(" ");
        r.FarmsteadFlag = p.homestead && r.FSExclusion > 0 ? QStringLiteral("F") : QStringLiteral(" ");
        // The bills are added 17 days apart: 40 days after March 1 is April 10 for the first, and
        // 108 days after is June 17 for the fifth.
        r.today = dates.mail.addDays(40 + 17 * i);
        // The first added bill was reassessed later in the year, through the adjustment window.
        const bool adjustedLater = i == 0;
        // The row is built once and changed in only one respect: if a reassessment follows, its
        // AdjFlag becomes A before it is stored, as there is no update afterwards.
        ColumnValues row = addedBillRow(r, DistrictCode, WardCode, QString::number(dates.year));
        if (adjustedLater)
            for (auto& [column, value] : row)
                if (column == QLatin1String("AdjFlag"))
                    value = QStringLiteral("A");
        insertColumns(master, row);
        insertColumns(adds, addsRow(r));
        if (adjustedLater) {
            // Only the improvements change, by 10,000. The bill is figured again from the same
            // boxes into fresh held amounts, so nothing of the first figuring is carried in them.
            b.AssImpr = QString::number(qint64(p.assImpr) + 10000);
            HeldAmounts later;
            RefigureREBillFromMillages(b, later, rates, choices, {});
            RefigureREDiscountPenalty(b, later, rates, false);
            // The version starts as a copy of the first recording, which keeps owner, map and bill
            // number the same. Its amounts, reason and date are then replaced, the date by one 30
            // days later.
            RERecording v = r;
            takeBoxAmounts(v, b, later);
            v.texts.Reason = QStringLiteral("ASSESSMENT CORRECTION");
            v.today = r.today.addDays(30);
            insertColumns(adjust, adjustmentRow(v, 1));
        }
    }
    // After five added bills the counter stands at 6, the next number to give out.
    execChecked(file, QString::fromStdString("UPDATE LKBillNum SET BillNum = " + std::to_string(AddedBillCount + 1)));
}

// ---------------------------------------------------------------------------------------------
// Per capita

struct Person
{
    // The parts of the name are kept beside the joined name, since the tables store both.
    std::string prefix, lname, fname, mname, suffix, relationship, name;
    Address address;
};

Person makePerson(Prng& rng)
{
    Person p;
    const bool female = rng.percent(50);
    p.lname = rng.pick(names::Surnames);
    p.fname = female ? rng.pick(names::FemaleNames) : rng.pick(names::MaleNames);
    p.mname = rng.pick(names::Initials);
    // A suffix is drawn for men only, about 8 in 100.
    if (!female && rng.percent(8))
        p.suffix = rng.percent(60) ? "JR" : "SR";
    if (rng.percent(30))
        p.prefix = female ? (rng.percent(60) ? "MRS" : "MS") : "MR";
    const auto roll = rng.below(100);
    // The bands are 50 percent heads, 30 percent spouses, 15 percent children and 5 percent
    // residents. The persons are drawn independently, so a spouse does not point to a particular
    // head.
    p.relationship = roll < 50 ? "HEAD" : roll < 80 ? "SPOUSE" : roll < 95 ? (female ? "DAUGHTER" : "SON") : "RESIDENT";
    p.name = p.lname + " " + p.fname + " " + p.mname + (p.suffix.empty() ? "" : " " + p.suffix);
    // House numbers run from 1 to 160, the range the parcels use, but the address is not matched
    // to a parcel.
    const Place home{static_cast<int>(rng.between(1, 160)), static_cast<int>(rng.below(std::size(names::Streets)))};
    p.address = localAddress(rng, home);
    if (rng.percent(5))
        p.address.addr2 = "APT " + std::to_string(rng.between(1, 12));
    return p;
}

void setPerson(RowInserter& row, const Person& p)
{
    // Name is not set here. setTaxpayer sets it for bills and adjustments, and the address change
    // row sets its own.
    row.set("Prefix", p.prefix)
        .set("LName", p.lname)
        .set("FName", p.fname)
        .set("MName", p.mname)
        .set("Suffix", p.suffix)
        .set("Relationship", p.relationship)
        .set("Addr1", p.address.addr1)
        .set("Addr2", p.address.addr2)
        .set("StreetNumber", p.address.streetNumber)
        .set("StreetName", p.address.streetName)
        .set("City", p.address.city)
        .set("State", p.address.state)
        .set("ZipCode", p.address.zip)
        .set("ZipCode2", p.address.zip2);
}

QDate birthDate(Prng& rng, int taxYear)
{
    // The year puts the person's age between 18 and 92 in the tax year. The day is drawn last
    // because its limit depends on the month and, for February, on the year.
    const int year = taxYear - static_cast<int>(rng.between(18, 92));
    const int month = static_cast<int>(rng.between(1, 12));
    const int day = static_cast<int>(rng.between(1, QDate(year, month, 1).daysInMonth()));
    return QDate(year, month, day);
}

void setTaxpayer(RowInserter& row, const Person& p, const std::string& occuCode, const std::string& occuDesc,
                 double occuValue, const QDate& birth)
{
    row.set("Name", p.name);
    setPerson(row, p);
    row.set("OccuCode", occuCode).set("OccuDesc", occuDesc).setDouble("OccuValue", occuValue);
    // An unknown birth date is left unset instead of being written as an empty text.
    if (birth.isValid())
        row.set("Birthdate", sqlDate(birth));
}

void writePerCapita(SqliteFile& file, const DemoOptions& options, const TaxYearDates& dates)
{
    // The draws for one person stay in a fixed order, and several are made only when a condition
    // holds. Changing a percentage can therefore change the persons that follow.
    Prng rng(options.seed ^ 0x50455243415049ull);
    RowInserter master(file, "PCMaster");
    RowInserter adjust(file, "PCAdjust");
    RowInserter address(file, "PCAddress");
    RowInserter lateAddress(file, "PCLateBillAddress");
    const std::string year = std::to_string(dates.year);

    for (int j = 0; j < options.taxpayers; ++j) {
        const Person p = makePerson(rng);
        // Control numbers start at 600001, apart from those of the real estate bills. Bill numbers
        // start at 1 and are padded with blanks to five places.
        const std::string control = format("%06lld", 600000 + j + 1);
        const std::string billNo = format("%5lld", j + 1);
        const bool exempt = rng.percent(3);
        const std::string occuCode = exempt ? "EXM" : rng.percent(95) ? "TAX" : "";
        const std::string occuDesc = rng.pick(names::Occupations);
        const double occuValue = static_cast<double>(rng.between(5, 60) * 10);
        const QDate birth = rng.percent(65) ? birthDate(rng, dates.year) : QDate();
        // A person counts as over 65 when the 65th birthday falls on or before January 1 of the
        // tax year. For 2025, a birth on January 1, 1960 qualifies and one on January 2 does not.
        // Without a birth date the answer is no.
        const bool over65 = birth.isValid() && birth.addYears(65) <= QDate(dates.year, 1, 1);
        const auto amounts = figurePerCapita(exempt);
        const bool adjusted = !exempt && rng.percent(2);
        const bool moved = rng.percent(3);
        // Now and then the county takes its share off (and the late billing then the school's, billed
        // late), or the bill is exonerated altogether; both without drawing on the generator.
        const bool countyExonerated = !exempt && !adjusted && j % 100 == 50;
        // Indexes 25, 125, 225 are exonerated and 50, 150, 250 lose the county share, unless
        // exempt or already adjusted. The remainders differ, so a bill gets at most one of the
        // three treatments.
        const bool exonerated = !exempt && !adjusted && j % 100 == 25;
        const bool versioned = adjusted || countyExonerated || exonerated;

        master.set("District", DistrictCode).set("Ward", WardCode).set("Control", control).set("BillNo", billNo);
        setTaxpayer(master, p, occuCode, occuDesc, occuValue, birth);
        setTriples(master, PCItems, amounts);
        // Each kind of version marks the master with A, which also keeps the bill out of the
        // collections.
        master.set("AdjFlag", flag(versioned ? 'A' : ' '));
        master.set("CPayFlag", flag(' ')).set("TPayFlag", flag(' ')).set("SPayFlag", flag(' '));
        master.set("CAddrFlag", flag(moved ? 'A' : ' '));
        master.set("BankFlag", flag(' ')).set("SecondNotice", flag(' ')).set("Exempt", flag(exempt ? 'E' : ' '));
        master.set("PCExempt", flag(exempt ? 'Y' : ' ')).set("SCExempt", flag(exempt ? 'Y' : ' '));
        master.set("OtherExempt", flag(' ')).set("Over65", flag(over65 ? 'Y' : ' '));
        master.set("TaxYear", year);
        master.insert();

        if (adjusted) {
            adjust.set("Control", control).set("BillNo", billNo).setInt("AdjNo", 1);
            setTaxpayer(adjust, p, occuCode, rng.pick(names::Occupations), static_cast<double>(rng.between(5, 60) * 10), birth);
            // The amounts are the master's unchanged: the occupation tax is a flat rate, so a new
            // occupation and value do not alter it.
            setTriples(adjust, PCItems, amounts);
            adjust.set("AdjDate", sqlDate(dates.mail.addDays(static_cast<int>(rng.between(10, 120)))));
            adjust.set("Reason", "OCCUPATION CHANGE").set("AdjFlag", "A");
            adjust.insert();
        }
        // Writes one version that repeats the taxpayer as billed and differs only in amounts,
        // date, reason and flag.
        const auto version = [&](int adjNo, const std::array<Triple, 6>& faces, const QDate& date, const char* reason,
                                 char adjFlag) {
            adjust.set("Control", control).set("BillNo", billNo).setInt("AdjNo", adjNo);
            setTaxpayer(adjust, p, occuCode, occuDesc, occuValue, birth);
            setTriples(adjust, PCItems, faces);
            adjust.set("AdjDate", sqlDate(date)).set("Reason", reason).set("AdjFlag", flag(adjFlag));
            adjust.insert();
        };
        if (countyExonerated) {
            auto faces = amounts;
            // Entries 0 and 1 are the county's. The school version below starts from these same
            // faces, so the county stays at zero in it.
            faces[0] = faces[1] = Triple{};
            version(1, faces, dates.mail.addDays(60), "COUNTY EXONERATION", 'A');
            // The second version is written only if there is a school share to take away. It is
            // dated ten days after the late mailing, August 11, after the first one of April 30.
            if (faces[4].face + faces[5].face > 0) {
                faces[4] = faces[5] = Triple{};
                version(2, faces, dates.lateMail.addDays(10), LateBillingReason, 'A');
            }
        }
        if (exonerated)
            version(1, {}, dates.mail.addDays(90), "EXONERATED", 'X');
        if (moved) {
            // The copy keeps the name and changes only the address, and the master row goes on
            // showing the old one.
            Person now = p;
            const Place home{static_cast<int>(rng.between(1, 160)), static_cast<int>(rng.below(std::size(names::Streets)))};
            now.address = rng.percent(70) ? localAddress(rng, home) : otherAddress(rng);
            address.set("Control", control).set("BillNo", billNo).setInt("AddrID", 1).set("Name", now.name);
            setPerson(address, now);
            address.set("ADate", sqlDate(dates.mail.addDays(static_cast<int>(rng.between(5, 150)))));
            address.set("Reason", now.address.state == "PA" ? "MOVED WITHIN DISTRICT" : "MOVED OUT OF STATE");
            address.set("Reportable", "0").set("USPS", rng.percent(30) ? "1" : "0");
            address.insert();
        }

        // The late billing address is the original one, also for a person who moved.
        lateAddress.set("Control", control).set("BillNo", billNo).set("Name", p.name);
        setAddress(lateAddress, p.address);
        lateAddress.insert();
    }
}

// The rates of the per capita bodies as the adjustment window holds them.
PCRates perCapitaRates()
{
    // The order is county, township, school, and within each entry per capita rate, occupation
    // rate, discount and penalty percent. Only the county's percents pass through
    // heldCountyPercent.
    PCRates r;
    r[0] = {CountyRate.spc, CountyRate.smo, double(heldCountyPercent(CountyRate.pcsd)),
            double(heldCountyPercent(CountyRate.pcsp)), false};
    r[1] = {DistrictRate.tpc, DistrictRate.tmo, DistrictRate.pctd, DistrictRate.pctp, false};
    r[2] = {DistrictRate.spc, DistrictRate.smo, DistrictRate.pcsd, DistrictRate.pcsp, false};
    return r;
}

constexpr int AddedPerCapitaBills = 5;

// Taxpayers the collector added to the duplicate, A0001 on, each with its log line, written by the
// adjustment window's own row builders; the counter stands at the next number.
void writeAddedPerCapita(SqliteFile& file, const DemoOptions& options, const TaxYearDates& dates)
{
    Prng rng(options.seed ^ 0x4144444544ull);
    RowInserter master(file, "PCMaster");
    RowInserter adjust(file, "PCAdjust");
    RowInserter adds(file, "PCAdds");
    const PCRates rates = perCapitaRates();
    const char* const reasons[] = {"NEW RESIDENT", "NOT ON DUPLICATE", "MOVED INTO DISTRICT"};
    // The row builders get a single blank for a missing text, so an absent suffix or prefix is ' '
    // and not empty.
    auto orBlank = [](const std::string& text) { return text.empty() ? QStringLiteral(" ") : QString::fromStdString(text); };

    for (int i = 1; i <= AddedPerCapitaBills; ++i) {
        const Person p = makePerson(rng);
        // The loop starts at 1 because its index is the bill's number in the added series.
        const AddedBillCounter number{i};
        PCBillVersion v;
        v.control = number.controlNo();
        v.billNo = number.billNo();
        const PCBuiltName built = BuildPCPrintName({QString::fromStdString(p.prefix), QString::fromStdString(p.fname),
                                                    QString::fromStdString(p.mname), QString::fromStdString(p.lname),
                                                    QString::fromStdString(p.suffix)});
        const Address& a = p.address;
        const qint32 occupationValue = static_cast<qint32>(rng.between(5, 60) * 10);
        // The fields are given by position, so their order must follow the taxpayer struct. The
        // name and the address line are built by the program's own functions from the separate
        // parts.
        v.taxpayer = {built.name, orBlank(p.prefix), orBlank(p.lname), orBlank(p.fname), orBlank(p.mname),
                      orBlank(p.suffix), orBlank(p.relationship), orBlank({}),  // no care-of line
                      BuildPCPrintAddress(QString::fromStdString(a.streetNumber), QString::fromStdString(a.streetName)),
                      orBlank(a.streetNumber), orBlank(a.streetName), orBlank(a.city), orBlank(a.state),
                      orBlank(a.zip), orBlank(a.zip2), QStringLiteral("TAX"),
                      QString::fromLatin1(rng.pick(names::Occupations)), QString::number(occupationValue)};
        if (rng.percent(60))
            v.birthdate = birthDate(rng, dates.year);
        PCFaces faces;
        // The faces come first, as discount and penalty are figured from them into v.held. All
        // three bodies are charged.
        figureFromRates({true, true, true}, occupationValue, rates, faces);
        refigureDiscountPenalty(faces, rates, v.held);
        // A face may be missing, for instance where no tax is levied; it is stored as zero.
        for (int c = 0; c < PCComponentCount; ++c)
            v.faces[c] = faces[c].value_or(Money());
        // The index starts at 1, so the first bill takes the second reason, and the third bill
        // takes the first.
        v.reason = QString::fromLatin1(reasons[i % 3]);

        // The first added taxpayer's occupation was corrected later in the year.
        const bool adjustedLater = i == 1;
        // As with the added real estate bills, the AdjFlag is changed in the built row before it
        // is stored.
        BillRow row = pcAddedBillRow(v, {DistrictCode, WardCode, QString::number(dates.year)});
        if (adjustedLater)
            for (auto& [column, value] : row)
                if (column == QLatin1String("AdjFlag"))
                    value = QStringLiteral("A");
        insertColumns(master, row);
        // The log dates are 15 days apart: 35 days after March 1 is April 5 for the first and 95
        // days after is June 4 for the fifth.
        insertColumns(adds, pcAddsRow(v, dates.mail.addDays(20 + 15 * i)));
        if (adjustedLater) {
            // v is changed only after the master and log rows are stored, so those keep the first
            // occupation. The adjustment is dated May 5, 30 days after the bill was added.
            v.taxpayer.occuDesc = QStringLiteral("RETIRED");
            v.reason = QStringLiteral("OCCUPATION CHANGE");
            insertColumns(adjust, pcAdjustRow(v, 1, dates.mail.addDays(50 + 15 * i)));
        }
    }
    // With five bills written, the next number is 6.
    execChecked(file, QString::fromStdString("UPDATE PCBillNum SET BillNum = " + std::to_string(AddedPerCapitaBills + 1)));
}

// ---------------------------------------------------------------------------------------------
// Rates and reference tables

void writeDistrictRate(SqliteFile& file, const TaxYearDates& d);

// The tax year's district row must be written before the one for another calendar year, because
// readers take the first. When both years are the same there is one district row, not two.
void writeRates(SqliteFile& file, const TaxYearDates& d, int calendarYear)
{
    const std::string year = std::to_string(d.year);
    RowInserter row(file, "Millfile");

    // The county's row fills only its own rates; the dates, printed lines and township columns are
    // written for the district alone.
    row.set("District", "00").set("Ward", "0").set("TaxYear", year);
    row.setDouble("SMR", CountyRate.smr).setDouble("S1MR", CountyRate.s1mr).set("S1TaxName", CountyRate.specialName);
    row.setDouble("SD", CountyRate.sd).setDouble("SP", CountyRate.sp).setDouble("LMR", CountyRate.lmr);
    row.setDouble("SPC", CountyRate.spc).setDouble("SMO", CountyRate.smo);
    row.setDouble("PCSD", CountyRate.pcsd).setDouble("PCSP", CountyRate.pcsp);
    row.insert();
    writeDistrictRate(file, d);
    // The district school bills read the rate row of the calendar year they are printed in; every
    // other reader takes the district's first row, the tax year's.
    if (calendarYear != d.year)
        writeDistrictRate(file, taxYearDates(calendarYear));
}

void writeDistrictRate(SqliteFile& file, const TaxYearDates& d)
{
    const std::string year = std::to_string(d.year);
    RowInserter row(file, "Millfile");
    // These are the rates the bills were figured with. Only the dates and the tax year differ
    // between two district rows.
    const DistrictRates& r = DistrictRate;
    row.set("District", DistrictCode).set("Ward", WardCode).set("TaxYear", year);
    row.setDouble("SMR", r.smr).setDouble("S1MR", r.s1mr).set("S1TaxName", r.schoolSpecialName);
    row.setDouble("SD", r.sd).setDouble("SP", r.sp).setDouble("LMR", r.lmr);
    row.setDouble("TMR", r.tmr).setDouble("TD", r.td).setDouble("TP", r.tp);
    row.setDouble("SPC", r.spc).setDouble("SMO", r.smo).setDouble("PCSD", r.pcsd).setDouble("PCSP", r.pcsp);
    row.setDouble("TPC", r.tpc).setDouble("TMO", r.tmo).setDouble("PCTD", r.pctd).setDouble("PCTP", r.pctp);
    row.setDouble("Tolerance", r.tolerance);
    // The school is the one body marked L, which fits the exoneration versions that treat its
    // share as billed late.
    row.set("BillCounty", "E").set("BillTwp", "E").set("BillSchool", "L");
    row.set("MailDate", sqlDate(d.mail)).set("DiscDate", sqlDate(d.disc)).set("FaceDate1", sqlDate(d.face1));
    row.set("FaceDate2", sqlDate(d.face2)).set("PenDate", sqlDate(d.pen)).set("LastDate", sqlDate(d.last));
    row.set("TaxDate", sqlDate(d.tax));
    // The late dates are written beside the regular ones in the same row, so a single row serves
    // both billings.
    row.set("LateMailDate", sqlDate(d.lateMail)).set("LateDiscDate", sqlDate(d.lateDisc));
    row.set("LateFaceDate1", sqlDate(d.lateFace1)).set("LateFaceDate2", sqlDate(d.lateFace2));
    row.set("LatePenDate", sqlDate(d.latePen)).set("LateLastDate", sqlDate(d.lateLast));
    row.set("LateTaxDate", sqlDate(d.lateTax));
    row.set("LatePayment1Date", sqlDate(d.latePayment1)).set("LatePayment2Date", sqlDate(d.latePayment2));
    row.set("LatePayment3Date", sqlDate(d.latePayment3));
    // The collector's name and address, then the office hours under their label: short enough for
    // the narrowest room they print in (beside the bar code of the tax bills, and the district
    // school bill's 11-point lines beside its grid).
    const char* lines[7] = {"MARGARET A. VELLMAN", "118 ORCHARD LN", "HARLAN PA 16981", "TUESDAY AND THURSDAY",
                            "9 AM TO 4 PM", "SATURDAYS IN MARCH 9 TO 12", "CLOSED ON HOLIDAYS"};
    // The late lines repeat the regular ones except the sixth, where the Saturday hours name
    // September instead of March.
    const char* lateLines[7] = {lines[0], lines[1], lines[2], lines[3], lines[4], "SATURDAYS IN SEPT 9 TO 12",
                                lines[6]};
    // The seven texts go to Line1 to Line7 and LateLine1 to LateLine7.
    for (int i = 0; i < 7; ++i) {
        const std::string n = std::to_string(i + 1);
        row.set(("Line" + n).c_str(), lines[i]).set(("LateLine" + n).c_str(), lateLines[i]);
    }
    row.set("LKPhone", "(555) 555-0142").set("LateLKPhone", "(555) 555-0142");
    row.setInt("PrintEscrow", 1).setInt("LatePrintEscrow", 1);
    // The N in both formula columns matches the records that addedBillRates hands to the
    // adjustment code, and the ratios are zero.
    row.set("SchoolFormula", "N").setDouble("SchoolStebRatio", 0).setDouble("SchoolMarketRatio", 0);
    row.set("School1Formula", "N").setDouble("School1StebRatio", 0).setDouble("School1MarketRatio", 0);
    row.setDouble("HSExclusion", r.hsExclusion).setDouble("FSExclusion", r.fsExclusion);
    row.insert();
}

void writeSpecialTaxes(SqliteFile& file, int taxYear)
{
    RowInserter row(file, "Spectax");
    const std::string year = std::to_string(taxYear);
    // One inserter serves the county's tax and the three municipal ones. SpecFlag is Y for the tax
    // whose amounts are stored per parcel in Specpay.
    auto put = [&](const char* district, const char* ward, const SpecialTax& tax) {
        row.set("District", district).set("Ward", ward).set("TaxKey", tax.key).set("Desc1", tax.description);
        row.setDouble("Mill", tax.mills).set("ExFlag", "N").set("SpecFlag", tax.perTaxpayer ? "Y" : "N");
        row.set("TaxYear", year);
        row.insert();
    };
    put("00", "0", CountySpecial);
    for (const SpecialTax& tax : MunicipalSpecials)
        put(DistrictCode, WardCode, tax);
}

void writeReferenceTables(SqliteFile& file)
{
    {
        // Each table has its own block, so its inserter is gone before the next one is made. This
        // district row is the one writeCollections reads to learn the district and ward.
        RowInserter row(file, "tbl_District");
        row.set("District", DistrictCode).set("Ward", WardCode).setInt("IntNo", 0).insert();
    }
    {
        RowInserter row(file, "tbl_TwpBoro");
        row.set("District", DistrictCode).set("Ward", WardCode).set("TwpBoro", "HARLAN").set("BTFlag", "T");
        row.set("SchoolName", "OSTREY VALLEY SCHOOL DISTRICT").insert();
    }
    {
        RowInserter row(file, "tbl_County");
        // The tax claim bureau's address, which the real estate bills print.
        row.set("County", "OSTREY").set("Addr2", "PO BOX 500").set("City", "OSTREY").set("State", "PA");
        row.set("ZipCode", "16980").insert();
    }
    {
        RowInserter row(file, "tbl_States");
        for (const char* state : names::States)
            row.set("State", state).insert();
    }
    {
        // Local and other ZIP codes both go in, so the towns used in the generated addresses are
        // found in the table.
        RowInserter row(file, "tbl_ZipCodes");
        for (const auto& z : names::LocalZips)
            row.set("ZipCode", z.zip).set("City", z.city).set("State", z.state).insert();
        for (const auto& z : names::OtherZips)
            row.set("ZipCode", z.zip).set("City", z.city).set("State", z.state).insert();
    }
    {
        RowInserter row(file, "tbl_LandUse");
        for (const auto& use : names::LandUses)
            row.set("LandUse", use.code).set("Desc1", use.description).insert();
    }
    {
        RowInserter row(file, "tbl_Printers");
        row.set("PrinterType", "Letter").set("DeviceName", "PDF").insert();
        row.set("PrinterType", "Receipt").set("DeviceName", "PDF").insert();
    }
}

} // namespace

void writeDemoDistrict(SqliteFile& file, const DemoOptions& options)
{
    // The limits are tested before anything is written here. At least one parcel is required,
    // while zero taxpayers are allowed.
    if (options.parcels < 1 || options.parcels > MaxParcels)
        throw MakeDbError("the number of parcels must be from 1 to " + std::to_string(MaxParcels));
    if (options.taxpayers < 0 || options.taxpayers > MaxTaxpayers)
        throw MakeDbError("the number of taxpayers must be from 0 to " + std::to_string(MaxTaxpayers));
    // A tax year of 0 means the edition's own year.
    const TaxYearDates dates = taxYearDates(options.taxYear ? options.taxYear : Edition::TaxYear);
    // A calendar year of 0 means the current one. The file then depends on the day it is made,
    // because a second district rate row appears once the current year differs from the tax year;
    // give the option to avoid that.
    writeRates(file, dates, options.calendarYear ? options.calendarYear : QDate::currentDate().year());
    writeSpecialTaxes(file, dates.year);
    writeReferenceTables(file);
    // Rates and reference rows must already be stored when writeCollections runs, since it reads
    // them back, and so must the bills it pays.
    writeRealEstate(file, options, dates);
    writeAddedBills(file, options, dates);
    writePerCapita(file, options, dates);
    writeCollections(file, options, dates.year);
    // The added taxpayers come after the collections, so no receipt is written for them and their
    // presence does not change which bills are drawn for payment.
    writeAddedPerCapita(file, options, dates);
}

void makeDemoDataFile(const QString& path, const DemoOptions& options)
{
    buildDataFile(path, [&](SqliteFile& file) {
        // SQLite does not allow this setting to change inside a transaction, so it comes before
        // BEGIN. Not waiting for the disk is acceptable because a build that fails is thrown away.
        file.exec("PRAGMA synchronous = OFF");
        // One transaction around the whole build saves a commit for each row. An exception skips
        // the COMMIT, and buildDataFile then discards the working file.
        file.exec("BEGIN");
        createSchema(file);
        // The counter rows have to exist before the writers run, as those change them with UPDATE,
        // which would do nothing on an empty table.
        insertCounters(file);
        writeDemoDistrict(file, options);
        file.exec("COMMIT");
    });
}

} // namespace makedb
