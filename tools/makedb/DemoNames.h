/*
 * Fixed word lists and small tables, all in upper case, from which made-up people, addresses and
 * land records can be put together. Related values that must agree, such as a ZIP with its city
 * and state, sit in one struct row, while independent parts are plain string arrays. Everything is
 * inline constexpr, so including the header in several sources still gives one copy and needs no
 * setup at run time. Position matters to code that picks by index from a seeded generator: adding,
 * removing or reordering entries changes what the same seed yields.
 */
#pragma once

// Invented names and places of the demo district. Any likeness to a real person is chance.
namespace makedb::names {

// Some entries contain an apostrophe, as in O'BRIEN, so a surname must be bound as a value or
// escaped before it goes into SQL text.
inline constexpr const char* Surnames[] = {
    "ABERLE", "ACKERMAN", "ALDEN", "BAIRD", "BALLINGER", "BARCLAY", "BEAVER", "BECHTEL", "BENNER",
    "BIXLER", "BOYER", "BRANDT", "BRENNEMAN", "BUCHER", "CALLAHAN", "CARVER", "CONRAD", "CRAWLEY",
    "DANNER", "DEHART", "DIETRICH", "DORSEY", "EBERLY", "EISENHART", "ELLIS", "ESHELMAN", "FAUST",
    "FETTER", "FISHEL", "FOLTZ", "FRANTZ", "GARMAN", "GEARHART", "GINGRICH", "GRABILL", "GROFF",
    "HALDEMAN", "HARNISH", "HECKMAN", "HERSHBERGER", "HOOVER", "HUBER", "IMHOFF", "JACOBY", "KAUFFMAN",
    "KEEFER", "KLINE", "KOCHER", "KREIDER", "LANDIS", "LAUVER", "LEIB", "LINDSEY", "LONGENECKER",
    "MARTZ", "MCALLISTER", "MEASE", "MILLHOUSE", "MOYER", "MUMMERT", "NAGLE", "NEFF", "NOLT", "O'BRIEN",
    "O'NEILL", "OBERHOLTZER", "PFAUTZ", "PLANK", "QUIGLEY", "RAUCH", "REBERT", "RESSLER", "RHOADS",
    "ROHRER", "RUTT", "SAUDER", "SCHAEFFER", "SHEAFFER", "SHENK", "SHIRK", "SNAVELY", "SPANGLER",
    "STAUFFER", "STOLTZFUS", "STRITE", "TROUT", "ULRICH", "WAGNER", "WEAVER", "WENGER", "WITMER",
    "YEAGER", "YODER", "ZEIGLER", "ZIMMERMAN", "ZOOK"};

// No entry here also appears in FemaleNames, so a first name from either list points to just one
// of them.
inline constexpr const char* MaleNames[] = {
    "AARON", "ALBERT", "ANDREW", "BENJAMIN", "BRIAN", "CARL", "CHARLES", "DANIEL", "DAVID", "DENNIS",
    "DONALD", "EDWARD", "ELMER", "ERIC", "FRANK", "GARY", "GEORGE", "GERALD", "HAROLD", "HENRY",
    "JACOB", "JAMES", "JOHN", "JOSEPH", "KENNETH", "LARRY", "LEROY", "MARK", "MATTHEW", "MICHAEL",
    "NATHAN", "PAUL", "RALPH", "RAYMOND", "RICHARD", "ROBERT", "RONALD", "SAMUEL", "STEVEN", "THOMAS",
    "TIMOTHY", "WALTER", "WAYNE", "WILLIAM"};

inline constexpr const char* FemaleNames[] = {
    "ALICE", "AMY", "ANNA", "BARBARA", "BETTY", "CAROL", "CATHERINE", "CHRISTINE", "DEBORAH", "DIANE",
    "DONNA", "DOROTHY", "EDNA", "ELIZABETH", "EMILY", "ESTHER", "EVELYN", "FLORENCE", "GLORIA", "HELEN",
    "JANET", "JEAN", "JENNIFER", "JOAN", "JUDITH", "JULIE", "KAREN", "KATHLEEN", "LINDA", "LOIS",
    "MARGARET", "MARIE", "MARTHA", "MARY", "NANCY", "PATRICIA", "RACHEL", "RUTH", "SARAH", "SHARON",
    "SUSAN", "TERESA", "VIRGINIA"};

// Eighteen letters; I, O, Q, U, V, X, Y and Z are left out, so code must not expect the whole
// alphabet.
inline constexpr const char* Initials[] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "J", "K", "L", "M", "N", "P", "R", "S", "T", "W"};

