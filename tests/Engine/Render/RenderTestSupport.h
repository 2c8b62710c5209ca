// Helpers shared by the drawing tests: pixel checks, small textures, a scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "Engine/Render/Color.h"
#include "Engine/Render/PixelBuffer.h"
#include "Engine/Render/Texture.h"

namespace Engine::Render::Testing {

using Rgba = std::array<std::uint8_t, 4>;

// Channels are in the order red, green, blue, alpha, with colour not multiplied by alpha.
inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kWhite{255, 255, 255, 255};
inline constexpr Rgba kBlack{0, 0, 0, 255};

// Whether every channel of the pixel at (x, y) is within `tolerance` of `expected`.
inline ::testing::AssertionResult PixelNear(const PixelBuffer& pixels, int x, int y, Rgba expected,
                                            int tolerance = 2) {
    const Rgba actual = pixels.At(x, y);
    for (std::size_t i = 0; i < 4; ++i) {
        // Stops at the first channel that is off, but the message prints all four of both colours.
        if (std::abs(static_cast<int>(actual[i]) - static_cast<int>(expected[i])) > tolerance) {
            return ::testing::AssertionFailure()
                   << "pixel (" << x << ", " << y << ") is (" << int(actual[0]) << ", " << int(actual[1]) << ", "
                   << int(actual[2]) << ", " << int(actual[3]) << "), expected (" << int(expected[0]) << ", "
                   << int(expected[1]) << ", " << int(expected[2]) << ", " << int(expected[3]) << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// Which of `palette` is nearest to `color`.
inline Rgba Nearest(Rgba color, std::initializer_list<Rgba> palette) {
    // An empty palette returns this, transparent black.
    Rgba best{};
    // Larger than any possible distance, which is at most 4 * 255 * 255 = 260100, so the first
    // candidate is always taken.
    int bestDistance = 1 << 30;
    for (const Rgba& candidate : palette) {
        int distance = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const int d = static_cast<int>(color[i]) - static_cast<int>(candidate[i]);
            distance += d * d;
        }
        // Strictly less, so on a tie the earlier palette entry wins. For example {200, 40, 0, 255}
        // is 4625 from red and 86225 from green.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

// A texture whose columns are painted, left to right, in the given colours, `width` texels each.
inline std::shared_ptr<Texture> StripedTexture(const std::vector<Rgba>& stripes, int width, int height) {
    const int total = width * static_cast<int>(stripes.size());
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < total; ++x) {
            // With a width of 2, columns 0 and 1 take stripe 0, columns 2 and 3 take stripe 1, and
            // so on. Each row repeats the same pattern.
            const Rgba& c = stripes[static_cast<std::size_t>(x / width)];
            rgba.insert(rgba.end(), c.begin(), c.end());
        }
    }
    return Texture::FromPixels(total, height, rgba, "stripes");
}

// Built by StripedTexture, so this texture is named "stripes" as well, and that is the name log
// messages show.
inline std::shared_ptr<Texture> SolidTexture(Rgba color, int width = 4, int height = 4) {
    return StripedTexture({color}, width, height);
}

// Removes an environment variable for the test's lifetime.
class UnsetEnv {
public:
    explicit UnsetEnv(const char* name) : name_(name) {
        // Copied into a string before the variable is removed, since the pointer from getenv need
        // not stay valid after that.
        if (const char* value = std::getenv(name)) saved_ = value;
        ::unsetenv(name);
    }
    ~UnsetEnv() {
        // A variable that was not set at construction has nothing to restore, so the environment
        // is left alone.
        if (saved_) ::setenv(name_, saved_->c_str(), 1);
    }
    // A copy would restore the variable a second time, at the end of its own lifetime.
    UnsetEnv(const UnsetEnv&) = delete;
    UnsetEnv& operator=(const UnsetEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; a string literal does.
    const char* name_;
    std::optional<std::string> saved_;
};

// A folder of its own for one test, removed afterwards.
class ScratchDir {
public:
    ScratchDir() {
        // Null when no test is running, so a ScratchDir has to be created inside a test or its
        // fixture, not as a global.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and process id keep tests running in parallel apart. Two of these alive
        // in one test would share the path, and the second would empty the first.
        path_ = std::filesystem::temp_directory_path() /
                ("mixstage-render-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                 std::to_string(::getpid()));
        // Clears what an earlier run that ended abruptly may have left under the same process id.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ignored;
        // The overload with an error code reports failure without throwing, as an exception
        // leaving a destructor would end the program.
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the folder while the other object still uses it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // Composes the path and creates nothing.
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace Engine::Render::Testing
