/*
 * Passes each log line to the sinks installed at that moment, on the calling thread, or to
 * standard error when there are none. The sink list is shared by the whole process behind one
 * mutex, and a capture sink guards its own lines with another. Its readers return copies, so
 * results stay valid while logging goes on.
 */
#include "Engine/Log/Log.h"

#include <algorithm>
#include <iostream>

namespace Engine {
namespace {

struct SinkList {
    std::mutex mutex;
    std::vector<std::shared_ptr<ILogSink>> sinks;
};

SinkList& Sinks() {
    static SinkList list;
    return list;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "Debug";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
    case LogLevel::Exception: return "Exception";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    // The list is copied so that sinks run without the lock: one may itself log or change the list
    // without deadlock. The copied pointers keep a sink alive if it is removed meanwhile, though
    // it may still get this line.
    std::vector<std::shared_ptr<ILogSink>> sinks;
    {
        std::lock_guard lock(Sinks().mutex);
        sinks = Sinks().sinks;
    }
    if (sinks.empty()) {
        StderrLogSink{}.Write(level, text);
        return;
    }
    for (auto& sink : sinks) sink->Write(level, text);
}

void Log::AddSink(std::shared_ptr<ILogSink> sink) {
    std::lock_guard lock(Sinks().mutex);
    Sinks().sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    std::lock_guard lock(Sinks().mutex);
    auto& v = Sinks().sinks;
    // Takes out every entry for this sink, so one added twice is gone after a single call; an
    // unknown sink changes nothing.
    v.erase(std::remove(v.begin(), v.end(), sink), v.end());
}

void StderrLogSink::Write(LogLevel level, std::string_view text) {
    std::cerr << '[' << ToString(level) << "] " << text << '\n';
}

void CaptureLogSink::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

std::vector<CaptureLogSink::Line> CaptureLogSink::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> CaptureLogSink::Texts(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.level == level) out.push_back(l.text);
    return out;
}

bool CaptureLogSink::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

void CaptureLogSink::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

// Captures can nest: each installed one gets the line. While any is installed, the standard error
// fallback stays silent.
ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<CaptureLogSink>()) { Log::AddSink(sink_); }
ScopedLogCapture::~ScopedLogCapture() { Log::RemoveSink(sink_); }

}  // namespace Engine
