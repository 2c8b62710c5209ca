// What one preference write costs the thread that makes it, on a real disk: the median and the
// 99th percentile matter (a write is made on the main thread, inside a frame), not the mean.
// The store lives in a fresh folder under the build tree unless MIXSTAGE_PREFS_BENCH_DIR names
// another; the label says which file system that is, since a memory file system hides the
// syncs a disk pays for.
#include <benchmark/benchmark.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using Engine::PreferenceStore;
using Clock = std::chrono::steady_clock;

// A folder of its own for one benchmark, removed with the object.
class BenchFolder {
public:
    explicit BenchFolder(const std::string& name) {
        static int counter = 0;
        const char* chosen = std::getenv("MIXSTAGE_PREFS_BENCH_DIR");
        const fs::path root = chosen != nullptr && *chosen != '\0' ? fs::path(chosen)
                                                                   : fs::path(MIXSTAGE_SOURCE_DIR) / "build" / "prefs-bench";
        path_ = root / (name + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    fs::path File() const { return path_ / PreferenceStore::kFileName; }

    // How far the write-ahead log has grown: it must not grow without bound under steady writes.
    void ReportLogSize(benchmark::State& state) const {
        fs::path log = File();
        log += "-wal";
        std::error_code missing;
        const auto size = fs::file_size(log, missing);
        state.counters["log_kb"] = missing ? 0.0 : static_cast<double>(size) / 1024.0;
    }

    std::string FileSystem() const {
        struct statfs info {};
        if (statfs(path_.c_str(), &info) != 0) return "unknown file system";
        switch (static_cast<unsigned long>(info.f_type)) {
        case EXT4_SUPER_MAGIC: return "ext4";
        case TMPFS_MAGIC: return "tmpfs (no real syncs)";
        case BTRFS_SUPER_MAGIC: return "btrfs";
        case XFS_SUPER_MAGIC: return "xfs";
        case OVERLAYFS_SUPER_MAGIC: return "overlayfs";
        default: return "file system 0x" + ToHex(static_cast<unsigned long>(info.f_type));
        }
    }

private:
    static std::string ToHex(unsigned long value) {
        static const char* digits = "0123456789abcdef";
        std::string out;
        do {
            out.insert(out.begin(), digits[value % 16]);
            value /= 16;
        } while (value != 0);
        return out;
    }

    fs::path path_;
};

// Per-write latencies, reported as counters in microseconds.
class Latencies {
public:
    explicit Latencies(std::size_t expected) { samples_.reserve(expected); }

    template <class Write>
    void Time(Write&& write) {
        const auto start = Clock::now();
        write();
        samples_.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }

    void Report(benchmark::State& state) {
        if (samples_.empty()) return;
        std::sort(samples_.begin(), samples_.end());
        auto at = [this](double fraction) {
            const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples_.size() - 1));
            return samples_[index];
        };
        state.counters["p50_us"] = at(0.50);
        state.counters["p99_us"] = at(0.99);
        state.counters["p999_us"] = at(0.999);
        state.counters["max_us"] = samples_.back();
    }

private:
    std::vector<double> samples_;
};

constexpr int kWrites = 2000;

void BM_PrefsSetInt(benchmark::State& state) {
    BenchFolder folder("set-int");
    auto store = PreferenceStore::OpenFile(folder.File());
    Latencies latencies(kWrites);
    int value = 0;
    for (auto _ : state) latencies.Time([&] { store->SetInt("user_cash", ++value); });
    latencies.Report(state);
    state.SetLabel(folder.FileSystem());
    folder.ReportLogSize(state);
}
BENCHMARK(BM_PrefsSetInt)->Iterations(kWrites)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Writes spread over many keys with text values, as the game's own preferences are.
void BM_PrefsSetStringManyKeys(benchmark::State& state) {
    BenchFolder folder("set-string");
    auto store = PreferenceStore::OpenFile(folder.File());
    std::vector<std::string> keys;
    for (int i = 0; i < 64; ++i) keys.push_back("setting_" + std::to_string(i));
    // Each value differs from the one it replaces: SQLite skips writing a row whose bytes do
    // not change, which would measure nothing.
    std::string text(80, 't');
    Latencies latencies(kWrites);
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string stamp = std::to_string(next);
        text.replace(0, stamp.size(), stamp);
        latencies.Time([&] { store->SetString(keys[next++ % keys.size()], text); });
    }
    latencies.Report(state);
    folder.ReportLogSize(state);
    state.SetLabel(folder.FileSystem());
}
BENCHMARK(BM_PrefsSetStringManyKeys)->Iterations(kWrites)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Writes with pauses between them, as a game makes them: the log is copied into the file between
// writes and then starts over, so this is where the write that restarts the log shows.
void BM_PrefsSetIntOncePerMillisecond(benchmark::State& state) {
    BenchFolder folder("paced");
    auto store = PreferenceStore::OpenFile(folder.File());
    Latencies latencies(kWrites);
    int value = 0;
    for (auto _ : state) {
        latencies.Time([&] { store->SetInt("user_cash", ++value); });
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        state.ResumeTiming();
    }
    latencies.Report(state);
    folder.ReportLogSize(state);
    state.SetLabel(folder.FileSystem());
}
BENCHMARK(BM_PrefsSetIntOncePerMillisecond)->Iterations(kWrites)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A second store on the same file (a second copy of the program, a tool) writing about once a
// millisecond while this one writes.
void BM_PrefsSetIntWhileAnotherStoreWrites(benchmark::State& state) {
    BenchFolder folder("two-stores");
    auto store = PreferenceStore::OpenFile(folder.File());
    std::atomic<bool> done{false};
    std::thread other([&] {
        auto second = PreferenceStore::OpenFile(folder.File());
        int value = 0;
        while (!done.load()) {
            second->SetInt("other_counter", ++value);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    Latencies latencies(kWrites);
    int value = 0;
    for (auto _ : state) latencies.Time([&] { store->SetInt("user_cash", ++value); });
    done = true;
    other.join();
    latencies.Report(state);
    folder.ReportLogSize(state);
    state.SetLabel(folder.FileSystem());
}
BENCHMARK(BM_PrefsSetIntWhileAnotherStoreWrites)->Iterations(kWrites)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
