// Keeps SDL's video, SDL_ttf and SDL_image started for as long as anyone holds the context.
// Everything that draws, loads images or opens fonts holds one; the first holder starts the
// libraries and the last one to let go shuts them down. Without a display the video subsystem
// falls back to SDL's "dummy" driver, and without any video at all offscreen drawing, image
// loading and text still work. Main thread only.
#pragma once

#include <memory>
#include <string>

namespace Engine::Render {

class SdlContext {
    struct Key {};

public:
    // The running context, started on first use.
    static std::shared_ptr<SdlContext> Acquire();

    explicit SdlContext(Key);
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;

    // Whether windows can be made (on a display or on the dummy driver).
    bool hasVideo() const { return video_; }
    // The video driver in use ("x11", "wayland", "dummy", ...), or empty without video.
    const std::string& videoDriver() const { return videoDriver_; }
    bool hasFonts() const { return fonts_; }
    bool hasPng() const { return png_; }

private:
    bool video_ = false;
    bool fonts_ = false;
    bool png_ = false;
    std::string videoDriver_;
};

}  // namespace Engine::Render
