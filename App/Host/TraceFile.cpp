#include "App/Host/TraceFile.h"

#include "Engine/Core/Trace.h"

namespace Host {

bool TraceFile::Open(const std::string& path, const Engine::Runtime& runtime) {
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_) return false;
    path_ = path;
    const Engine::Runtime* rt = &runtime;
    Engine::Trace::SetWriter([this, rt](std::string_view kind, nlohmann::json fields) {
        nlohmann::ordered_json line;
        line["frame"] = rt->time().frameCount;
        line["time"] = rt->time().time;
        line["realtime"] = rt->time().unscaledTime;
        line["kind"] = kind;
        if (fields.is_object())
            for (auto& [k, v] : fields.items()) line[k] = v;
        // Line by line, so that whoever reads the trace while the game runs (a test driving the
        // window, a benchmark timing the start) sees each line when it happens, and a run that
        // is killed keeps every line it wrote.
        out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        out_.flush();
    });
    return true;
}

TraceFile::~TraceFile() {
    if (out_.is_open()) {
        Engine::Trace::SetWriter(nullptr);
        out_.flush();
    }
}

void TraceLogSink::Write(Engine::LogLevel level, std::string_view text) {
    if (!Engine::Trace::enabled()) return;
    Engine::Trace::Write("log", {{"level", std::string(Engine::ToString(level))}, {"text", std::string(text)}});
}

}  // namespace Host
