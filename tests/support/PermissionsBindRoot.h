#pragma once

// For as long as it lives, the test process opens files only as their permissions let its user:
// root's power to pass over them (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) is out of its effective
// rights, and back in them at its end. For any other user it changes nothing. So a file of mode
// 000 refuses the test run as root too.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class PermissionsBindRoot
{
public:
    PermissionsBindRoot()
    {
        m_taken = syscall(SYS_capget, &m_header, m_before) == 0;
        if (!m_taken)
            return;
        __user_cap_data_struct without[2] = {m_before[0], m_before[1]};
        without[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &m_header, without);
    }
    ~PermissionsBindRoot()
    {
        if (m_taken)
            syscall(SYS_capset, &m_header, m_before);
    }
    PermissionsBindRoot(const PermissionsBindRoot&) = delete;
    PermissionsBindRoot& operator=(const PermissionsBindRoot&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_before[2] = {};
    bool m_taken = false;
};
