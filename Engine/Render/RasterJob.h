// Rasterising an SVG picture at one size ahead of its first draw, on a few background threads,
// so that entering a screen full of pictures does not stall a frame. The main thread takes the
// result when it draws: if a worker is on it, it waits; if no worker has started it yet, it
// does the work itself. Nothing here touches the game's state or logs: a job only reads its
// document and fills its result.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

#include "Engine/Render/Raster.h"
#include "Engine/Render/SvgDocument.h"

namespace Engine::Render {

class RasterJob {
public:
    RasterJob(std::shared_ptr<const SvgDocument> document, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool done() const;

    // Runs the job unless someone else has; returns at once in that case.
    void Run();
    struct Result {
        Raster raster;  // premultiplied, PixelLayout::Rgba32(); empty on failure
        std::string error;
        std::string warning;
    };
    // The result, once: waits for a worker that is on it, or does the work now.
    Result Take();

    // Queues a job for the background threads (started on first use).
    static void Submit(std::shared_ptr<RasterJob> job);

private:
    enum class State { Queued, Running, Done };

    std::shared_ptr<const SvgDocument> document_;
    int width_;
    int height_;
    mutable std::mutex mutex_;
    std::condition_variable finished_;
    State state_ = State::Queued;
    Result result_;
};

}  // namespace Engine::Render
