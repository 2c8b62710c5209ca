// Writes the trace of a run to a JSON-lines file (format in docs/trace.md): every line has
// frame, time (scaled), realtime and kind, then the kind's own fields.
#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "Engine/Core/Runtime.h"
#include "Engine/Log/Log.h"

namespace Host {

class TraceFile {
public:
    // Installs itself as the engine's trace writer; false when the file cannot be opened (the
    // caller says so, naming the option).
    bool Open(const std::string& path, const Engine::Runtime& runtime);
    ~TraceFile();
    bool isOpen() const { return out_.is_open(); }

private:
    std::ofstream out_;
    std::string path_;
};

// Sends every log line to the trace as kind "log".
class TraceLogSink final : public Engine::ILogSink {
public:
    void Write(Engine::LogLevel level, std::string_view text) override;
};

}  // namespace Host
