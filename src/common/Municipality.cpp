/*
 * Turns a municipality's flag into its word or its abbreviation, both looked up in one table, so
 * the two forms know the same flags.
 */
#include "common/Municipality.h"

namespace {

struct Kind
{
    const char* flag;
    const char* word;
    const char* abbreviation;
};

constexpr Kind Kinds[] = {{"T", "Township", "Twp"}, {"B", "Borough", "Boro"}, {"C", "City", "City"}};

// The kind of an exact flag, or nullptr.
const Kind* kindOf(const QString& btFlag)
{
    // Compared exactly: "t" or "T " matches nothing and gets the caller's otherwise.
    for (const Kind& k : Kinds)
        if (btFlag == QLatin1String(k.flag))
            return &k;
    return nullptr;
}

} // namespace

QString municipalityWord(const QString& btFlag, const QString& otherwise)
{
    const Kind* k = kindOf(btFlag);
    return k ? QString::fromLatin1(k->word) : otherwise;
}

QString municipalityAbbreviation(const QString& btFlag, const QString& otherwise)
{
    const Kind* k = kindOf(btFlag);
    return k ? QString::fromLatin1(k->abbreviation) : otherwise;
}
