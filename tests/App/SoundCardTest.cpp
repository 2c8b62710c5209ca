#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "App/Host/SoundCard.h"

namespace Host {
namespace {

class SoundCardDrivers : public ::testing::TestWithParam<const char*> {};

// Without a sound card the window plays on without sound, saying so in one line: none of the
// sound libraries' own lines about each step that failed.
TEST_P(SoundCardDrivers, NoCardIsOneLineAndTheGamePlaysOn) {
    std::optional<std::string> old;
    if (const char* d = std::getenv("SDL_AUDIODRIVER")) old = d;
    if (*GetParam()) ::setenv("SDL_AUDIODRIVER", GetParam(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");
    testing::internal::CaptureStderr();
    auto audio = OpenSoundCard();
    std::string err = testing::internal::GetCapturedStderr();
    bool opened = audio->device().kind() == Engine::AudioDeviceKind::Sdl;
    audio.reset();
    if (old) ::setenv("SDL_AUDIODRIVER", old->c_str(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");
    if (opened) GTEST_SKIP() << "this machine has a sound card";

    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.rfind("[Warning] Audio: no sound card could be opened (", 0), 0u) << err;
    EXPECT_NE(err.find("); playing without sound\n"), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(Window, SoundCardDrivers, ::testing::Values("", "alsa", "mixstage-no-such-driver"));

}  // namespace
}  // namespace Host
