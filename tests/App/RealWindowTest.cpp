// The game in a real window, as a person plays it: on a virtual X display (Xvfb), the program
// starts in window mode, and xdotool's mouse answers the consent form, starts chapter 1 in the
// lobby and drags a sound onto a character; a grab of the display shows that character changed
// from its empty outline to the sound's dancer, and the trace shows each screen as it came.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The program's window: 540 × 960 pixels, the 1080 × 1920 canvas at half size.
constexpr double kScale = 0.5;
constexpr double kCanvasHeight = 1920;

// Points of the layouts, in canvas units (origin bottom left). The consent form's "Consent"
// button (the stand-in's prompt, a 900 × 900 panel in the middle, its two choices along the
// bottom); the lobby's chapter 1 PLAY (the panel centred at (540, 905), 1000 high, the button
// 46 above its foot, 140 high); the stage's first tray item and its front-left character.
struct Point {
    double x, y;
};
constexpr Point kConsentButton{322, 615};
constexpr Point kChapter1Play{540, 521};
constexpr Point kFirstTrayItem{112, 451};
constexpr Point kFrontLeftCharacter{270, 753};
// The character's picture, 280 × 336 canvas units above its feet.
constexpr Point kCharacterBox{280, 336};
constexpr double kFrontRowFeet = 585;
// The middle of the item's tray place (the place is 150 square, the item 146).
constexpr double kPlaceBox = 120;

bool Exists(const char* program) { return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0; }

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

pid_t Spawn(const std::vector<std::string>& args, const fs::path& output) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return error == 0 ? pid : -1;
}

void Stop(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

bool WaitFor(const std::function<bool()>& done, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// A virtual display of its own, on the first free number from 90.
class VirtualDisplay {
public:
    VirtualDisplay(const fs::path& log) {
        for (int n = 90; n < 140 && pid_ <= 0; ++n) {
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
            name_ = ":" + std::to_string(n);
            pid_ = Spawn({"Xvfb", name_, "-screen", "0", "640x1040x24", "-nolisten", "tcp"}, log);
            const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (pid_ > 0 && !WaitFor([&] { return fs::exists(socket); }, 10)) {
                Stop(pid_);
                pid_ = -1;
            }
        }
    }
    ~VirtualDisplay() { Stop(pid_); }
    bool running() const { return pid_ > 0; }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    pid_t pid_ = -1;
};

class Window {
public:
    Window(const VirtualDisplay& display, std::string id) : display_(display.name()), id_(std::move(id)) {}

    // xdotool on the display; what it said when it failed is in `said`.
    bool Do(const std::string& commands) const {
        const fs::path out = fs::temp_directory_path() / ("mixstage-xdotool-" + std::to_string(::getpid()));
        const bool ok = std::system(("DISPLAY=" + display_ + " xdotool " + commands + " >" + out.string() + " 2>&1").c_str()) == 0;
        said = "xdotool " + commands + ": " + ReadFile(out);
        fs::remove(out);
        return ok;
    }
    // The window's pixel for a canvas point.
    std::string At(Point p) const {
        return "mousemove --window " + id_ + " " + std::to_string(std::lround(p.x * kScale)) + " " +
               std::to_string(std::lround((kCanvasHeight - p.y) * kScale));
    }
    bool Click(Point p) const { return Do(At(p) + " sleep 0.1 mousedown 1 sleep 0.1 mouseup 1"); }
    // Down on one point, eight moves over about half a second, up on the other.
    bool Drag(Point from, Point to) const {
        std::string steps = At(from) + " sleep 0.1 mousedown 1 sleep 0.1";
        for (int i = 1; i <= 8; ++i) steps += " " + At({from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8}) + " sleep 0.06";
        return Do(steps + " mouseup 1");
    }
    // The whole display as a PPM file, whose pixels the test reads.
    bool Grab(const fs::path& file) const {
        return std::system(("import -display " + display_ + " -window root -depth 8 " + file.string() + " >/dev/null 2>&1").c_str()) == 0;
    }
    // The window's top-left corner on the display.
    bool Origin(int& x, int& y) const {
        const std::string out = fs::temp_directory_path() / ("mixstage-geometry-" + std::to_string(::getpid()));
        if (std::system(("DISPLAY=" + display_ + " xdotool getwindowgeometry --shell " + id_ + " > " + out).c_str()) != 0) return false;
        std::ifstream in(out);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("X=", 0) == 0) x = std::stoi(line.substr(2));
            if (line.rfind("Y=", 0) == 0) y = std::stoi(line.substr(2));
        }
        fs::remove(out);
        return true;
    }

    mutable std::string said;

private:
    std::string display_;
    std::string id_;
};

