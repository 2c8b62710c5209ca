#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

bool SdlHasVideoDriver(const std::string& name) {
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
        if (name == SDL_GetVideoDriver(i)) return true;
    return false;
}

struct WindowCase {
    const char* name;
    const char* driver;       // the SDL video driver the case needs
    const char* environment;  // for env(1), on top of a display-less environment
    const char* says;         // part of the one line said
};

class WindowWithoutDisplay : public ::testing::TestWithParam<WindowCase> {};

// The program as a person starts it, in a shell where the display cannot be reached: it says
// so in one line and ends at once, having started nothing.
TEST_P(WindowWithoutDisplay, EndsAtOnceSayingToTryHeadless) {
    if (!SdlHasVideoDriver(GetParam().driver)) GTEST_SKIP() << "SDL has no " << GetParam().driver << " video driver";
    fs::path dir = fs::temp_directory_path() / ("mixstage-window-" + std::to_string(::getpid()) + "-" + GetParam().name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path err = dir / "stderr.txt";
    // timeout(1) turns a program that runs on for nobody into code 124. A sanitized build of the
    // program gets the suppressions of the libraries' own leaks; other builds ignore them.
    std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER ") +
                          "LSAN_OPTIONS=suppressions=" MIXSTAGE_SOURCE_DIR "/tests/Support/lsan.supp:print_suppressions=0 " + GetParam().environment +
                          " timeout 20 " + MIXSTAGE_EXE + " --data-dir " + (dir / "data").string() +
                          " 2>" + err.string() + " >/dev/null";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), 4) << command;
    std::ifstream in(err);
    std::stringstream said;
    said << in.rdbuf();
    std::string text = said.str();
    EXPECT_EQ(text.rfind("mixstage: no window can be opened: ", 0), 0u) << text;
    EXPECT_NE(text.find(GetParam().says), std::string::npos) << text;
    EXPECT_NE(text.find("; try --headless"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << "one line, no library noise: " << text;
    EXPECT_FALSE(fs::exists(dir / "data" / "prefs.sqlite")) << "nothing started";
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Program, WindowWithoutDisplay,
    ::testing::Values(WindowCase{"NoServer", "x11", "DISPLAY=:7919", "no display server answers on DISPLAY=:7919"},
                      WindowCase{"NoDisplayAtAll", "offscreen", "", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
                      WindowCase{"Offscreen", "offscreen", "SDL_VIDEODRIVER=offscreen", "'offscreen' video driver"},
                      WindowCase{"Dummy", "dummy", "SDL_VIDEODRIVER=dummy", "'dummy' video driver"}),
    [](const ::testing::TestParamInfo<WindowCase>& c) { return std::string(c.param.name); });

}  // namespace
