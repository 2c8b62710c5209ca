/*
 * Finds assets by relative path under the root folders, loads them with the loader of their type
 * and caches them by type and path. A lookup tries the cache, then the preloads not yet finished,
 * then the disk. A preload resolves its files on the calling thread; its worker threads only run
 * the loader and fill in their job, while the cache and the list of batches stay with the calling
 * thread. FinishPreloads must follow a started preload, to cache what no lookup has taken and to
 * drop the batches.
 */
#include "Engine/Core/Resources.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include <fmt/format.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Log/Log.h"

namespace Engine {
namespace {

// Resource paths are relative and stay inside the resource folders.
bool SafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    std::filesystem::path p{std::string(path)};
    // Compares whole path components: "a/../b" is refused, while "a..b" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::string TypeOf(const nlohmann::json& j) {
    switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a number with a fraction";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    default: return "something else";
    }
}

}  // namespace

nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    try {
        // An empty file arrives here as empty text, which the parser rejects, so it is reported as
        // invalid JSON too.
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw AssetError(file.string() + ": not valid JSON (" + e.what() + ")");
    } catch (const nlohmann::json::out_of_range& e) {
        // A number beyond even a double's range (1e400) stops the parser itself.
        throw AssetError(file.string() + ": a number is out of range (" + e.what() + ")");
    }
}

void JsonReader::Fail(const std::string& path, const char* expected, const nlohmann::json& got) const {
    throw AssetError(file_ + ": field '" + path + "' must be " + expected + ", but is " + TypeOf(got));
}

void JsonReader::FailRange(const std::string& path, const std::string& range, const nlohmann::json& got) const {
    throw AssetError(file_ + ": field '" + path + "' must be " + range + ", but is " + got.dump());
}

void Resources::AddRoot(std::filesystem::path folder) { roots_.push_back(std::move(folder)); }

