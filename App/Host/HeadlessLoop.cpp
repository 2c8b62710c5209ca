#include "App/Host/HeadlessLoop.h"

#include <iostream>

#include "App/Host/ExitCode.h"
#include "App/Host/Screenshots.h"

namespace Host {

namespace {
// How long a run without a scenario lasts unless --seconds says otherwise.
constexpr double kRunWithoutScenarioSeconds = 10;
// With a scenario the run lasts as long as its steps, unless --seconds ends it first.
constexpr double kNoLimit = 1e300;
}  // namespace

HeadlessLoop::HeadlessLoop(Engine::Runtime& runtime, int fps, std::optional<double> seconds)
    : runtime_(runtime), fps_(fps), frameSeconds_(1.0 / fps), seconds_(seconds), limit_(seconds ? *seconds : kNoLimit) {}

void HeadlessLoop::Frame() {
    // Counted in frames, so that hours of frames add no rounding; a hair under the limit is not
    // one more frame.
    if (static_cast<double>(frames_) * frameSeconds_ >= limit_ - 1e-9) throw TimeUp{};
    ++frames_;
    runtime_.Step(frameSeconds_);
}

int HeadlessLoop::Run(const Scenario& scenario, StepInterpreter& steps, Screenshots& screenshots) {
    const bool withSteps = !scenario.steps.empty();
    if (!withSteps && !seconds_) limit_ = kRunWithoutScenarioSeconds;
    int code = ExitCode::kOk;
    size_t next = 0;
    try {
        // The start scene comes in with the first frame. A scenario's steps run before it: its
        // settings reach the device before start-up asks anything of it, and a `scene` step
        // before any frame takes the start scene's place, so that nothing of it runs.
        if (!withSteps)
            for (;;) Frame();
        for (; next < scenario.steps.size(); ++next) steps.Run(scenario.steps[next], scenario.file);
    } catch (const TimeUp&) {
        if (withSteps && next < scenario.steps.size()) {
            const ScenarioStep& step = scenario.steps[next];
            size_t after = scenario.steps.size() - next - 1;
            std::cerr << "mixstage: " << scenario.file << ":" << step.line << ": --seconds " << *seconds_
                      << " ended the run during '" << step.text << "'; the scenario was cut short ("
                      << after << " more step" << (after == 1 ? "" : "s") << " did not run)\n";
            code = ExitCode::kCutShort;
        }
    } catch (const StepFailed& failed) {
        std::cerr << failed.message << '\n';
        code = ExitCode::kFailed;
    }
    if (auto error = screenshots.Take("final", runtime_)) {
        std::cerr << "mixstage: " << *error << '\n';
        if (code == ExitCode::kOk) code = ExitCode::kFailed;
    }
    return code;
}

}  // namespace Host
