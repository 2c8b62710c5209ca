// Rasterising an SVG picture at one size off the main thread, on a few background threads, so
// that entering a screen full of pictures does not stall a frame. A drawing renderer asks
// whether the job is done and draws something else until it is; whoever needs the picture now
// (a screenshot) takes it: if a worker is on it, it waits; if no worker has started it yet, it
// does the work itself. The job itself only reads its document and fills its result; the
// result is logged by whoever takes it, on the main thread.
//
// The rasteriser (SDL_image's SVG loader) keeps no state between calls: each call parses and
// rasterises into memory of its own and reports errors through SDL's per-thread error text, so
// jobs run side by side. The disk cache they read and write (RasterCache) is safe from any thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "Engine/Render/Raster.h"
#include "Engine/Render/SvgDocument.h"

namespace Engine::Render {

class RasterJob {
public:
    // `layout`: the channel order the picture is wanted in, so that the worker converts it.
    RasterJob(std::shared_ptr<const SvgDocument> document, int width, int height, PixelLayout layout = PixelLayout::Rgba32());

    int width() const { return width_; }
    int height() const { return height_; }
    // Whether the result is there to take without waiting. Cheap: asked on every draw of a
    // picture that is not ready.
    bool done() const { return state_.load(std::memory_order_acquire) == State::Done; }

    // Runs the job unless someone else has; returns at once in that case.
    void Run();
    struct Result {
        Raster raster;  // premultiplied, in the layout asked; empty on failure
        std::string error;
        std::string warning;
    };
    // The result, once: waits for a worker that is on it, or does the work now.
    Result Take();
    // The picture in `layout`, once, as Take; a warning and a failure go to the log, naming
    // the picture and the size. Main thread.
    Raster TakeLogged(PixelLayout layout);

    // Queues a job for the background threads (started on first use). The queue does not keep
    // the job alive: a job nobody holds any more by the time a thread gets to it is skipped.
    static void Submit(const std::shared_ptr<RasterJob>& job);
    // Waits until no job is queued or running (while the threads are held, until none is
    // running): for a caller about to change what jobs read or write (the picture cache's
    // folder, say).
    static void WaitIdle();

    // While one of these lives, the background threads start no job: for a caller that needs
    // the cores for something its frame waits on (a scene's sounds), or a test that needs a
    // picture still being prepared. A job taken meanwhile runs on the taker's thread.
    class HoldWorkers {
    public:
        HoldWorkers();
        ~HoldWorkers();
        HoldWorkers(const HoldWorkers&) = delete;
        HoldWorkers& operator=(const HoldWorkers&) = delete;
    };

private:
    enum class State { Queued, Running, Done };

    std::shared_ptr<const SvgDocument> document_;
    int width_;
    int height_;
    PixelLayout layout_;
    mutable std::mutex mutex_;
    std::condition_variable finished_;
    std::atomic<State> state_{State::Queued};
    Result result_;
};

}  // namespace Engine::Render