void Resources::RegisterTemplate(std::string path, std::function<void(GameObject& root)> build,
                                 std::function<std::unique_ptr<Transform>()> makeTransform) {
    // "UI/Menu/Shop" gives "Shop"; a path without a slash is the name as it stands.
    std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    // path is copied here because the next line moves it into the key. Registering a path again
    // replaces the map's entry, while a Template already handed out keeps the earlier definition
    // alive.
    auto def = std::make_shared<TemplateDef>(TemplateDef{path, std::move(name), std::move(build), std::move(makeTransform)});
    templates_[std::move(path)] = std::move(def);
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path, const std::vector<std::string>& extensions) const {
    if (!SafeRelative(path)) return std::nullopt;
    // Root order outranks extension order: the last extension in the first root wins over the
    // first extension in the second root.
    for (const auto& root : roots_)
        for (const auto& ext : extensions) {
            std::filesystem::path file = root / (std::string(path) + ext);
            std::error_code ec;
            // The error_code overload makes a candidate that cannot be examined count as absent
            // instead of throwing.
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
    return std::nullopt;
}

std::shared_ptr<void> Resources::GetAny(std::type_index type, std::string_view path, const Loader* fallback) {
    auto key = std::make_pair(type, std::string(path));
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    if (!preloads_.empty()) {
        bool found = false;
        auto asset = TakePreloaded(type, key.second, found);
        // A preload that failed also counts as found: its error is already logged, so null is
        // returned without a second attempt. That job is then taken, so a later lookup goes on to
        // the disk.
        if (found) return asset;
    }
    const Loader* loader = fallback;
    if (auto it = loaders_.find(type); it != loaders_.end()) loader = &it->second;
    if (!loader) {
        Log::Error(fmt::format("Resources: no loader is registered for the kind of '{}'", path));
        return nullptr;
    }
    if (!SafeRelative(path)) {
        Log::Error(fmt::format("Resources: '{}' is not a relative resource path", path));
        return nullptr;
    }
    auto file = Resolve(path, loader->extensions);
    // A missing file gives null without a log line, unlike a bad path or a failed load.
    if (!file) return nullptr;
    std::shared_ptr<void> asset;
    try {
        asset = loader->load(*file);
    } catch (const std::exception& e) {
        Log::Error(std::string("Resources: ") + e.what());
        return nullptr;
    }
    // Only a real asset is cached; after a failure or a null result the next lookup tries again.
    if (asset) cache_[key] = asset;
    return asset;
}

// Assets loading on threads of their own; each job is written by its thread once, under the
// mutex, and read by the main thread after that.
struct Resources::PreloadBatch {
    struct Job {
        std::string path;
        std::filesystem::path file;
        std::shared_ptr<void> asset;
        std::string error;
        bool done = false;
        bool taken = false;  // cached (or its error logged) by the main thread
    };
    explicit PreloadBatch(std::type_index t) : type(t) {}

    std::type_index type;
    AnyLoader load;  // a copy: a loader registered meanwhile does not change it under the threads
    std::vector<Job> jobs;
    // Hands out indices in order, while claimed decides who loads: TakePreloaded may start job 3
    // while next is still 1.
    std::atomic<size_t> next{0};
    std::vector<std::atomic<bool>> claimed;  // one a job, set by whoever loads it
    std::mutex mutex;
    std::condition_variable finished;
    std::vector<std::thread> threads;

    // Loads job i unless a thread has started it already; false in that case.
    bool Run(size_t i) {
        // The exchange tests and claims in one atomic step, so of two threads arriving together
        // only one sees false and loads.
        if (claimed[i].exchange(true)) return false;
        std::shared_ptr<void> asset;
        std::string error;
        try {
            asset = load(jobs[i].file);
        } catch (const std::exception& e) {
            // Kept as text for the main thread to log, because an exception leaving a thread's
            // function would end the program.
            error = e.what();
        }
        {
            // The lock covers only the hand-over, not the load above, so loads run side by side.
            std::lock_guard lock(mutex);
            jobs[i].asset = std::move(asset);
            jobs[i].error = std::move(error);
            jobs[i].done = true;
        }
        finished.notify_all();
        return true;
    }
    void Work() {
        for (size_t i = next++; i < jobs.size(); i = next++) Run(i);
    }
    void Join() {
        for (auto& t : threads) t.join();
        threads.clear();
    }
};

Resources::Resources(Runtime& runtime) : runtime_(runtime) {}

Resources::~Resources() {
    // The threads use their batch through a plain pointer, and destroying a joinable std::thread
    // ends the program, so they are joined before the batches go. Their remaining jobs are still
    // loaded first.
    for (auto& batch : preloads_) batch->Join();
}

void Resources::StartPreloadAny(std::type_index type, const std::vector<std::string>& paths) {
    const auto found = loaders_.find(type);
    if (found == loaders_.end()) {
        Log::Error("Resources: no loader is registered for the kind of the assets to preload");
        return;
    }
    // Jobs already taken count as pending too, until FinishPreloads drops their batch.
    const auto pending = [&](const std::string& path) {
        for (const auto& batch : preloads_)
            if (batch->type == type)
                for (const auto& job : batch->jobs)
                    if (job.path == path) return true;
        return false;
    };
    auto batch = std::make_unique<PreloadBatch>(type);
    batch->load = found->second.load;
    for (const std::string& path : paths) {
        if (cache_.count({type, path}) != 0 || !SafeRelative(path) || pending(path)) continue;
        // The new batch is not in preloads_ yet, so pending cannot see it; this check turns "a",
        // "a" into one job.
        if (std::any_of(batch->jobs.begin(), batch->jobs.end(), [&](const auto& j) { return j.path == path; })) continue;
        if (auto file = Resolve(path, found->second.extensions)) batch->jobs.push_back({path, *file, nullptr, {}, false, false});
    }
    if (batch->jobs.empty()) return;
    // Atomics cannot be moved, so the flags are made in one go once the number of jobs is final.
    // Both vectors must keep their size from here on, as the threads index them without a lock.
    batch->claimed = std::vector<std::atomic<bool>>(batch->jobs.size());
    // Loading is mostly first touches of fresh memory and file reads, which threads share well.
    const size_t threads = std::min<size_t>(batch->jobs.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    PreloadBatch* b = batch.get();
    // Ten jobs with 8 hardware threads reported get 4 workers; a report of 0 counts as 1. Moving
    // the unique_ptr afterwards leaves b valid, since the batch itself stays where it is.
    for (size_t t = 0; t < threads; ++t) b->threads.emplace_back([b] { b->Work(); });
    preloads_.push_back(std::move(batch));
}

std::shared_ptr<void> Resources::TakePreloaded(std::type_index type, const std::string& path, bool& found) {
    found = false;
    for (auto& batch : preloads_) {
        if (batch->type != type) continue;
        for (auto& job : batch->jobs) {
            if (job.path != path || job.taken) continue;
            found = true;
            // Loaded here if no thread has started on it yet, else waited for.
            if (!batch->Run(static_cast<size_t>(&job - batch->jobs.data()))) {
                std::unique_lock lock(batch->mutex);
                // All jobs share one condition, so the predicate ignores wake-ups for other jobs
                // and returns at once if this one is already done.
                batch->finished.wait(lock, [&job] { return job.done; });
            }
            job.taken = true;
            if (!job.error.empty()) Log::Error("Resources: " + job.error);
            if (job.asset) cache_[{type, path}] = job.asset;
            // Moved out so that the batch keeps no share; otherwise UnloadUnusedAssets would see
            // the asset as held until FinishPreloads.
            return std::move(job.asset);
        }
    }
    return nullptr;
}

void Resources::FinishPreloads() {
    for (auto& batch : preloads_) {
        batch->Work();  // what no thread has started yet is loaded here
        // Once joined, no thread writes the jobs any more, so the loop below reads them without
        // the mutex.
        batch->Join();
        for (auto& job : batch->jobs) {
            if (job.taken) continue;
            job.taken = true;
            if (!job.error.empty()) Log::Error("Resources: " + job.error);
            if (job.asset) cache_[{batch->type, job.path}] = std::move(job.asset);
        }
    }
    preloads_.clear();
}

int Resources::UnloadUnusedAssets() {
    int n = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A count of 1 is the cache's own share. An asset held only by another cached asset goes
        // in this pass if its holder comes earlier in the map, else in a later call.
        if (it->second.use_count() == 1) {
            it = cache_.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    return n;
}

bool Resources::UnloadAny(std::type_index type, std::string_view path) {
    // Only the cache entry goes: a preload of the same path still under way is not cancelled and
    // is cached when it is taken or finished.
    return cache_.erase(std::make_pair(type, std::string(path))) > 0;
}

// Defined here because the header only forward-declares Runtime, and the GetAsync template there
// needs its scheduler.
void Resources::ScheduleNextFrame(std::function<void()> action) { runtime_.scheduler().NextFrame(std::move(action)); }

Resources& Resources::Current() { return Runtime::Current().resources(); }
int Resources::UnloadUnused() { return Current().UnloadUnusedAssets(); }

}  // namespace Engine
