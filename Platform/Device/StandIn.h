// The common part of every stand-in SDK: its name in the journal, whether it is the null
// variant of an SDK the device profile marks absent, and the journaling of its calls,
// queries and callbacks.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Platform/Device/DeviceContext.h"
#include "Platform/Device/QueryAnswers.h"

namespace Platform {

class StandIn {
public:
    virtual ~StandIn() = default;
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    const std::string& sdkName() const { return sdk_; }
    // The null variant: the profile marks this SDK absent on the device.
    bool absent() const { return absent_; }

protected:
    StandIn(DeviceContext& context, std::string sdk, bool absent)
        : context_(context), sdk_(std::move(sdk)), absent_(absent) {}

    // Journals a call of the system.
    void Record(std::string_view call, nlohmann::json args = nlohmann::json::object()) {
        context_.journal().Call(sdk_, call, std::move(args), absent_);
    }
    // Journals a state query only when its answer differs from the last time it was asked
    // (with the same argument): some are asked every frame, and the journal should show what
    // changed, not the polling. A repeated answer costs no allocation; the journal's arguments
    // are made only for an entry that is written.
    template <class T>
        requires std::same_as<T, bool>
    T Query(std::string_view call, T answer) {
        if (answers_.Changed(call, {}, answer ? 1 : 0)) Record(call, {{"answer", answer}});
        return answer;
    }
    // A query whose answer is a name ("Obtained").
    std::string_view Query(std::string_view call, std::string_view answer) {
        if (answers_.Changed(call, {}, 0, answer)) Record(call, {{"answer", answer}});
        return answer;
    }
    // A query about `argument` (a key), whose answers `code` and `text` tell apart; `args`
    // makes the journal's arguments when the answer changed.
    template <class MakeArgs>
    void Query(std::string_view call, std::string_view argument, int code, std::string_view text, MakeArgs&& args) {
        if (answers_.Changed(call, argument, code, text)) Record(call, args());
    }
    // Journals a callback delivered now (inside a step the stand-in scheduled).
    void Notify(std::string_view callback, nlohmann::json args = nlohmann::json::object()) {
        context_.journal().Callback(sdk_, callback, std::move(args), absent_);
    }
    // Delivers a callback `seconds` from now (0: at the next frame step), journaled then.
    void Deliver(double seconds, std::string_view callback, nlohmann::json args, std::function<void()> fn) {
        context_.Deliver(seconds, sdk_, callback, std::move(args), std::move(fn), absent_);
    }

    DeviceContext& context_;

private:
    std::string sdk_;
    bool absent_;
    QueryAnswers answers_;
};

}  // namespace Platform
