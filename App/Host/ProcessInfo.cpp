#include "App/Host/ProcessInfo.h"

#include <sys/resource.h>

namespace Host {

long PeakResidentKb() {
    rusage usage{};
    if (::getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return usage.ru_maxrss;  // Linux counts it in KiB
}

}  // namespace Host
