#pragma once

#include <QString>

#include <string>

// The program's rules for text, set once at the start of each process (the program, its tools, its
// tests), after the application object, which sets the machine's locale as it starts: characters
// are read as UTF-8 and case, numbers, dates and the order of texts follow the C locale, whatever
// LANG, LC_ALL and the LC_ variables say. Only the system's own reasons for a failure (strerror)
// stay in the machine's language. Empty when they are set, else why they cannot be had.
QString useProgramTextRules();

// The same for a process with no window to tell it in (a tool, a test): where the rules cannot be
// had, says why on standard error under the program's name and ends the process (exit status 1).
void useProgramTextRulesOrExit(const char* program);

// ASCII's letters in the other case; every other byte stays. The program's own rule, never the
// process's locale (under Turkish 'i' is no lower case 'I').
char asciiUpper(char c);
char asciiLower(char c);
std::string asciiLower(std::string text);
