/*
 * Draws the UI into an offscreen renderer and writes it out as a PNG. Prepare checks the folder
 * and makes the renderer once; Take calls it if that has not happened yet, so either may come
 * first.
 */
#include "App/Host/Screenshots.h"

#include <filesystem>

#include "App/Host/Folders.h"
#include "App/Host/UiBridge.h"
#include "Engine/Core/Trace.h"
#include "Engine/Render/Renderer.h"

namespace Host {
namespace fs = std::filesystem;

Screenshots::Screenshots(std::string folder, int width, int height) : folder_(std::move(folder)), width_(width), height_(height) {}

// Defined here because the header only declares Renderer, and unique_ptr needs the whole type to
// delete it.
Screenshots::~Screenshots() = default;

std::optional<std::string> Screenshots::Prepare() {
    if (!enabled()) return std::nullopt;
    if (auto error = PrepareWritableFolder(folder_)) return error;
    if (!renderer_) renderer_ = Engine::Render::Renderer::CreateOffscreen(width_, height_);
    if (!renderer_) return "nothing can be drawn offscreen (see the error above)";
    return std::nullopt;
}

std::optional<std::string> Screenshots::Take(const std::string& name, Engine::Runtime& runtime) {
    if (!enabled()) return std::nullopt;
    if (!renderer_)
        if (auto error = Prepare()) return "screenshot '" + name + "' cannot be saved in \"" + folder_ + "\": " + *error;
    // Made again if something removed it during the run; if that fails, saving says so.
    std::error_code ec;
    fs::create_directories(folder_, ec);
    renderer_->BeginFrame(Engine::Render::Color{0, 0, 0, 1});
    DrawUi(runtime, *renderer_);
    fs::path file = fs::path(folder_) / (name + ".png");
    bool saved = renderer_->SavePng(file.string());
    // The frame is ended before the result is looked at, so that a failed save does not leave it
    // open for the next Take.
    renderer_->EndFrame();
    if (!saved) return "screenshot '" + name + "' cannot be saved as \"" + file.string() + "\" (see the error above)";
    ++taken_;
    Engine::Trace::Write("screenshot", {{"name", name}, {"file", file.string()}});
    return std::nullopt;
}

}  // namespace Host
