// The screenshots of a headless run: the UI drawn offscreen and saved as NAME.png in the
// --screenshots folder. Without a folder no screenshot is taken.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Runtime.h"

namespace Engine::Render {
class Renderer;
}

namespace Host {

class Screenshots {
public:
    Screenshots(std::string folder, int width, int height);
    ~Screenshots();
    Screenshots(const Screenshots&) = delete;
    Screenshots& operator=(const Screenshots&) = delete;

    // Makes the folder and the offscreen renderer; why they cannot be used, when they cannot.
    std::optional<std::string> Prepare();
    // Draws the UI and saves it as NAME.png (nothing without a folder); why not, when it cannot.
    std::optional<std::string> Take(const std::string& name, Engine::Runtime& runtime);

    bool enabled() const { return !folder_.empty(); }
    const std::string& folder() const { return folder_; }
    int taken() const { return taken_; }

private:
    std::string folder_;
    int width_;
    int height_;
    std::unique_ptr<Engine::Render::Renderer> renderer_;
    int taken_ = 0;
};

}  // namespace Host
