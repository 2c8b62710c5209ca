#include "Engine/Render/RasterJob.h"

#include <algorithm>
#include <deque>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Engine/Log/Log.h"
#include "Engine/Render/RasterCache.h"

namespace Engine::Render {

namespace {

// A few threads that run queued jobs; they are joined when the program ends. Jobs that never
// started by then are dropped: whoever still wanted one would have run it itself.
class Workers {
public:
    static Workers& Instance() {
        static Workers workers;
        return workers;
    }

    void Submit(std::weak_ptr<RasterJob> job) {
        {
            std::lock_guard lock(mutex_);
            if (threads_.empty()) Start();
            queue_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

    void WaitIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return busy_ == 0 && (queue_.empty() || held_ > 0); });
    }

    void Hold(int change) {
        {
            std::lock_guard lock(mutex_);
            held_ += change;
        }
        wake_.notify_all();
        idle_.notify_all();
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
    // The picture cache's settings are made first, so that they outlive the threads that read them.
    Workers() { (void)RasterCache::Folder(); }

    void Start() {
        // Leave a core to the main thread and the audio thread; a handful is plenty.
        const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        const unsigned count = std::clamp(cores - 1, 1u, 4u);
        for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { Loop(); });
    }

    void Loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || (held_ == 0 && !queue_.empty()); });
            if (stopping_) return;
            std::shared_ptr<RasterJob> job = queue_.front().lock();
            queue_.pop_front();
            if (!job) {
                if (queue_.empty() && busy_ == 0) idle_.notify_all();
                continue;
            }
            ++busy_;
            lock.unlock();
            job->Run();
            job.reset();
            lock.lock();
            --busy_;
            if (queue_.empty() && busy_ == 0) {
#if defined(__GLIBC__)
                // A rasteriser's scratch memory is big and short-lived; give it back once the
                // queue is done, or each worker's heap would keep its largest picture's worth.
                lock.unlock();
                malloc_trim(0);
                lock.lock();
#endif
                idle_.notify_all();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::weak_ptr<RasterJob>> queue_;
    std::vector<std::thread> threads_;
    int busy_ = 0;
    int held_ = 0;
    bool stopping_ = false;
};

std::string SizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

}  // namespace

RasterJob::RasterJob(std::shared_ptr<const SvgDocument> document, int width, int height, PixelLayout layout)
    : document_(std::move(document)), width_(width), height_(height), layout_(layout) {}

void RasterJob::Run() {
    State queued = State::Queued;
    if (!state_.compare_exchange_strong(queued, State::Running, std::memory_order_acq_rel)) return;
    // Converted here, so that the main thread takes the picture as it draws it and the
    // rasteriser's surface is gone before it does.
    SvgDocument::Result made = document_->Rasterise(width_, height_);
    Result result;
    if (made.surface) result.raster = Raster::FromSurface(made.surface.get(), layout_);
    made.surface.reset();
    if (result.raster.empty()) result.error = made.error.empty() ? "the picture cannot be converted" : made.error;
    result.warning = std::move(made.warning);
    {
        std::lock_guard lock(mutex_);
        result_ = std::move(result);
        state_.store(State::Done, std::memory_order_release);
    }
    finished_.notify_all();
}

RasterJob::Result RasterJob::Take() {
    Run();
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return state_.load(std::memory_order_acquire) == State::Done; });
    return std::move(result_);
}

Raster RasterJob::TakeLogged(PixelLayout layout) {
    Result result = Take();
    if (!result.warning.empty()) Log::Warning(result.warning);
    if (result.raster.empty()) {
        Log::Error("Render: cannot rasterise '" + document_->name() + "' at " + SizeText(width_, height_) + ": " + result.error);
    }
    result.raster.Reorder(layout);
    return std::move(result.raster);
}

void RasterJob::Submit(const std::shared_ptr<RasterJob>& job) { Workers::Instance().Submit(job); }

void RasterJob::WaitIdle() { Workers::Instance().WaitIdle(); }

RasterJob::HoldWorkers::HoldWorkers() { Workers::Instance().Hold(+1); }
RasterJob::HoldWorkers::~HoldWorkers() { Workers::Instance().Hold(-1); }

}  // namespace Engine::Render
