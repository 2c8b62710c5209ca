// The scenario runner's own steps (wait, frames, tap, drag, pointer, background, scene,
// screenshot, expect active/inactive/text/log and the checks of what a player sees and hears:
// sound, clip, volume, sprite, color, slider, fill, animator): registered in the one registry of steps,
// each with the check of its arguments that runs while the file is read, and run against the
// runtime one fixed-rate frame at a time. It also runs any registered step of a scenario,
// writing the trace's step and check lines.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "App/Host/Scenario.h"
#include "App/Host/UiBridge.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/ScenarioCommands.h"
#include "Engine/Log/Log.h"

namespace Host {

class Screenshots;

// The loop the steps run in: frames at a fixed rate.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    // One frame step (a paused step while the application is paused). May throw to end the
    // run (the --seconds limit); the steps let that pass.
    virtual void Frame() = 0;
    virtual int fps() const = 0;
};

// A step or check that failed, with "FILE:LINE: " before what went wrong.
struct StepFailed {
    std::string message;
};

// The limits of the numbers the steps take, so that no count of frames overflows and no
// coordinate leaves what a float holds.
inline constexpr double kMaxStepSeconds = 1000000;       // a little over 11 days
inline constexpr long long kMaxStepFrames = 1000000000;  // a little over 190 days at 60 fps
inline constexpr double kMaxCanvasPixels = 100000;       // about 50 canvases away, either way

class StepInterpreter {
public:
    // Everything passed in must outlive the interpreter and the steps it registers.
    StepInterpreter(Engine::Runtime& runtime, FrameSource& frames, const Engine::CaptureLogSink& log, Screenshots& screenshots);

    // Registers the runner's own verbs, bound to this interpreter.
    void Register(Engine::ScenarioCommands& steps);

    // Runs one step of `file` (writing its trace lines); throws StepFailed when it fails.
    void Run(const ScenarioStep& step, const std::string& file);

private:
    using Args = std::vector<std::string>;

    void Frames(long long n);
    long long FramesFor(double seconds) const;
    void Pointer(PointerPhase phase, Engine::Vec2 screen);
    void Glide(Engine::Vec2 from, Engine::Vec2 to, double seconds);
    Engine::Vec2 CanvasToScreen(Engine::Vec2 canvas) const;
    Engine::Vec2 CenterOf(const std::string& path) const;
    void Background();
    void Foreground();
    void ExpectText(const Args& args) const;
    void ExpectActive(const std::string& path, bool active) const;
    template <class Add>
    void RegisterStateChecks(Add& add);
    // The T on the object at `path` or its first descendant with one; the step fails without.
    template <class T>
    const T& Find(const std::string& path, const char* what) const;
    // The value is within the check's tolerance (its third argument, or a thousandth) of the
    // number it names.
    void ExpectValue(const std::vector<std::string>& args, const char* what, double value) const;

    Engine::Runtime& runtime_;
    FrameSource& frames_;
    const Engine::CaptureLogSink& log_;
    Screenshots& screenshots_;
    bool background_ = false;
    Engine::Vec2 pointer_{};
};

}  // namespace Host
