/*
 * Sets the real-time priority and nice limits to zero, then removes CAP_SYS_NICE from the
 * bounding, effective and permitted sets, carrying on past each step that fails.
 */
#include "platform/tests/scheduling_helper.h"

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

void dropSchedulingRights()
{
    const rlimit none {0, 0};
    setrlimit(RLIMIT_RTPRIO, &none);
    setrlimit(RLIMIT_NICE, &none);
    // Fails without CAP_SETPCAP, where the process had no CAP_SYS_NICE to pass on either.
    prctl(PR_CAPBSET_DROP, CAP_SYS_NICE, 0, 0, 0);
    __user_cap_header_struct header {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] {};
    if (syscall(SYS_capget, &header, data) != 0)
        return;
    // CAP_SYS_NICE is below 32, so its bit lies in data[0]; data[1] goes back to capset as it was
    // read.
    data[0].effective &= ~(1u << CAP_SYS_NICE);
    data[0].permitted &= ~(1u << CAP_SYS_NICE);
    syscall(SYS_capset, &header, data);
}
