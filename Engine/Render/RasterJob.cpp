#include "Engine/Render/RasterJob.h"

#include <algorithm>
#include <deque>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Engine::Render {

namespace {

// A few threads that run queued jobs; they end with the program. Jobs that never started by
// then are simply dropped: whoever still wanted one would have run it itself.
class Workers {
public:
    static Workers& Instance() {
        static Workers workers;
        return workers;
    }

    void Submit(std::shared_ptr<RasterJob> job) {
        {
            std::lock_guard lock(mutex_);
            if (threads_.empty()) Start();
            queue_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

    ~Workers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            queue_.clear();
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

private:
    void Start() {
        // Leave a core to the main thread and the audio thread; a handful is plenty.
        const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        const unsigned count = std::clamp(cores - 1, 1u, 4u);
        for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { Loop(); });
    }

    void Loop() {
        for (;;) {
            std::shared_ptr<RasterJob> job;
            bool last = false;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_) return;
                job = std::move(queue_.front());
                queue_.pop_front();
                last = queue_.empty();
            }
            job->Run();
            job.reset();
#if defined(__GLIBC__)
            // A rasteriser's scratch memory is big and short-lived; give it back once the queue
            // is done, or each worker's heap would keep its largest picture's worth for good.
            if (last) malloc_trim(0);
#endif
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<RasterJob>> queue_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

}  // namespace

RasterJob::RasterJob(std::shared_ptr<const SvgDocument> document, int width, int height)
    : document_(std::move(document)), width_(width), height_(height) {}

bool RasterJob::done() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Done;
}

void RasterJob::Run() {
    {
        std::lock_guard lock(mutex_);
        if (state_ != State::Queued) return;
        state_ = State::Running;
    }
    // Converted here, so that the main thread takes the picture as it draws it and the
    // rasteriser's surface is gone before it does.
    SvgDocument::Result made = document_->Rasterise(width_, height_);
    Result result;
    if (made.surface) result.raster = Raster::FromSurface(made.surface.get(), PixelLayout::Rgba32());
    made.surface.reset();
    if (result.raster.empty()) result.error = made.error.empty() ? "the picture cannot be converted" : made.error;
    result.warning = std::move(made.warning);
    {
        std::lock_guard lock(mutex_);
        result_ = std::move(result);
        state_ = State::Done;
    }
    finished_.notify_all();
}

RasterJob::Result RasterJob::Take() {
    Run();
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return state_ == State::Done; });
    return std::move(result_);
}

void RasterJob::Submit(std::shared_ptr<RasterJob> job) { Workers::Instance().Submit(std::move(job)); }

}  // namespace Engine::Render
