// The mixstage program's exit codes (also in --help and docs/scenario.md).
#pragma once

namespace Host::ExitCode {

inline constexpr int kOk = 0;           // ran to its end; every check passed
inline constexpr int kFailed = 1;       // a check or a step failed
inline constexpr int kBadInput = 2;     // the command line, the scenario, or a file or folder it names cannot be used
inline constexpr int kCutShort = 3;     // --seconds ended the run before the scenario's last step
inline constexpr int kNoDisplay = 4;    // no display to open the window on (try --headless)

}  // namespace Host::ExitCode
