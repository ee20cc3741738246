#pragma once

#include <QStringList>

// The amount items of real estate, in table order: the one list that the column names and the
// column indexes of the real estate amounts (REColumn) are both made from. item(X) is called for
// each; X has a face (X), discount (DX) and penalty (PX) column.
#define LK_RE_ITEMS(item) \
    item(County) item(Library) item(C1Face) item(Twp) item(S1Face) item(S2Face) item(S3Face) item(School) item(Sch1Face)

// Groups of columns that stand together, in this order, in several tables.
namespace ColumnBlocks {

#define LK_RE_ITEM_NAME(X) QStringLiteral(#X),
inline const QStringList REItems = {LK_RE_ITEMS(LK_RE_ITEM_NAME)};
#undef LK_RE_ITEM_NAME
inline const QStringList PCItems = {
    "CPerCapita", "COccupation", "TPerCapita", "TOccupation", "SPerCapita", "SOccupation"};

// X, DX, PX for every item.
QStringList tripled(const QStringList& items);

inline const QStringList REAmountBlock = tripled(REItems);
inline const QStringList PCAmountBlock = tripled(PCItems);
inline const QStringList InstallmentBlock = {
    "Payment1", "Payment2", "Payment3", "PenPayment1", "PenPayment2", "PenPayment3"};
inline const QStringList NameMapBlock = {"Name", "Map3", "Map4", "Map5"};
inline const QStringList AddressBlock = {"Addr1", "Addr2", "City", "State", "ZipCode", "ZipCode2"};
inline const QStringList OwnerBlock = NameMapBlock + QStringList{"CoOwner"} + AddressBlock;
inline const QStringList PersonBlock = {
    "Prefix", "LName", "FName", "MName", "Suffix", "Relationship", "Addr1", "Addr2",
    "StreetNumber", "StreetName", "City", "State", "ZipCode", "ZipCode2"};
inline const QStringList PCTaxpayerBlock =
    QStringList{"Name"} + PersonBlock + QStringList{"OccuCode", "OccuDesc", "OccuValue", "Birthdate"};
inline const QStringList PropertyBlock = {
    "Desc1", "Desc2", "Desc3", "Acreage", "LandUse", "LDesc", "AssLand", "AssImpr"};
inline const QStringList ExclusionBlock = {
    "HomesteadFlag", "FarmsteadFlag", "HSExclusion", "FSExclusion", "ExcFace", "DExcFace", "PExcFace"};
inline const QStringList PaymentBlock = {
    "Overage", "Refund", "Payor", "PAddr1", "PAddr2", "PCity", "PState", "PZipCode", "PZipCode2", "Checknum"};
inline const QStringList PayFlagBlock = {"CPayFlag", "TPayFlag", "SPayFlag"};
inline const QStringList InstallmentFlagBlock = {"Pay1Flag", "Pay2Flag", "Pay3Flag"};
inline const QStringList DistributionStampBlock = {"CDisbNum", "TDisbNum", "SDisbNum"};
inline const QStringList ReceiptKeyBlock = {"Control", "BillNo", "AdjNo", "Recnum"};

} // namespace ColumnBlocks

// The index of each item in ColumnBlocks::REItems (REItem::County 0 ... REItem::Sch1Face 8).
namespace REItem {
#define LK_RE_ITEM_INDEX(X) X,
enum : int { LK_RE_ITEMS(LK_RE_ITEM_INDEX) };
#undef LK_RE_ITEM_INDEX
}
