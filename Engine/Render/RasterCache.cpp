/*
 * Keeps rasterised pictures as files of a fixed header followed by tightly packed RGBA rows. Store
 * and Find get the path from FileFor, which asks Folder, and both must agree on the header's order
 * and widths. Find believes a file only after checking its length, key and checksum, and deletes
 * one that fails; Store writes a temporary file and renames it into place. The folder setting is
 * shared by all threads behind a mutex, while the file work runs without that lock.
 */
#include "Engine/Render/RasterCache.h"

#include <SDL.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Engine/Render/SvgDocument.h"

namespace Engine::Render {

namespace {

// A file that starts with anything else fails the check in Find and is removed, so changing these
// bytes discards the files already kept.
constexpr std::array<char, 8> kMagic{'M', 'X', 'P', 'I', 'C', '1', '\0', '\0'};
// Magic at 0, width at 8, height at 12, source hash at 16, checksum of the pixels at 24, pixels
// from 32. Find reads at these offsets as plain numbers, so they must change together with Store.
constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 8 + 8;

// An empty value counts only for the first variable; an empty XDG_CACHE_HOME or HOME is passed
// over as if unset.
std::filesystem::path DefaultFolder() {
    if (const char* chosen = std::getenv("MIXSTAGE_PICTURE_CACHE")) return chosen;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "mixstage" / "pictures";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".cache" / "mixstage" / "pictures";
    return {};
}

struct Settings {
    std::mutex mutex;
    // Unset differs from an empty path: unset makes Folder look at the environment, empty means
    // the cache is off.
    std::optional<std::filesystem::path> folder;  // none until first asked
};

Settings& State() {
    static Settings settings;
    return settings;
}

// Lowest byte first whatever the machine: 300 in 4 bytes is written as 2C 01 00 00.
void PutLe(std::vector<unsigned char>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

std::uint64_t GetLe(const unsigned char* in, int bytes) {
    std::uint64_t value = 0;
    // Widened before the shift, as an int cannot be shifted by the 32 bits and more that an 8-byte
    // value needs.
    for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    return value;
}

void Say(std::string* warning, const std::string& text) {
    // The first message is kept; a later one does not overwrite it.
    if (warning && warning->empty()) *warning = text;
}

// A folder that cannot be written stays so for every picture: said once, not once per picture.
void SayWriteFailure(std::string* warning, const std::filesystem::path& file) {
    // The exchange tests and sets in one step, so threads that fail at the same moment do not both
    // report it.
    static std::atomic<bool> said{false};
    if (!said.exchange(true)) Say(warning, "Render: cannot write the picture cache file '" + file.string() + "'; pictures are not kept");
}

}  // namespace

void RasterCache::SetFolder(std::filesystem::path folder) {
    std::lock_guard lock(State().mutex);
    State().folder = std::move(folder);
}

// The environment is read at most once, and not at all if SetFolder came first. The path is
// returned as a copy, since another thread may set a new one as soon as the lock is released.
std::filesystem::path RasterCache::Folder() {
    std::lock_guard lock(State().mutex);
    if (!State().folder) State().folder = DefaultFolder();
    return *State().folder;
}

std::filesystem::path RasterCache::FileFor(std::uint64_t sourceHash, int width, int height) {
    const std::filesystem::path folder = Folder();
    if (folder.empty()) return {};
    char name[64];
    // Hash 0xAB at 64 × 32 gives 00000000000000ab-64x32.pic. The longest possible name fits the
    // buffer.
    std::snprintf(name, sizeof name, "%016llx-%dx%d.pic", static_cast<unsigned long long>(sourceHash), width, height);
    return folder / name;
}

SurfacePtr RasterCache::Find(std::uint64_t sourceHash, int width, int height, std::string* warning) {
    const std::filesystem::path file = FileFor(sourceHash, width, height);
    // Sizes are checked before the payload is computed, as a negative one would turn into a huge
    // unsigned count.
    if (file.empty() || width <= 0 || height <= 0) return nullptr;
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;  // not cached yet: the usual miss
    const std::size_t payload = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    std::vector<unsigned char> bytes(kHeaderBytes + payload);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The file must hold exactly the expected bytes: a short one fails the count, and a longer one
    // fails because peek still finds a byte.
    const bool complete = in.gcount() == static_cast<std::streamsize>(bytes.size()) && in.peek() == std::char_traits<char>::eof();
    const unsigned char* h = bytes.data();
    const bool valid = complete && std::memcmp(h, kMagic.data(), kMagic.size()) == 0 &&
                       GetLe(h + 8, 4) == static_cast<std::uint64_t>(width) && GetLe(h + 12, 4) == static_cast<std::uint64_t>(height) &&
                       GetLe(h + 16, 8) == sourceHash && GetLe(h + 24, 8) == HashBytes(h + kHeaderBytes, payload);
    if (!valid) {
        in.close();
        std::error_code ignored;
        // If it cannot be removed, the picture is still just a miss.
        std::filesystem::remove(file, ignored);
        Say(warning, "Render: the picture cache file '" + file.string() + "' was damaged or stale; made the picture again");
        return nullptr;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    // The file itself is good here, so it stays for a later try.
    if (!surface) return nullptr;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::memcpy(static_cast<unsigned char*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                    h + kHeaderBytes + static_cast<std::size_t>(y) * row, row);
    }
    return surface;
}

void RasterCache::Store(std::uint64_t sourceHash, int width, int height, SDL_Surface* surface, std::string* warning) {
    const std::filesystem::path file = FileFor(sourceHash, width, height);
    // The surface must have the size it is filed under, because Find rebuilds the rows from the
    // key's width and height.
    if (file.empty() || !surface || surface->w != width || surface->h != height) return;
    SurfacePtr converted;
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) return;
        rgba = converted.get();
    }
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Rows are packed without the surface's padding, so the checksum covers only picture bytes,
    // the same run that Find hashes.
    std::vector<unsigned char> pixels(row * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * row,
                    static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch, row);
    }
    std::vector<unsigned char> header(kMagic.begin(), kMagic.end());
    PutLe(header, static_cast<std::uint64_t>(width), 4);
    PutLe(header, static_cast<std::uint64_t>(height), 4);
    PutLe(header, sourceHash, 8);
    PutLe(header, HashBytes(pixels.data(), pixels.size()), 8);

    std::error_code ec;
    // An error here is not looked at: without the folder, opening the temporary file fails and is
    // reported below.
    std::filesystem::create_directories(file.parent_path(), ec);
    static std::atomic<unsigned> counter{0};
    std::ostringstream temporary;
    // The process id separates processes and the counter separates calls within one. The name
    // extends the final path, so both lie in the same folder and the rename need not cross file
    // systems.
    temporary << file.string() << ".tmp" << ::getpid() << '-' << std::hash<std::thread::id>{}(std::this_thread::get_id()) << '-'
              << counter.fetch_add(1);
    {
        // The inner scope closes the stream before the rename, so buffered bytes are not still
        // waiting when the file gets its final name.
        std::ofstream out(temporary.str(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
        out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
        // A failed open makes the writes fail too, so one test covers both.
        if (!out) {
            out.close();
            std::filesystem::remove(temporary.str(), ec);
            SayWriteFailure(warning, file);
            return;
        }
    }
    // An existing file for the same key is replaced.
    std::filesystem::rename(temporary.str(), file, ec);
    if (ec) {
        std::filesystem::remove(temporary.str(), ec);
        SayWriteFailure(warning, file);
    }
}

}  // namespace Engine::Render
