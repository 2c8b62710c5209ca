// A renderer's pictures prepared at the sizes they are drawn at: each texture drawn keeps a
// few versions, premultiplied in the renderer's pixel layout, so that a picture drawn at a
// steady size is drawn as it is, texel for texel, and never resampled per draw.
//
// Which version a draw gets: the one of its exact size; else one prefetched for that size;
// else the nearest one within a third of the size, resampled as it is drawn (a dancing
// picture, whose size changes every frame, stays on one version), while a size held for a few
// frames gets a version of its own; else one prefetched for a near size; else one made for the
// size. A picture that is one flat colour has a single version for every size. Versions not
// drawn for a while go, and past the memory budget the least recently drawn go first.
//
// An SVG's version is made in the background (RasterJob): until it is ready, a drawing frame
// draws a stand-in (StandIn) and goes on, and whoever needs the exact picture waits for it
// (Finish). Which version a draw gets never depends on how quickly the background works, so
// that what is drawn once every picture is ready is the same on every run. Main thread only.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Engine/Render/Raster.h"
#include "Engine/Render/RasterJob.h"
#include "Engine/Render/Texture.h"

namespace Engine::Render {

struct PreparedPicture {
    std::uint64_t id = 0;  // unique per version made; drawing with another version draws differently
    // Empty when the picture could not be made (logged once). A GPU renderer lets go of the
    // pixels once it has its copy; the size and flags stay.
    mutable Raster raster;
    // The pixels' memory, wherever they are kept; while pending, what they will take.
    mutable std::size_t bytes = 0;
    int width = 0;         // the size it was made at (its raster's, unless it is a flat colour)
    int height = 0;
    // The texture's own size, so that a crop in texture texels maps onto this version.
    int textureWidth = 0;
    int textureHeight = 0;

    // A GPU copy, made by the GPU renderer when it first draws this version.
    mutable SDL_Texture* gpu = nullptr;
    mutable std::weak_ptr<SDL_Renderer> gpuOwner;
    ~PreparedPicture();

    std::uint64_t lastUsed = 0;

    // Set while the pixels are being made in the background; `raster` is empty until then.
    mutable std::shared_ptr<RasterJob> job;
    bool counted = true;  // its bytes are in its PreparedPictures' total (it was not dropped)

    bool pending() const { return job != nullptr; }
};

class PreparedPictures {
public:
    // Frames a version is kept after it was last drawn.
    static constexpr std::uint64_t kKeepFrames = 180;
    // How far (as a ratio of sizes) a version may be resampled per draw instead of a new one.
    static constexpr double kNearRatio = 1.34;
    // Frames a size must be held before it gets a version of its own.
    static constexpr int kSteadyFrames = 3;
    static constexpr std::size_t kMaxVersionsPerTexture = 4;
    static constexpr std::size_t kDefaultBudgetBytes = 32u << 20;

    explicit PreparedPictures(PixelLayout layout, std::size_t budgetBytes = kDefaultBudgetBytes)
        : layout_(layout), budgetBytes_(budgetBytes) {}

    // The version to draw `texture` with at width × height pixels in frame `frame`; it may
    // still be pending.
    std::shared_ptr<const PreparedPicture> Select(const Texture& texture, int width, int height, std::uint64_t frame);
    // What to draw meanwhile for a version of `texture` that is pending: the ready version of
    // the nearest size, or none.
    std::shared_ptr<const PreparedPicture> StandIn(const Texture& texture, const PreparedPicture& wanted);
    // Makes a pending version ready, waiting for the background (or doing its work) if need be.
    void Finish(const PreparedPicture& version);

    // Drops versions not drawn for kKeepFrames and those of textures that are gone; over
    // budget, then the least recently drawn of those not drawn in this frame.
    void EndFrame(std::uint64_t frame);
    void SetBudget(std::size_t bytes) { budgetBytes_ = bytes; }
    std::size_t budget() const { return budgetBytes_; }

    PixelLayout layout() const { return layout_; }
    std::size_t bytes() const { return bytes_; }
    std::size_t versionCount() const;
    // Versions still being made.
    std::size_t pendingCount() const;
    // How many versions were made since the start: a measure of preparation work.
    std::uint64_t madeCount() const { return made_; }

private:
    struct Entry {
        std::weak_ptr<const Texture> texture;
        std::vector<std::shared_ptr<PreparedPicture>> versions;
        std::shared_ptr<PreparedPicture> flat;  // set for a picture of one colour
        int wantWidth = 0;
        int wantHeight = 0;
        int steadyFrames = 0;
        std::uint64_t wantFrame = 0;
    };

    std::shared_ptr<PreparedPicture> Make(Entry& entry, const Texture& texture, int width, int height, std::uint64_t frame);
    void Forget(std::vector<std::shared_ptr<PreparedPicture>>& versions, std::size_t index);
    // Takes a pending version's pixels if the background has made them.
    void Adopt(const PreparedPicture& version);

    PixelLayout layout_;
    std::size_t budgetBytes_;
    std::size_t bytes_ = 0;
    std::uint64_t made_ = 0;
    std::uint64_t nextId_ = 1;
    std::uint64_t lastSweep_ = 0;
    std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace Engine::Render
