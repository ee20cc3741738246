/* Jet-style SQL functions the program's statements use and SQLite lacks (iif and trim are built
 * in). Loaded by the SQLite ODBC driver through the data source's LoadExt entry.
 * left, right and isnull are SQLite keywords: a statement calls them by their quoted names,
 * "left"(BillNo, 1), "isnull"(x). */
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include <locale.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define LK_EXPORT __attribute__((visibility("default")))

/* ---- UTF-8 characters ---- */

static int utf8Length(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1; /* a stray byte counts as one character */
}

/* Byte offset of character number `chars` (0-based), or the text's byte length. */
static int byteOffset(const unsigned char* s, int bytes, sqlite3_int64 chars)
{
    int at = 0;
    while (chars > 0 && at < bytes) {
        at += utf8Length(s[at]);
        --chars;
    }
    return at > bytes ? bytes : at;
}

static sqlite3_int64 charCount(const unsigned char* s, int bytes)
{
    sqlite3_int64 n = 0;
    for (int at = 0; at < bytes; at += utf8Length(s[at]))
        ++n;
    return n;
}

static int anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return 1;
    return 0;
}

/* ---- text functions ---- */

/* The program's own rules for digits and case, whatever the locale of the process that loaded the
 * extension: under Turkish, toupper leaves 'i' lower case. */
static int isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

static unsigned char asciiCase(unsigned char c, int upper)
{
    if (upper && c >= 'a' && c <= 'z') return (unsigned char)(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') return (unsigned char)(c - 'A' + 'a');
    return c;
}

/* Letters of ASCII and of Latin-1 (two-byte UTF-8 C3 xx) change case; other characters stay. */
static void changeCase(sqlite3_context* ctx, sqlite3_value* v, int upper)
{
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const unsigned char* s = sqlite3_value_text(v);
    const int n = sqlite3_value_bytes(v);
    char* out = sqlite3_malloc(n + 1);
    if (!out) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    for (int i = 0; i < n; ++i) {
        unsigned char c = s[i];
        if (c < 0x80) {
            out[i] = (char)asciiCase(c, upper);
        } else if (c == 0xC3 && i + 1 < n) {
            unsigned char t = s[i + 1];
            /* U+00E0..U+00FE lower, U+00C0..U+00DE upper; U+00F7 and U+00D7 are signs */
            if (upper && t >= 0xA0 && t <= 0xBE && t != 0xB7) t -= 0x20;
            else if (!upper && t >= 0x80 && t <= 0x9E && t != 0x97) t += 0x20;
            out[i] = (char)c;
            out[++i] = (char)t;
        } else {
            out[i] = (char)c;
        }
    }
    out[n] = '\0';
    sqlite3_result_text(ctx, out, n, sqlite3_free);
}

static void fnUCase(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    (void)argc;
    changeCase(ctx, argv[0], 1);
}

static void fnLCase(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    (void)argc;
    changeCase(ctx, argv[0], 0);
}

static int lengthArgument(sqlite3_context* ctx, sqlite3_value* v, const char* name, sqlite3_int64* out)
{
    const double d = sqlite3_value_double(v);
    if (d < 0) {
        char message[64];
        snprintf(message, sizeof message, "%s: invalid procedure call or argument", name);
        sqlite3_result_error(ctx, message, -1);
        return 0;
    }
    *out = d > 1e15 ? (sqlite3_int64)1e15 : (sqlite3_int64)(d + 0.5); /* Jet rounds the count */
    return 1;
}

/* left(text, n): the first n characters. */
static void fnLeft(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    sqlite3_int64 n;
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    if (!lengthArgument(ctx, argv[1], "left", &n))
        return;
    const unsigned char* s = sqlite3_value_text(argv[0]);
    const int bytes = sqlite3_value_bytes(argv[0]);
    sqlite3_result_text(ctx, (const char*)s, byteOffset(s, bytes, n), SQLITE_TRANSIENT);
}

/* right(text, n): the last n characters. */
static void fnRight(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    sqlite3_int64 n;
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    if (!lengthArgument(ctx, argv[1], "right", &n))
        return;
    const unsigned char* s = sqlite3_value_text(argv[0]);
    const int bytes = sqlite3_value_bytes(argv[0]);
    const sqlite3_int64 total = charCount(s, bytes);
    const int from = n >= total ? 0 : byteOffset(s, bytes, total - n);
    sqlite3_result_text(ctx, (const char*)s + from, bytes - from, SQLITE_TRANSIENT);
}

/* mid(text, start[, n]): from the 1-based start, n characters or the rest. */
static void fnMid(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    sqlite3_int64 start, n = -1;
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    if (!lengthArgument(ctx, argv[1], "mid", &start))
        return;
    if (start < 1) {
        sqlite3_result_error(ctx, "mid: invalid procedure call or argument", -1);
        return;
    }
    if (argc > 2 && !lengthArgument(ctx, argv[2], "mid", &n))
        return;
    const unsigned char* s = sqlite3_value_text(argv[0]);
    const int bytes = sqlite3_value_bytes(argv[0]);
    const int from = byteOffset(s, bytes, start - 1);
    const int to = n < 0 ? bytes : from + byteOffset(s + from, bytes - from, n);
    sqlite3_result_text(ctx, (const char*)s + from, to - from, SQLITE_TRANSIENT);
}

/* ---- numbers ---- */

/* The number a text spells: blanks around, a sign, digits and one point. */
static int parseNumber(const char* s, double* out)
{
    while (*s == ' ') ++s;
    const char* p = s;
    if (*p == '+' || *p == '-') ++p;
    int digits = 0;
    while (isDigit((unsigned char)*p)) { ++p; ++digits; }
    if (*p == '.') {
        ++p;
        while (isDigit((unsigned char)*p)) { ++p; ++digits; }
    }
    const char* end = p;
    while (*end == ' ') ++end;
    if (!digits || *end)
        return 0;
    /* strtod would follow the process locale's decimal point; read the digits ourselves */
    double value = 0, scale = 1;
    int afterPoint = 0;
    for (const char* q = s; q < p; ++q) {
        if (*q == '.') { afterPoint = 1; continue; }
        if (!isDigit((unsigned char)*q)) continue;
        value = value * 10 + (*q - '0');
        if (afterPoint) scale *= 10;
    }
    value /= scale;
    *out = *s == '-' ? -value : value;
    return 1;
}

/* A double as the platform's number text: 15 significant digits, no trailing zeros, '.'. */
static void doubleText(double d, char* buf, size_t size)
{
    snprintf(buf, size, "%.15G", d);
    /* snprintf writes the decimal sign of the process's LC_NUMERIC, which the host program may
     * have set (a comma, or a sign of several bytes): a point in its place */
    const char* sign = localeconv()->decimal_point;
    const size_t signBytes = sign && *sign ? strlen(sign) : 0;
    if (!signBytes || (signBytes == 1 && *sign == '.'))
        return;
    char* at = strstr(buf, sign);
    if (at) {
        *at = '.';
        memmove(at + 1, at + signBytes, strlen(at + signBytes) + 1);
    }
}

/* str(n): Access's Str(): a leading blank for a number not below zero, "-" otherwise, and no zero
 * before the point of a fraction (" .5"). */
static void fnStr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    (void)argc;
    char buf[64];
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER: {
        const sqlite3_int64 i = sqlite3_value_int64(argv[0]);
        snprintf(buf, sizeof buf, i < 0 ? "%lld" : " %lld", (long long)i);
        break;
    }
    default: {
        double d;
        if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT) {
            d = sqlite3_value_double(argv[0]);
        } else if (!parseNumber((const char*)sqlite3_value_text(argv[0]), &d)) {
            sqlite3_result_error(ctx, "str: type mismatch", -1);
            return;
        }
        char digits[48];
        doubleText(fabs(d), digits, sizeof digits);
        const char* shown = (digits[0] == '0' && digits[1] == '.') ? digits + 1 : digits;
        snprintf(buf, sizeof buf, "%c%s", d < 0 ? '-' : ' ', shown);
        break;
    }
    }
    sqlite3_result_text(ctx, buf, -1, SQLITE_TRANSIENT);
}

