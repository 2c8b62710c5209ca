// The engine's log: debug, warning, error and exception lines handed to sinks.
// Standard error is the sink when none is installed; tests install a capture.
#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Debug, Warning, Error, Exception };

std::string_view ToString(LogLevel level);

// Receives every line exactly as it was given, with its level.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Log {
public:
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    // The exception log: failures that left code nobody awaited.
    static void Exception(std::string_view text) { Write(LogLevel::Exception, text); }
    static void Exception(const std::exception& e) { Write(LogLevel::Exception, e.what()); }

    static void Write(LogLevel level, std::string_view text);

    static void AddSink(std::shared_ptr<ILogSink> sink);
    static void RemoveSink(const std::shared_ptr<ILogSink>& sink);
};

// Writes "[Level] text" lines to standard error.
class StderrLogSink final : public ILogSink {
public:
    void Write(LogLevel level, std::string_view text) override;
};

// Keeps every line, for tests and for the headless runner's checks.
class CaptureLogSink final : public ILogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    void Write(LogLevel level, std::string_view text) override;

    std::vector<Line> Lines() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

// Installs a capture sink for the lifetime of the object.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    CaptureLogSink& sink() { return *sink_; }
    const CaptureLogSink& sink() const { return *sink_; }

private:
    std::shared_ptr<CaptureLogSink> sink_;
};

}  // namespace Engine
