// What the process used, for the trace's last line.
#pragma once

namespace Host {

// The most resident memory the process has held so far, in KiB (0 when it cannot be read).
long PeakResidentKb();

}  // namespace Host