/* val(text): the number at the start of the text, blanks ignored; 0 when there is none. */
static void fnVal(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    (void)argc;
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    const char* s = (const char*)sqlite3_value_text(argv[0]);
    char buf[80];
    size_t n = 0;
    int seenPoint = 0, seenDigit = 0;
    for (; *s && n + 1 < sizeof buf; ++s) {
        if (*s == ' ' || *s == '\t') continue;
        if ((*s == '-' || *s == '+') && n == 0) { buf[n++] = *s; continue; }
        if (isDigit((unsigned char)*s)) { buf[n++] = *s; seenDigit = 1; continue; }
        if (*s == '.' && !seenPoint) { buf[n++] = *s; seenPoint = 1; continue; }
        break;
    }
    buf[n] = '\0';
    double d = 0;
    if (seenDigit)
        parseNumber(buf, &d);
    if (!seenPoint && d == (double)(sqlite3_int64)d)
        sqlite3_result_int64(ctx, (sqlite3_int64)d);
    else
        sqlite3_result_double(ctx, d);
}

/* isnull(x): 1 when x is null, else 0. */
static void fnIsNull(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    (void)argc;
    sqlite3_result_int(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL);
}

/* ---- dates ---- */

static int daysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0))
        return 29;
    return days[m - 1];
}

static int readNumber(const char** s, int minDigits, int maxDigits, int* out)
{
    int n = 0, v = 0;
    while (isDigit((unsigned char)**s) && n < maxDigits) {
        v = v * 10 + (**s - '0');
        ++*s;
        ++n;
    }
    *out = v;
    return n >= minDigits && !isDigit((unsigned char)**s);
}