// Each entry is a street name with its type and no house number, which has to be put in front to
// make an address line.
inline constexpr const char* Streets[] = {
    "ORCHARD LN", "MILL RD", "CHURCH ST", "MAIN ST", "SPRING GARDEN DR", "HICKORY LN", "QUARRY RD",
    "OSTREY PIKE", "CEDAR AVE", "MAPLE ST", "LINDEN RUN RD", "FURNACE HILL RD", "SCHOOLHOUSE RD",
    "BRACKETT LN", "HARLAN VALLEY RD", "KILN RD", "FORGE ST", "WALNUT ST", "PARK AVE", "RIDGE RD",
    "FELTON GAP RD", "STONEY CREEK RD", "BARN SWALLOW LN", "MEETINGHOUSE RD", "TANNERY ST",
    "WILLOW ST", "SAWMILL RD", "CHESTNUT ST", "HILLTOP DR", "MEADOW VIEW DR"};

// The district's own post offices (ZIP, city); one ZIP serves two cities.
struct ZipCity
{
    const char* zip;
    const char* city;
    const char* state;
};
// Take city and state from the same row as the ZIP. Looking up 16981 by ZIP alone could give
// HARLAN or EAST HARLAN.
inline constexpr ZipCity LocalZips[] = {
    {"16981", "HARLAN", "PA"},   {"16981", "EAST HARLAN", "PA"}, {"16982", "BRACKETT MILLS", "PA"},
    {"16983", "LINDEN RUN", "PA"}, {"16984", "FELTON GAP", "PA"}, {"16985", "OSTREY", "PA"}};
// Where owners who live elsewhere get their mail.
inline constexpr ZipCity OtherZips[] = {
    {"16990", "CARROW", "PA"},     {"16991", "WESTBURY FORGE", "PA"}, {"16992", "NEW ALSACE", "PA"},
    {"08899", "PELLMONT", "NJ"},   {"21799", "ASHCOMBE", "MD"},       {"33999", "PALM HOLLOW", "FL"},
    {"14899", "GRANVILLE CENTER", "NY"}};

// The fifty states plus DC, sorted by code; territories are not included. Every state used in the
// two ZIP tables appears here.
inline constexpr const char* States[] = {
    "AK", "AL", "AR", "AZ", "CA", "CO", "CT", "DC", "DE", "FL", "GA", "HI", "IA", "ID", "IL", "IN", "KS",
    "KY", "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MS", "MT", "NC", "ND", "NE", "NH", "NJ", "NM", "NV",
    "NY", "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VA", "VT", "WA", "WI", "WV", "WY"};

struct LandUse
{
    const char* code;
    const char* description;
};
// The one-letter codes are distinct, so a code identifies its description.
inline constexpr LandUse LandUses[] = {
    {"R", "RESIDENTIAL"},  {"A", "AGRICULTURAL"}, {"C", "COMMERCIAL"},
    {"I", "INDUSTRIAL"},   {"V", "VACANT LAND"},  {"E", "EXEMPT"}};

inline constexpr const char* Occupations[] = {
    "LABORER", "TEACHER", "FARMER", "NURSE", "CLERK", "MECHANIC", "RETIRED", "HOMEMAKER", "STUDENT",
    "TRUCK DRIVER", "ELECTRICIAN", "CARPENTER", "SALES", "MANAGER", "ENGINEER", "SELF EMPLOYED"};

inline constexpr const char* Relationships[] = {"HEAD", "SPOUSE", "SON", "DAUGHTER", "RESIDENT"};

} // namespace makedb::names