// The pixels of a binary PPM (P6) file, 8 bits a channel.
struct Picture {
    int width = 0, height = 0;
    std::string rgb;
    static Picture Read(const fs::path& file) {
        Picture p;
        std::ifstream in(file, std::ios::binary);
        std::string magic;
        int max = 0;
        in >> magic >> p.width >> p.height >> max;
        in.get();
        if (magic != "P6" || max != 255) return {};
        p.rgb.resize(static_cast<size_t>(p.width) * p.height * 3);
        in.read(p.rgb.data(), static_cast<std::streamsize>(p.rgb.size()));
        return p;
    }
    // The mean difference between the channels of each pixel (0 for greys) over a box.
    double Colourfulness(int x0, int y0, int w, int h) const {
        double sum = 0;
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(height, y0 + h); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x0 + w); ++x) {
                const auto* px = reinterpret_cast<const unsigned char*>(&rgb[(static_cast<size_t>(y) * width + x) * 3]);
                sum += std::max({px[0], px[1], px[2]}) - std::min({px[0], px[1], px[2]});
                ++n;
            }
        return n ? sum / n : 0;
    }
};

TEST(RealWindow, TheMouseAnswersConsentStartsChapterOneAndDropsASoundOnACharacter) {
    for (const char* tool : {"Xvfb", "xdotool", "import"})
        if (!Exists(tool)) GTEST_SKIP() << tool << " is not installed (.ci/run installs xvfb, xdotool and imagemagick)";
    const fs::path dir = fs::temp_directory_path() / ("mixstage-realwindow-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    VirtualDisplay display(dir / "xvfb.log");
    if (!display.running()) GTEST_SKIP() << "no virtual display could start: " << ReadFile(dir / "xvfb.log");

    // A device on which the consent form waits for the player and no app-open ad comes.
    std::ofstream(dir / "device.json") << R"({"name": "window-test", "consent": {"required": true, "form": "ask"},
        "adNetwork": {"appOpen": {"fill": 0, "latency": 0}}})";
    const fs::path trace = dir / "trace.jsonl";
    const pid_t game = Spawn({"env", "DISPLAY=" + display.name(), "SDL_AUDIODRIVER=dummy", "MIXSTAGE_PICTURE_CACHE=" + (dir / "pictures").string(),
                              "LSAN_OPTIONS=suppressions=" MIXSTAGE_SOURCE_DIR "/tests/Support/lsan.supp:print_suppressions=0", MIXSTAGE_EXE,
                              "--data-dir", (dir / "data").string(), "--device-profile", (dir / "device.json").string(), "--trace",
                              trace.string()},
                             dir / "game.log");
    ASSERT_GT(game, 0);
    struct Ender {
        pid_t pid;
        ~Ender() { Stop(pid); }
    } ender{game};
    auto traced = [&](const std::string& text) { return ReadFile(trace).find(text) != std::string::npos; };


    // Consent: the stand-in's form, answered with the mouse. The window is looked for once the
    // form is up: SDL may open and close a window of its own while it starts its renderer.
    ASSERT_TRUE(WaitFor([&] { return traced("\"callback\":\"FormShown\""); }, 10)) << ReadFile(dir / "game.log");
    std::string id;
    ASSERT_TRUE(WaitFor(
        [&] {
            const fs::path out = dir / "window.txt";
            std::system(("DISPLAY=" + display.name() + " xdotool search --onlyvisible --name '^MixStage$' > " + out.string() + " 2>/dev/null").c_str());
            std::istringstream(ReadFile(out)) >> id;
            return !id.empty();
        },
        10))
        << ReadFile(dir / "game.log");
    const Window window(display, id);
    // On a slow machine a frame can take a while: a click that came before the button could
    // take it is made again, as a player would.
    auto clickUntil = [&](Point p, const std::string& line) {
        for (int attempt = 0; attempt < 6; ++attempt) {
            if (!window.Click(p)) return false;
            if (WaitFor([&] { return traced(line); }, 1.5)) return true;
        }
        return false;
    };
    ASSERT_TRUE(clickUntil(kConsentButton, "\"callback\":\"FormDismissed\"")) << "the click did not reach the form: " << window.said;

    // The lobby, once the loading screen and the start-up fade have gone.
    ASSERT_TRUE(WaitFor([&] { return traced(R"("action":"show","screen":"LobbyUI")"); }, 15)) << ReadFile(dir / "game.log");
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_TRUE(clickUntil(kChapter1Play, R"("action":"show","screen":"InGameUI")")) << "PLAY was not pressed: " << window.said;
    // The cover of the switch fades out and lets the touches through again.
    std::this_thread::sleep_for(std::chrono::milliseconds(900));

    int ox = 0, oy = 0;
    ASSERT_TRUE(window.Origin(ox, oy));
    const int boxX = ox + static_cast<int>((kFrontLeftCharacter.x - kCharacterBox.x / 2) * kScale);
    const int boxY = oy + static_cast<int>((kCanvasHeight - kFrontRowFeet - kCharacterBox.y) * kScale);
    const int boxW = static_cast<int>(kCharacterBox.x * kScale), boxH = static_cast<int>(kCharacterBox.y * kScale);
    // The tray place the item leaves.
    const int placeX = ox + static_cast<int>((kFirstTrayItem.x - kPlaceBox / 2) * kScale);
    const int placeY = oy + static_cast<int>((kCanvasHeight - kFirstTrayItem.y - kPlaceBox / 2) * kScale);
    const int placeSize = static_cast<int>(kPlaceBox * kScale);
    ASSERT_TRUE(window.Grab(dir / "before.ppm"));
    const Picture shotBefore = Picture::Read(dir / "before.ppm");
    ASSERT_GT(shotBefore.width, 0) << "the grab could not be read";
    const double before = shotBefore.Colourfulness(boxX, boxY, boxW, boxH);
    const double placeBefore = shotBefore.Colourfulness(placeX, placeY, placeSize, placeSize);

    double after = before, placeAfter = placeBefore;
    for (int attempt = 0; attempt < 3 && after <= before + 15; ++attempt) {
        ASSERT_TRUE(window.Drag(kFirstTrayItem, kFrontLeftCharacter)) << window.said;
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        ASSERT_TRUE(window.Grab(dir / "after.ppm"));
        const Picture shotAfter = Picture::Read(dir / "after.ppm");
        after = shotAfter.Colourfulness(boxX, boxY, boxW, boxH);
        placeAfter = shotAfter.Colourfulness(placeX, placeY, placeSize, placeSize);
    }
    // The empty character is a pale outline over the street; the kick-and-clap drummer is red.
    EXPECT_GT(after, before + 15) << "the character at the drop point did not change: " << before << " -> " << after
                                   << " (grabs in " << dir << ")";
    // Its bright red drum icon has left the tray place, which is dark now.
    EXPECT_LT(placeAfter, placeBefore - 40) << "the tray place still shows its item: " << placeBefore << " -> " << placeAfter;
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