/* cdate(text): 'mm/dd/yyyy' (also m/d/yyyy) or a stored 'yyyy-mm-dd' (a time part ignored)
 * gives the stored form 'yyyy-mm-dd'; null for null or for a text that is no date. */
static void fnCDate(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    (void)argc;
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const char* s = (const char*)sqlite3_value_text(argv[0]);
    while (*s == ' ') ++s;
    int y = 0, m = 0, d = 0, ok = 0;
    const char* p = s;
    if (readNumber(&p, 4, 4, &y) && *p == '-') {
        ++p;
        ok = readNumber(&p, 1, 2, &m) && *p == '-';
        if (ok) {
            ++p;
            ok = readNumber(&p, 1, 2, &d) && (*p == '\0' || *p == ' ' || *p == 'T');
        }
    } else {
        p = s;
        ok = readNumber(&p, 1, 2, &m) && *p == '/';
        if (ok) {
            ++p;
            ok = readNumber(&p, 1, 2, &d) && *p == '/';
        }
        if (ok) {
            ++p;
            ok = readNumber(&p, 4, 4, &y);
            while (ok && *p == ' ') ++p;
            ok = ok && *p == '\0';
        }
    }
    if (!ok || y < 1 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m)) {
        sqlite3_result_null(ctx);
        return;
    }
    char buf[32];
    snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    sqlite3_result_text(ctx, buf, 10, SQLITE_TRANSIENT);
}

/* ---- the connection's own state ---- */

/* 1 while the connection that runs it has a transaction open, else 0: SQLite ends a transaction on
 * its own after some failures (a full disk, an I/O error), and the program asks it afterwards. */
static void fnInTransaction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    (void)argc;
    (void)argv;
    sqlite3_result_int(ctx, !sqlite3_get_autocommit(sqlite3_context_db_handle(ctx)));
}

/* The connection that runs it, as the decimal text of its address (a text: the driver reads integers
 * as 32 bits): the program, once lk_library_progress_handler shows that the driver runs on its own
 * SQLite library, sets the connection's progress handler through it, so that its own long statements
 * answer the window system from inside the driver. Only a statement the program runs may ask it, never a trigger or a view of a data file. */
static void fnConnectionHandle(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    (void)argc;
    (void)argv;
    char text[32];
    snprintf(text, sizeof text, "%llu", (unsigned long long)(uintptr_t)sqlite3_context_db_handle(ctx));
    sqlite3_result_text(ctx, text, -1, SQLITE_TRANSIENT);
}

/* The address of sqlite3_progress_handler in the SQLite library that runs the connection, as
 * lk_connection_handle's text: the program compares it with its own before it takes the handle, since
 * a handle is one its own library's calls may take only when the driver runs on that same library. */
static void fnLibraryProgressHandler(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    (void)argc;
    (void)argv;
    char text[32];
    snprintf(text, sizeof text, "%llu", (unsigned long long)(uintptr_t)sqlite3_progress_handler);
    sqlite3_result_text(ctx, text, -1, SQLITE_TRANSIENT);
}

/* ---- registration ---- */

struct Function
{
    const char* name;
    int argc;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
};

static const struct Function functions[] = {
    {"cdate", 1, fnCDate}, {"ucase", 1, fnUCase}, {"lcase", 1, fnLCase}, {"left", 2, fnLeft},
    {"right", 2, fnRight}, {"mid", 2, fnMid},     {"mid", 3, fnMid},     {"str", 1, fnStr},
    {"isnull", 1, fnIsNull}, {"val", 1, fnVal},
};

LK_EXPORT int sqlite3_extension_init(sqlite3* db, char** errorMessage, const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    (void)errorMessage;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    for (size_t i = 0; i < sizeof functions / sizeof functions[0]; ++i) {
        const int rc = sqlite3_create_function(db, functions[i].name, functions[i].argc, flags, NULL,
                                               functions[i].fn, NULL, NULL);
        if (rc != SQLITE_OK)
            return rc;
    }
    const int rc = sqlite3_create_function(db, "lk_in_transaction", 0, SQLITE_UTF8 | SQLITE_INNOCUOUS, NULL,
                                           fnInTransaction, NULL, NULL);
    if (rc != SQLITE_OK)
        return rc;
    const int handle = sqlite3_create_function(db, "lk_connection_handle", 0, SQLITE_UTF8 | SQLITE_DIRECTONLY,
                                               NULL, fnConnectionHandle, NULL, NULL);
    if (handle != SQLITE_OK)
        return handle;
    return sqlite3_create_function(db, "lk_library_progress_handler", 0, SQLITE_UTF8 | SQLITE_DIRECTONLY, NULL,
                                   fnLibraryProgressHandler, NULL, NULL);
}

/* The entry point SQLite derives from the file name liblevykeep_sqlext.so. */
LK_EXPORT int sqlite3_levykeepsqlext_init(sqlite3* db, char** errorMessage, const sqlite3_api_routines* api)
{
    return sqlite3_extension_init(db, errorMessage, api);
}
