/*
 * Keeps textures as pixels at the sizes they are drawn, so that a frame need not resample or
 * rasterise them again. Select finds or makes a version and stamps it with the frame; Make
 * converts at once or starts a job, and Adopt collects the job when it is done. StandIn offers
 * another size in place of the wanted one. EndFrame belongs after a frame's Select calls and drops
 * versions first by age, then by budget. They share bytes_, the running total that each change to
 * a held version has to keep up to date.
 */
#include "Engine/Render/PreparedPictures.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Render/ImageLoader.h"

namespace Engine::Render {

namespace {

// How far apart two sizes are: 1 for the same size, 2 for one twice the other on some side.
double SizeRatio(int w, int h, int otherW, int otherH) {
    const auto ratio = [](int a, int b) {
        // Sides count as at least 1, so nothing divides by zero; 100×50 against 80×50 gives 1.25
        // in either order.
        const double x = static_cast<double>(std::max(a, 1)), y = static_cast<double>(std::max(b, 1));
        return x > y ? x / y : y / x;
    };
    return std::max(ratio(w, otherW), ratio(h, otherH));
}

}  // namespace

PreparedPicture::~PreparedPicture() {
    // SDL frees a renderer's textures along with the renderer, so once the owner is gone the
    // pointer must not be destroyed again.
    if (gpu && !gpuOwner.expired()) SDL_DestroyTexture(gpu);
}

std::size_t PreparedPictures::versionCount() const {
    std::size_t count = 0;
    for (const auto& [serial, entry] : entries_) count += entry.versions.size() + (entry.flat ? 1 : 0);
    return count;
}

// Flat versions are left out because Make never gives them a job.
std::size_t PreparedPictures::pendingCount() const {
    std::size_t count = 0;
    for (const auto& [serial, entry] : entries_)
        for (const auto& version : entry.versions) count += version->pending() ? 1 : 0;
    return count;
}

void PreparedPictures::Adopt(const PreparedPicture& version) {
    if (version.job && version.job->done()) Finish(version);
}

void PreparedPictures::Finish(const PreparedPicture& version) {
    if (!version.job) return;
    // Moved out first, so a second call finds no job and cannot take the result or adjust the
    // total twice.
    const std::shared_ptr<RasterJob> job = std::move(version.job);
    version.raster = job->TakeLogged(layout_);
    // The estimate made when it was started gives way to what it takes (nothing, if it failed).
    if (version.counted) bytes_ = bytes_ - std::min(bytes_, version.bytes) + version.raster.bytes();
    version.bytes = version.raster.bytes();
}

// Picks the finished, non-empty version closest in size to the wanted one, or null. It leaves
// lastUsed alone, so standing in does not by itself keep a version from being dropped.
std::shared_ptr<const PreparedPicture> PreparedPictures::StandIn(const Texture& texture, const PreparedPicture& wanted) {
    const auto found = entries_.find(texture.serial());
    if (found == entries_.end()) return nullptr;
    std::shared_ptr<const PreparedPicture> best;
    double bestRatio = std::numeric_limits<double>::max();
    for (const auto& version : found->second.versions) {
        if (version.get() == &wanted) continue;
        Adopt(*version);
        if (version->pending() || version->raster.empty()) continue;
        const double ratio = SizeRatio(wanted.width, wanted.height, version->width, version->height);
        if (ratio < bestRatio) {
            best = version;
            bestRatio = ratio;
        }
    }
    return best;
}

std::shared_ptr<PreparedPicture> PreparedPictures::Make(Entry& entry, const Texture& texture, int width, int height,
                                                        std::uint64_t frame) {
    auto version = std::make_shared<PreparedPicture>();
    version->id = nextId_++;
    version->textureWidth = texture.width();
    version->textureHeight = texture.height();
    version->lastUsed = frame;
    ++made_;
    if (!texture.scalable()) {
        // A flat picture (a white texel, say) is drawn as its colour at any size.
        Raster own = texture.RasterAt(texture.width(), texture.height(), layout_);
        // Stored apart from the sized versions; Select returns it from then on, whatever size is
        // asked.
        if (own.solid) {
            version->raster = std::move(own);
            version->width = texture.width();
            version->height = texture.height();
            version->bytes = version->raster.bytes();
            bytes_ += version->bytes;
            entry.flat = version;
            return version;
        }
        // An empty raster is kept as a version as well, so a picture that failed is found again at
        // this size rather than retried each frame.
        version->raster = own.empty() || (own.width == width && own.height == height) ? std::move(own) : own.Resized(width, height);
    } else {
        // Made in the background unless its pixels are at hand.
        version->job = texture.StartRaster(width, height, layout_);
        if (!version->job) version->raster = texture.RasterAt(width, height, layout_);
    }
    version->width = width;
    version->height = height;
    // A pending version is charged its full size in advance: 256×256 counts as 262144 bytes until
    // Finish corrects it.
    version->bytes = version->job ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof(std::uint32_t)
                                  : version->raster.bytes();
    bytes_ += version->bytes;
    // Makes room before the new version is added, so the new one cannot be chosen as the oldest.
    if (entry.versions.size() >= kMaxVersionsPerTexture) {
        const auto oldest = std::min_element(entry.versions.begin(), entry.versions.end(),
                                             [](const auto& a, const auto& b) { return a->lastUsed < b->lastUsed; });
        Forget(entry.versions, static_cast<std::size_t>(oldest - entry.versions.begin()));
    }
    entry.versions.push_back(version);
    Adopt(*version);  // a prefetch may be made already
    return version;
}

// Drops only the cache's share; a caller still holding the pointer can go on drawing from it.
void PreparedPictures::Forget(std::vector<std::shared_ptr<PreparedPicture>>& versions, std::size_t index) {
    bytes_ -= std::min(bytes_, versions[index]->bytes);
    versions[index]->counted = false;
    versions.erase(versions.begin() + static_cast<std::ptrdiff_t>(index));
}

std::shared_ptr<const PreparedPicture> PreparedPictures::Select(const Texture& texture, int width, int height,
                                                                std::uint64_t frame) {
    width = std::clamp(width, 1, ImageLoader::kMaxRasterSide);
    height = std::clamp(height, 1, ImageLoader::kMaxRasterSide);
    Entry& entry = entries_[texture.serial()];
    if (entry.texture.expired()) entry.texture = texture.weak_from_this();
    if (entry.flat) {
        entry.flat->lastUsed = frame;
        return entry.flat;
    }

    // How long this size has been asked for, counted once per frame.
    if (width == entry.wantWidth && height == entry.wantHeight) {
        // Asked for in frames 10, 11 and 11 again, a size counts 1, 2, 2. Another size in between
        // starts it over at 1.
        if (entry.wantFrame + 1 == frame) ++entry.steadyFrames;
    } else {
        entry.wantWidth = width;
        entry.wantHeight = height;
        entry.steadyFrames = 1;
    }
    entry.wantFrame = frame;

    std::shared_ptr<PreparedPicture> nearest;
    double nearestRatio = std::numeric_limits<double>::max();
    for (const auto& version : entry.versions) {
        const double ratio = SizeRatio(width, height, version->width, version->height);
        if (ratio < nearestRatio) {
            nearest = version;
            nearestRatio = ratio;
        }
    }
    // Exact comparison is fine here, since equal sides divide to exactly 1.
    if (nearest && nearestRatio == 1.0) {
        nearest->lastUsed = frame;
        Adopt(*nearest);
        return nearest;
    }
    if (texture.HasPrefetch(width, height)) return Make(entry, texture, width, height, frame);
    if (nearest && nearestRatio <= kNearRatio) {
        // Drawn from the near one (meanwhile, if its own is made in the background).
        if (entry.steadyFrames >= kSteadyFrames) return Make(entry, texture, width, height, frame);
        nearest->lastUsed = frame;
        Adopt(*nearest);
        return nearest;
    }
    // Something asked for ahead of time near this size: that rather than one started afresh.
    std::pair<int, int> best{0, 0};
    // Starting at the limit makes anything further off than kNearRatio lose, and leaves `best` at
    // 0×0 when nothing qualifies.
    double bestRatio = kNearRatio;
    for (const auto& size : texture.PrefetchSizes()) {
        const double ratio = SizeRatio(width, height, size.first, size.second);
        if (ratio <= bestRatio) {
            best = size;
            bestRatio = ratio;
        }
    }
    if (best.first > 0) return Make(entry, texture, best.first, best.second, frame);
    return Make(entry, texture, width, height, frame);
}

void PreparedPictures::EndFrame(std::uint64_t frame) {
    const bool overBudget = bytes_ > budgetBytes_;
    if (!overBudget && frame < lastSweep_ + 30) return;
    lastSweep_ = frame;
    // Guards the unsigned subtraction, which would wrap in the first frames and make everything
    // look old.
    const std::uint64_t keepFrom = frame > kKeepFrames ? frame - kKeepFrames : 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        const bool gone = entry.texture.expired();
        // Runs backwards because Forget closes the gap, which moves only versions already looked
        // at.
        for (std::size_t i = entry.versions.size(); i-- > 0;) {
            if (gone || entry.versions[i]->lastUsed < keepFrom) Forget(entry.versions, i);
        }
        if (entry.flat && (gone || entry.flat->lastUsed < keepFrom)) {
            bytes_ -= std::min(bytes_, entry.flat->bytes);
            entry.flat.reset();
        }
        // An entry without versions stays while its texture is still being asked for, which
        // preserves its count of steady frames.
        if (entry.versions.empty() && !entry.flat && (gone || entry.wantFrame < keepFrom)) {
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    if (bytes_ <= budgetBytes_) return;
    // Still over: the least recently drawn first, never one drawn in this frame.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> candidates;  // (last used, texture serial)
    for (const auto& [serial, entry] : entries_) {
        for (const auto& version : entry.versions) {
            if (version->lastUsed < frame) candidates.emplace_back(version->lastUsed, serial);
        }
    }
    std::sort(candidates.begin(), candidates.end());
    for (const auto& [lastUsed, serial] : candidates) {
        if (bytes_ <= budgetBytes_) break;
        auto& versions = entries_[serial].versions;
        // Searched by lastUsed rather than a stored index, as earlier removals shift positions.
        // Versions sharing a stamp each have their own candidate, so each pass removes one.
        for (std::size_t i = 0; i < versions.size(); ++i) {
            if (versions[i]->lastUsed == lastUsed) {
                Forget(versions, i);
                break;
            }
        }
    }
}

}  // namespace Engine::Render
