#include "common/TextRules.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <langinfo.h>

QString useProgramTextRules()
{
    // unixODBC hands the SQLite driver, which takes 8-bit texts, every statement converted from
    // Qt's UTF-16 into the codeset of the ctype locale in force as a connection opens; where that
    // codeset lacks a character (under C or POSIX every one beyond ASCII) it cuts each character
    // of the statement to its low byte. Bound values reach the driver as UTF-16 and the file holds
    // UTF-8, so under a UTF-8 ctype a text written in the statement itself arrives as typed, as a
    // bound one does. A UTF-8 ctype of the C locale: a national one changes case by its own rules
    // (Turkish upper-cases 'i' to no 'I'). Qt itself reads and writes file names and files as UTF-8
    // whatever the locale.
    std::setlocale(LC_ALL, "C");
    std::setlocale(LC_MESSAGES, "");
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8", "en_US.utf8"}) {
        if (std::setlocale(LC_CTYPE, name) && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0)
            return {};
    }
    std::setlocale(LC_CTYPE, "C");
    return QStringLiteral("This machine has no UTF-8 locale (C.UTF-8 or en_US.UTF-8), which the program "
                          "needs to read and write texts beyond ASCII. Install or generate C.UTF-8 "
                          "(on Debian, the package locales) and start the program again.");
}

void useProgramTextRulesOrExit(const char* program)
{
    const QString refused = useProgramTextRules();
    if (refused.isEmpty())
        return;
    std::fprintf(stderr, "%s: %s\n", program, refused.toUtf8().constData());
    std::exit(1);
}

char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string asciiLower(std::string text)
{
    for (char& c : text)
        c = asciiLower(c);
    return text;
}
