// The desktop game: a window on a real display, the mouse as the finger, the window's focus as
// the phone's foreground (without focus the game is held, as an app in the background), and
// frames at the game's target rate on the real clocks.
#pragma once

#include <optional>
#include <string>

#include "Engine/Core/Runtime.h"

struct SDL_Window;

namespace Host {

class WindowLoop {
public:
    WindowLoop(int width, int height);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // Starts SDL's video and opens the window, before anything else of the run starts. When
    // there is no display to show it on (no server behind DISPLAY, or only SDL's offscreen or
    // dummy driver, which show nothing), returns the message for the person instead.
    std::optional<std::string> Open();

    // Runs the game in the open window until it is closed, or for `seconds` of real time.
    // Returns the exit code.
    int Run(Engine::Runtime& runtime, std::optional<double> seconds);

private:
    int width_;
    int height_;
    bool video_ = false;
    SDL_Window* window_ = nullptr;
};

}  // namespace Host
