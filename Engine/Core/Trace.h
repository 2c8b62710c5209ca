// The trace: one JSON object a line describing what happened in a run (log lines, scenario
// steps and checks, analytics events, SDK calls, screens). The host installs a writer; with
// none installed, Trace::Write costs a check and nothing else.
#pragma once

#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

class Trace {
public:
    // Writes a line of `kind` with `fields`; the writer adds frame, time and realtime.
    static void Write(std::string_view kind, nlohmann::json fields);
    static bool enabled();
    // Installs the writer (the host); none removes it.
    static void SetWriter(std::function<void(std::string_view kind, nlohmann::json fields)> writer);
};

}  // namespace Engine
