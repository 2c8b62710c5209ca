/*
 * Turns the words of a scenario step into calls on the running game. Register gives each verb a
 * check, which sees only the words, and a run, which acts on the runtime; Run later carries out
 * one step through that stored function. Helpers report trouble by throwing Failure, which the
 * registered wrapper turns into text and Run turns into StepFailed with the file and line in
 * front. Game time moves only through frames_.Frame(), so a step that does not call it leaves its
 * effect for a later one. The run functions dereference parsed numbers untested, so they depend on
 * the checks having passed.
 */
#include "App/Host/StepInterpreter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "App/Host/Screenshots.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Core/AudioSource.h"
#include "Engine/Core/Trace.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Slider.h"

namespace Host {
namespace {

using Args = std::vector<std::string>;
using Result = std::optional<std::string>;
using Check = std::function<Result(const Args&)>;

// The canvas size that step coordinates are written for; CanvasToScreen scales from it, so x = 540
// is the middle of the screen at any width.
constexpr float kCanvasWidth = 1080;
constexpr float kCanvasHeight = 1920;

// What a built-in step found wrong while it ran; the registry's run hands it back as text.
struct Failure {
    // Carries no file or line, because the helpers that throw it do not know them; Run puts those
    // in front.
    std::string message;
};

std::string Plural(size_t n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

// Both bounds are inclusive. The wording follows them: 0 and 0 give "no arguments", 1 and 1 give
// "1 argument", and drag's 2 and 3 with one word given end as "'drag' takes 2 to 3 arguments, not
// 1".
Result CountError(const std::string& verb, size_t minArgs, size_t maxArgs, size_t given) {
    if (given >= minArgs && given <= maxArgs) return std::nullopt;
    std::string wanted = maxArgs == 0          ? std::string("no arguments")
                         : minArgs == maxArgs  ? Plural(minArgs, "argument")
                                               : std::to_string(minArgs) + " to " + Plural(maxArgs, "argument");
    return "'" + verb + "' takes " + wanted + ", not " + std::to_string(given);
}

// The argument at `index` (when given) is a number of seconds the frame count can hold.
Check Seconds(size_t index, std::string what) {
    return [index, what](const Args& a) -> Result {
        // An optional argument that was left out passes; a missing required one has already been
        // refused by the count.
        if (index >= a.size()) return std::nullopt;
        auto n = ParseNumber(a[index]);
        if (!n || *n < 0 || *n > kMaxStepSeconds)
            return what + " must be a number of seconds from 0 to 1000000, not '" + a[index] + "'";
        return std::nullopt;
    };
}

// The arguments at `first` and `first + 1` are canvas pixels.
Check CanvasPair(size_t first, std::string what) {
    return [first, what](const Args& a) -> Result {
        // The second bound keeps the loop inside the words given, whatever `first` is.
        for (size_t i = first; i < first + 2 && i < a.size(); ++i) {
            auto n = ParseNumber(a[i]);
            if (!n || std::abs(*n) > kMaxCanvasPixels)
                return what + " must be numbers of canvas pixels from -100000 to 100000, not '" + a[i] + "'";
        }
        return std::nullopt;
    };
}

// Runs the checks in order and returns the first complaint, so the list order decides which
// message is shown. Each entry must hold a function, since calling an empty std::function throws.
Check All(std::vector<Check> checks) {
    return [checks = std::move(checks)](const Args& a) -> Result {
        for (const auto& c : checks)
            if (auto e = c(a)) return e;
        return std::nullopt;
    };
}

// Reads a[0] without a size test, which holds because the count of exactly one is checked first.
// With no slash, no ".." and no leading dot a name cannot point to another folder: "menu-1.a"
// passes, "a/b", "a..b" and ".a" do not.
Result ScreenshotName(const Args& a) {
    const std::string& name = a[0];
    bool ok = !name.empty() &&
              name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-.") == std::string::npos &&
              name.find("..") == std::string::npos && name.front() != '.';
    if (!ok) return "screenshot names use letters, digits, '_', '-' and '.', not '" + name + "'";
    return std::nullopt;
}

// Only for words that a check has already accepted as numbers, because the parse result is
// dereferenced untested.
float Float(const std::string& word) { return static_cast<float>(*ParseNumber(word)); }

// The arguments from `first` on (up to `count` of them) are numbers.
Check Numbers(size_t first, size_t count, std::string what) {
    return [first, count, what](const Args& a) -> Result {
        // Stops at the last word given, so one check covers a value and its optional tolerance:
        // Numbers(1, 2) on a path and one value tests just that value.
        for (size_t i = first; i < first + count && i < a.size(); ++i)
            if (!ParseNumber(a[i])) return what + " must be a number, not '" + a[i] + "'";
        return std::nullopt;
    };
}

// The argument at `index` is one of two words.
Check OneOf(size_t index, const char* first, const char* second) {
    return [index, first, second](const Args& a) -> Result {
        if (index >= a.size() || a[index] == first || a[index] == second) return std::nullopt;
        return std::string("'") + a[index] + "' must be " + first + " or " + second;
    };
}

// How close a value a check reads must be to the one it names, unless it names its own.
constexpr double kValueTolerance = 0.001;

// std::to_string writes six decimals, and the trailing zeros go, then a bare point: 0.5 becomes
// "0.500000" and then "0.5", while 100 becomes "100." and then "100". The zeros of 100 stay
// because the trimming stops at the point.
std::string Number(double v) {
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

StepInterpreter::StepInterpreter(Engine::Runtime& runtime, FrameSource& frames, const Engine::CaptureLogSink& log,
                                 Screenshots& screenshots)
    : runtime_(runtime), frames_(frames), log_(log), screenshots_(screenshots) {}

void StepInterpreter::Register(Engine::ScenarioCommands& steps) {
    // Wraps the two functions of a verb in the form the registry takes. Both wrappers own copies
    // of what they need, as they outlive this call; the run functions also hold `this`.
    auto add = [&steps](std::string verb, std::string usage, size_t minArgs, size_t maxArgs, Check check,
                        std::function<void(const Args&)> run) {
        Engine::ScenarioCommand command;
        command.usage = std::move(usage);
        command.check = [verb, minArgs, maxArgs, check = std::move(check)](const Args& a) -> Result {
            // The count comes first, so that a verb's own check can index its required arguments
            // freely.
            if (auto e = CountError(verb, minArgs, maxArgs, a.size())) return e;
            // A verb registered with nullptr has no rule beyond the number of its arguments.
            return check ? check(a) : std::nullopt;
        };
        command.run = [run = std::move(run)](const Args& a) -> Result {
            // Failure alone is caught. Whatever Frame throws to end the run has to travel on
            // through here and not become a failed step.
            try {
                run(a);
            } catch (const Failure& f) {
                return f.message;
            }
            return std::nullopt;
        };
        steps.Register(std::move(verb), std::move(command));
    };

    add("wait", "wait SECONDS", 1, 1, Seconds(0, "wait"), [this](const Args& a) { Frames(FramesFor(*ParseNumber(a[0]))); });
    add("frames", "frames N", 1, 1,
        [](const Args& a) -> Result {
            auto n = ParseInteger(a[0]);
            if (!n || *n < 0 || *n > kMaxStepFrames) return "frames must be a whole number from 0 to 1000000000, not '" + a[0] + "'";
            return std::nullopt;
        },
        [this](const Args& a) { Frames(*ParseInteger(a[0])); });
    // The centre is taken once, before the press, so the release lands on the same spot even if
    // the press moves or hides the object. A tap takes two frames, one for each sample.
    add("tap", "tap PATH", 1, 1, nullptr, [this](const Args& a) {
        Engine::Vec2 c = CenterOf(a[0]);
        Pointer(PointerPhase::Down, c);
        Pointer(PointerPhase::Up, c);
    });
    // Leaves the pointer down, so later steps run with it held until one sends an Up.
    add("press", "press PATH", 1, 1, nullptr, [this](const Args& a) { Pointer(PointerPhase::Down, CenterOf(a[0])); });
    // Lets go wherever the pointer was last sent, by whichever step sent it.
    add("release", "release", 0, 0, nullptr, [this](const Args&) { Pointer(PointerPhase::Up, pointer_); });
    add("drag", "drag PATH PATH [SECONDS]", 2, 3, Seconds(2, "drag time"), [this](const Args& a) {
        // Both ends are found before the pointer goes down, so a bad target fails without leaving
        // a press behind. The target is where it stood at the start, even if it moves during the
        // drag.
        Engine::Vec2 from = CenterOf(a[0]), to = CenterOf(a[1]);
        Pointer(PointerPhase::Down, from);
        Glide(from, to, a.size() > 2 ? *ParseNumber(a[2]) : 0.5);
        Pointer(PointerPhase::Up, to);
    });
    add("swipe", "swipe PATH DX DY [SECONDS]", 3, 4, All({CanvasPair(1, "swipe distances"), Seconds(3, "swipe time")}),
        [this](const Args& a) {
            Engine::Vec2 from = CenterOf(a[0]);
            // The conversion only scales and adds no offset, so it serves for distances as well as
            // points: on a screen 540 wide a DX of 108 moves 54 pixels.
            Engine::Vec2 to = from + CanvasToScreen({Float(a[1]), Float(a[2])});
            Pointer(PointerPhase::Down, from);
            Glide(from, to, a.size() > 3 ? *ParseNumber(a[3]) : 0.2);
            Pointer(PointerPhase::Up, to);
        });
    add("pointer", "pointer down|move|up X Y", 3, 3,
        All({[](const Args& a) -> Result {
                 if (a[0] != "down" && a[0] != "move" && a[0] != "up") return "pointer takes down, move or up, not '" + a[0] + "'";
                 return std::nullopt;
             },
             CanvasPair(1, "pointer coordinates")}),
        [this](const Args& a) {
            // The check let through just three words, so what is neither down nor move is up.
            PointerPhase phase = a[0] == "down" ? PointerPhase::Down : a[0] == "move" ? PointerPhase::Move : PointerPhase::Up;
            Pointer(phase, CanvasToScreen({Float(a[1]), Float(a[2])}));
        });
    add("background", "background", 0, 0, nullptr, [this](const Args&) { Background(); });
    add("foreground", "foreground", 0, 0, nullptr, [this](const Args&) { Foreground(); });
    add("internet", "internet on|off", 1, 1,
        [](const Args& a) -> Result {
            if (a[0] != "on" && a[0] != "off") return "internet takes on or off, not '" + a[0] + "'";
            return std::nullopt;
        },
        [this](const Args& a) {
            // Runs no frame, so the game can first notice the change in a later step that does.
            runtime_.app().internetReachability = a[0] == "on" ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                               : Engine::NetworkReachability::NotReachable;
        });
    add("screenshot", "screenshot NAME", 1, 1, ScreenshotName, [this](const Args& a) {
        if (auto error = screenshots_.Take(a[0], runtime_)) throw Failure{*error};
    });
    add("scene", "scene NAME", 1, 1, nullptr, [this](const Args& a) {
        if (!runtime_.LoadScene(a[0])) throw Failure{"no scene is registered as '" + a[0] + "'"};
        frames_.Frame();  // the scene comes in with this frame
    });
    // This and the other "expect" steps read the state as it stands and run no frame, so a change
    // that needs time needs a wait or frames step before it.
    add("expect active", "expect active PATH", 1, 1, nullptr, [this](const Args& a) { ExpectActive(a[0], true); });
    add("expect inactive", "expect inactive PATH", 1, 1, nullptr, [this](const Args& a) { ExpectActive(a[0], false); });
    add("expect text", "expect text PATH \"TEXT\"", 2, 2, nullptr, [this](const Args& a) { ExpectText(a); });
    add("expect log", "expect log \"TEXT\"", 1, 1, nullptr, [this](const Args& a) {
        if (!log_.Contains(a[0])) throw Failure{"no log line contains \"" + a[0] + "\""};
    });
    // `add` is a lambda, whose type has no name, so the method is a template over it.
    RegisterStateChecks(add);
}

// What a player sees and hears of an object: its sound, its picture, its slider, its animator.
// Each reads the component on the object, or on its first descendant that has one.
template <class Add>
void StepInterpreter::RegisterStateChecks(Add& add) {
    add("expect sound", "expect sound PATH playing|stopped", 2, 2, OneOf(1, "playing", "stopped"), [this](const Args& a) {
        const auto& source = Find<Engine::AudioSource>(a[0], "sound");
        const bool playing = source.isPlaying();
        // OneOf has limited the second word to the two choices, so comparing with "playing" alone
        // settles both. The message gives the state found.
        if (playing != (a[1] == "playing")) throw Failure{"'" + a[0] + "' is " + (playing ? "playing" : "stopped")};
    });
    add("expect clip", "expect clip PATH NAME|none", 2, 2, nullptr, [this](const Args& a) {
        const auto clip = Find<Engine::AudioSource>(a[0], "sound").clip();
        // A source without a clip is compared as the word "none", so a scenario can ask for that
        // too.
        const std::string name = clip ? clip->name() : "none";
        if (name != a[1]) throw Failure{"'" + a[0] + "' has the clip " + name + ", not " + a[1]};
    });
    add("expect volume", "expect volume PATH VALUE [WITHIN]", 2, 3, Numbers(1, 2, "the volume"), [this](const Args& a) {
        ExpectValue(a, "the volume", Find<Engine::AudioSource>(a[0], "sound").volume());
    });
    add("expect sprite", "expect sprite PATH NAME|none", 2, 2, nullptr, [this](const Args& a) {
        const auto& sprite = Find<Engine::Image>(a[0], "image").sprite;
        const std::string name = sprite ? sprite->name : "none";
        if (name != a[1]) throw Failure{"'" + a[0] + "' shows the sprite " + name + ", not " + a[1]};
    });
    add("expect color", "expect color PATH R G B A", 5, 5, Numbers(1, 4, "the colour"), [this](const Args& a) {
        const Engine::Color c = Find<Engine::Graphic>(a[0], "graphic").color;
        const float wanted[] = {Float(a[1]), Float(a[2]), Float(a[3]), Float(a[4])};
        const float got[] = {c.r, c.g, c.b, c.a};
        // Each channel has to be within kValueTolerance by itself. A channel of 128/255 is about
        // 0.50196, so 0.502 passes and 0.5 fails; the message then shows all four.
        for (int i = 0; i < 4; ++i)
            if (std::abs(got[i] - wanted[i]) > kValueTolerance)
                throw Failure{"'" + a[0] + "' has the colour " + Number(c.r) + " " + Number(c.g) + " " + Number(c.b) + " " + Number(c.a) +
                              ", not " + a[1] + " " + a[2] + " " + a[3] + " " + a[4]};
    });
    add("expect slider", "expect slider PATH VALUE [WITHIN]", 2, 3, Numbers(1, 2, "the slider's value"), [this](const Args& a) {
        ExpectValue(a, "the slider's value", Find<Engine::Slider>(a[0], "slider").value());
    });
    add("expect fill", "expect fill PATH VALUE [WITHIN]", 2, 3, Numbers(1, 2, "the fill amount"), [this](const Args& a) {
        ExpectValue(a, "the fill amount", Find<Engine::Image>(a[0], "image").fillAmount);
    });
    add("expect animator", "expect animator PATH STATE [running|stopped]", 2, 3, OneOf(2, "running", "stopped"), [this](const Args& a) {
        const auto& animator = Find<Engine::Animator>(a[0], "animator");
        const auto state = animator.GetCurrentStateInfo(0);
        const std::string name = state.name.empty() ? "none" : state.name;
        if (name != a[1]) throw Failure{"'" + a[0] + "' is in the state " + name + ", not " + a[1]};
        // The state is compared first, so a wrong state is what gets reported when both differ.
        // Without the third word it does not matter whether the animator is enabled.
        if (a.size() > 2 && animator.enabled() != (a[2] == "running"))
            throw Failure{"'" + a[0] + "' is " + (animator.enabled() ? "running" : "stopped")};
    });
}

// Throws instead of returning nothing, so callers use the result directly. The reference points
// into the component itself, so read it at once and do not keep it across a frame. `what` serves
// only the message.
template <class T>
const T& StepInterpreter::Find(const std::string& path, const char* what) const {
    auto* o = runtime_.FindByPathSuffix(path);
    if (!o) throw Failure{"no object matches '" + path + "'"};
    const T* found = o->GetComponent<T>();
    if (!found) found = o->GetComponentInChildren<T>(true);
    if (!found) throw Failure{"'" + path + "' has no " + what};
    return *found;
}

void StepInterpreter::ExpectValue(const std::vector<std::string>& args, const char* what, double value) const {
    const double wanted = *ParseNumber(args[1]);
    // The sign of a given tolerance is dropped, so -0.1 means the same as 0.1.
    const double within = args.size() > 2 ? std::abs(*ParseNumber(args[2])) : kValueTolerance;
    // Written as "not within" so that a value that is not a number fails: every comparison with
    // NaN is false. With the default tolerance 0.7504 passes for 0.75 and 0.752 fails.
    if (!(std::abs(value - wanted) <= within))
        throw Failure{"'" + args[0] + "': " + what + " is " + Number(value) + ", not " + args[1] + (args.size() > 2 ? " within " + args[2] : "")};
}

void StepInterpreter::Run(const ScenarioStep& step, const std::string& file) {
    // Written before the step runs, so the trace lines the step causes follow it, and a step that
    // ends the run is still on record.
    Engine::Trace::Write("step", {{"line", step.line}, {"step", step.text}});
    const std::string where = file + ":" + std::to_string(step.line) + ": ";
    const Engine::ScenarioCall& call = step.call;
    // Both the command and its run function may be absent; calling an empty one would throw
    // something other than StepFailed.
    if (!call.command || !call.command->run) throw StepFailed{where + "'" + call.verb + "' cannot run here"};
    // The command checked its arguments when the file was read; it is run as read.
    Result error = call.command->run(call.args);
    // Every "expect ..." step is a check, whoever registered it.
    if (call.verb.rfind("expect ", 0) == 0) {
        // Written before the throw, so a failed check is in the trace as well, with ok false and
        // its message.
        Engine::Trace::Write("check", {{"line", step.line}, {"step", step.text}, {"ok", !error}, {"message", error.value_or("")}});
        if (error) throw StepFailed{where + "check failed: " + *error};
    } else if (error) {
        throw StepFailed{where + *error};
    }
}

void StepInterpreter::Frames(long long n) {
    for (long long i = 0; i < n; ++i) frames_.Frame();
}

// Rounds to the nearest whole frame: at 60 fps 1.5 s is 90 frames, 0.02 s is 1 and 0.005 s is 0.
long long StepInterpreter::FramesFor(double seconds) const { return std::llround(seconds * frames_.fps()); }

// The sample is queued before the frame so that this frame can deliver it, and each sample gets a
// frame of its own. The position is kept for a later release.
void StepInterpreter::Pointer(PointerPhase phase, Engine::Vec2 screen) {
    QueuePointer(phase, screen);
    pointer_ = screen;
    frames_.Frame();
}

void StepInterpreter::Glide(Engine::Vec2 from, Engine::Vec2 to, double seconds) {
    // At least one move, so that a glide of 0 seconds still reaches its end and the division below
    // never meets zero.
    long long n = std::max(1LL, FramesFor(seconds));
    // Starts at 1 because the caller's press was already at `from`, and ends at exactly t = 1:
    // four frames give 0.25, 0.5, 0.75 and 1.
    for (long long i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n);
        Pointer(PointerPhase::Move, from + (to - from) * t);
    }
}

// Each axis scales by itself and y is not flipped, as both sides have it pointing up. On a 540 by
// 960 screen, canvas (540, 960) becomes (270, 480).
Engine::Vec2 StepInterpreter::CanvasToScreen(Engine::Vec2 canvas) const {
    const auto& app = runtime_.app();
    return {canvas.x * static_cast<float>(app.screenWidth) / kCanvasWidth, canvas.y * static_cast<float>(app.screenHeight) / kCanvasHeight};
}

// The answer holds for this moment only; it does not follow an object that moves afterwards.
Engine::Vec2 StepInterpreter::CenterOf(const std::string& path) const {
    auto* o = runtime_.FindByPathSuffix(path);
    if (!o) throw Failure{"no object matches '" + path + "'"};
    if (!o->activeInHierarchy()) throw Failure{"'" + path + "' is not active"};
    auto c = ScreenCenter(*o);
    if (!c) throw Failure{"'" + path + "' is not on the screen"};
    return *c;
}

void StepInterpreter::Background() {
    // A repeated background step sends no second pause and runs no extra frame.
    if (background_) return;
    background_ = true;
    runtime_.NotifyApplicationPause(true);
    frames_.Frame();  // delivers the pause: the game's last work before it leaves the screen
}

void StepInterpreter::Foreground() {
    // Without a background step before it there is nothing to resume, so the game is told nothing.
    if (!background_) return;
    background_ = false;
    // The next frame is the first one back, unless a stand-in still holds the game.
    runtime_.NotifyApplicationPause(false);
}

// A path that matches nothing fails either way: "expect inactive" wants an object that exists and
// is off, not one that is gone.
void StepInterpreter::ExpectActive(const std::string& path, bool active) const {
    auto* o = runtime_.FindByPathSuffix(path);
    if (!o) throw Failure{"no object matches '" + path + "'"};
    // Reached only when the state is not the wanted one, so the message can name the opposite of
    // `active`.
    if (o->activeInHierarchy() != active) throw Failure{"'" + path + "' is " + (active ? "inactive" : "active")};
}

// The whole text has to match exactly, case and spaces included. An object without a text fails
// whatever was expected.
void StepInterpreter::ExpectText(const Args& args) const {
    const std::string& path = args[0];
    auto* o = runtime_.FindByPathSuffix(path);
    if (!o) throw Failure{"no object matches '" + path + "'"};
    auto text = TextOf(*o);
    if (!text || *text != args[1])
        throw Failure{"'" + path + "' shows " + (text ? "\"" + *text + "\"" : std::string("no text")) + ", not \"" + args[1] + "\""};
}

}  // namespace Host
