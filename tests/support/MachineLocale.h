#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <string>

// The whole process in the named locale, as the machine's LANG gives it to a process that takes
// it (Qt does as it starts), from the constructor to the end of the test; then the process's own
// locales again. A locale missing from the machine fails the test: scripts/install-deps makes the
// ones the tests name.
class MachineLocale
{
public:
    explicit MachineLocale(const char* name) : m_kept(std::setlocale(LC_ALL, nullptr))
    {
        if (!std::setlocale(LC_ALL, name))
            ADD_FAILURE() << name << " is not on this machine (locale -a); scripts/install-deps generates it";
    }
    ~MachineLocale() { std::setlocale(LC_ALL, m_kept.c_str()); }
    MachineLocale(const MachineLocale&) = delete;
    MachineLocale& operator=(const MachineLocale&) = delete;

private:
    std::string m_kept;
};
