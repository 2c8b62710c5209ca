#include "Engine/Render/SdlContext.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <optional>

#include "Engine/Log/Log.h"

namespace Engine::Render {

namespace {

// The context every holder shares; it lives exactly as long as its holders.
std::weak_ptr<SdlContext>& Running() {
    static std::weak_ptr<SdlContext> running;
    return running;
}

// On X11 and Wayland systems, no display variable means no display: asking SDL would only have
// each backend fail in turn (and the Wayland client complain on standard error).
bool EnvironmentHasNoDisplay() {
#if defined(__linux__) || defined(__FreeBSD__)
    return !SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY");
#else
    return false;
#endif
}

bool StartVideoWithDriver(const char* driver) {
    const char* previous = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, saved ? saved->c_str() : nullptr);
    return started;
}

}  // namespace

std::shared_ptr<SdlContext> SdlContext::Acquire() {
    if (auto context = Running().lock()) return context;
    auto context = std::make_shared<SdlContext>(Key{});
    Running() = context;
    return context;
}

SdlContext::SdlContext(Key) {
    if (EnvironmentHasNoDisplay()) {
        Log::Warning("Render: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); using the dummy video driver");
        video_ = StartVideoWithDriver("dummy");
    } else if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        video_ = true;
    } else {
        Log::Warning(std::string("Render: no display (") + SDL_GetError() + "); using the dummy video driver");
        video_ = StartVideoWithDriver("dummy");
    }
    if (!video_) {
        Log::Warning(std::string("Render: no video driver (") + SDL_GetError() + "); only offscreen drawing is available");
    }
    if (video_) {
        const char* driver = SDL_GetCurrentVideoDriver();
        videoDriver_ = driver ? driver : "";
    }

    fonts_ = TTF_Init() == 0;
    if (!fonts_) Log::Error(std::string("Render: cannot start SDL_ttf: ") + TTF_GetError());

    png_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!png_) Log::Error(std::string("Render: cannot start PNG support in SDL_image: ") + IMG_GetError());
}

SdlContext::~SdlContext() {
    IMG_Quit();
    if (fonts_) TTF_Quit();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Only when nobody else (the audio module, say) still runs a subsystem.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace Engine::Render
