// Resources by path: data assets parsed from JSON into typed records, templates, and any asset
// kind with a registered loader (audio clips, sprites, animator controllers, fonts).
//
// A data asset is a struct with a Visit member naming its fields:
//   struct SDKConfigSetting { std::string appKey; bool testMode = false;
//       template <class V> void Visit(V& v) { v("appKey", appKey); v("testMode", testMode); } };
// Fields missing from the file keep their constructor defaults; a field of the wrong type is an
// error naming the file and the field, and the load gives none.
#pragma once

#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/Math.h"
#include "Engine/Core/Scheduler.h"

namespace Engine {

class GameObject;
class Runtime;

class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A registered builder that makes a fresh object tree; found by resource path.
class Transform;
struct TemplateDef {
    std::string path;
    std::string rootName;
    std::function<void(GameObject& root)> build;
    std::function<std::unique_ptr<Transform>()> makeTransform;  // none: a plain Transform
};
using Template = std::shared_ptr<const TemplateDef>;

class JsonReader;

template <class T>
concept DataAssetType = std::is_default_constructible_v<T> && requires(T& t, JsonReader& r) { t.Visit(r); };

template <class T>
struct ResourceRequestState {
    bool isDone = false;
    std::shared_ptr<T> asset;
};

// An asynchronous load: done in a later frame step, never inside the call that asked.
template <class T>
class ResourceRequest {
public:
    explicit ResourceRequest(std::shared_ptr<ResourceRequestState<T>> s) : state_(std::move(s)) {}
    bool isDone() const { return state_->isDone; }
    const std::shared_ptr<T>& asset() const { return state_->asset; }
    WaitSpec spec() const {
        auto s = state_;
        return {WaitSpec::Kind::Condition, 0, [s] { return s->isDone; }};
    }

private:
    std::shared_ptr<ResourceRequestState<T>> state_;
};

class Resources {
public:
    using AnyLoader = std::function<std::shared_ptr<void>(const std::filesystem::path& file)>;

    explicit Resources(Runtime& runtime);
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // Folders searched in order for "<root>/<path><extension>".
    void AddRoot(std::filesystem::path folder);
    const std::vector<std::filesystem::path>& roots() const { return roots_; }

    template <class T>
    void RegisterLoader(std::vector<std::string> extensions, std::function<std::shared_ptr<T>(const std::filesystem::path&)> load) {
        loaders_[typeid(T)] = {std::move(extensions), [load = std::move(load)](const std::filesystem::path& f) {
                                   return std::static_pointer_cast<void>(load(f));
                               }};
    }
    // The root is named after the last segment of `path`.
    void RegisterTemplate(std::string path, std::function<void(GameObject& root)> build,
                          std::function<std::unique_ptr<Transform>()> makeTransform = {});

    // The asset at `path`, loaded once and kept until unused; none when nothing is there.
    template <class T>
    std::shared_ptr<T> Get(std::string_view path);
    template <class T>
    ResourceRequest<T> GetAsync(std::string_view path);
    // Loads those of `paths` not cached yet side by side on worker threads, and caches them, for
    // a scene about to use many of them in its first frame. Only for a kind whose loader is safe
    // off the main thread (audio clips); a path that cannot be loaded is logged as Get would.
    template <class T>
    void Preload(const std::vector<std::string>& paths) {
        StartPreloadAny(typeid(T), paths);
        FinishPreloads();
    }
    // As Preload, but returns at once, so that the caller builds the rest of its scene while
    // the threads load: a Get of one of them meanwhile waits for that one alone, and
    // FinishPreloads waits for the others and caches them.
    template <class T>
    void StartPreload(const std::vector<std::string>& paths) {
        StartPreloadAny(typeid(T), paths);
    }
    void FinishPreloads();
    // Drops cached assets nobody else holds; returns how many.
    int UnloadUnusedAssets();
    // Lets go of the cached asset of kind T at `path`, held or not: the next load reads it
    // afresh, and its memory goes once its other holders let go. True when one was cached.
    // Templates are registered code, not cached assets: there is nothing of theirs to let go.
    template <class T>
    bool Unload(std::string_view path) {
        return UnloadAny(typeid(T), path);
    }

    // The file for `path` with one of `extensions`, searching the roots in order.
    std::optional<std::filesystem::path> Resolve(std::string_view path, const std::vector<std::string>& extensions) const;

    // Static access through the current runtime, as game code expects it.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path);
    template <class T>
    static ResourceRequest<T> LoadAsync(std::string_view path);
    static int UnloadUnused();
    template <class T>
    static bool UnloadAsset(std::string_view path) {
        return Current().Unload<T>(path);
    }

private:
    struct Loader {
        std::vector<std::string> extensions;
        AnyLoader load;
    };
    std::shared_ptr<void> GetAny(std::type_index type, std::string_view path, const Loader* fallback);
    struct PreloadBatch;
    void StartPreloadAny(std::type_index type, const std::vector<std::string>& paths);
    // The asset of a preload started for (type, path), waited for, cached and its error logged;
    // `found` says whether there was one.
    std::shared_ptr<void> TakePreloaded(std::type_index type, const std::string& path, bool& found);
    bool UnloadAny(std::type_index type, std::string_view path);
    void ScheduleNextFrame(std::function<void()> action);
    static Resources& Current();

    Runtime& runtime_;
    std::vector<std::filesystem::path> roots_;
    std::map<std::type_index, Loader> loaders_;
    std::map<std::string, Template, std::less<>> templates_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
    std::vector<std::unique_ptr<PreloadBatch>> preloads_;  // started and not yet finished
};

// --- JSON into records ------------------------------------------------------------------------

nlohmann::json ReadJsonFile(const std::filesystem::path& file);

class JsonReader {
public:
    JsonReader(const nlohmann::json& object, std::string file, std::string path)
        : object_(object), file_(std::move(file)), path_(std::move(path)) {}

    template <class F>
    void operator()(const char* name, F& field) {
        auto it = object_.find(name);
        if (it == object_.end()) return;
        Read(*it, field, path_.empty() ? std::string(name) : path_ + "." + name);
    }

    template <class F>
    void Read(const nlohmann::json& j, F& out, const std::string& path);

    [[noreturn]] void Fail(const std::string& path, const char* expected, const nlohmann::json& got) const;
    // A number of the right kind whose value the field's type cannot hold.
    [[noreturn]] void FailRange(const std::string& path, const std::string& range, const nlohmann::json& got) const;
    const std::string& file() const { return file_; }

private:
    // Numbers from a file are checked against the field's type before they are converted: a
    // value out of its range would otherwise wrap (integers) or become infinity (floats).
    template <class I>
    I ReadInteger(const nlohmann::json& j, const std::string& path);
    template <class R>
    R ReadReal(const nlohmann::json& j, const std::string& path);

    const nlohmann::json& object_;
    std::string file_;
    std::string path_;
};

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};

template <class F>
void JsonReader::Read(const nlohmann::json& j, F& out, const std::string& path) {
    if constexpr (std::is_same_v<F, bool>) {
        if (!j.is_boolean()) Fail(path, "a boolean", j);
        out = j.get<bool>();
    } else if constexpr (std::is_enum_v<F>) {
        out = static_cast<F>(ReadInteger<std::underlying_type_t<F>>(j, path));
    } else if constexpr (std::is_integral_v<F>) {
        out = ReadInteger<F>(j, path);
    } else if constexpr (std::is_floating_point_v<F>) {
        out = ReadReal<F>(j, path);
    } else if constexpr (std::is_same_v<F, std::string>) {
        if (!j.is_string()) Fail(path, "a string", j);
        out = j.get<std::string>();
    } else if constexpr (std::is_same_v<F, Vec2> || std::is_same_v<F, Vec3>) {
        if (!j.is_array() || j.size() < (std::is_same_v<F, Vec2> ? 2u : 3u)) Fail(path, "an array of numbers", j);
        for (const auto& n : j)
            if (!n.is_number()) Fail(path, "an array of numbers", j);
        out.x = ReadReal<float>(j[0], path + "[0]");
        out.y = ReadReal<float>(j[1], path + "[1]");
        if constexpr (std::is_same_v<F, Vec3>) out.z = ReadReal<float>(j[2], path + "[2]");
    } else if constexpr (IsVector<F>::value) {
        if (!j.is_array()) Fail(path, "an array", j);
        F items;
        items.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            typename F::value_type item{};
            Read(j[i], item, path + "[" + std::to_string(i) + "]");
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else if constexpr (IsSharedPtr<F>::value) {
        // A reference to another asset, by its resource path.
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) Fail(path, "an asset path", j);
        out = Resources::Load<typename F::element_type>(j.get<std::string>());
        if (!out) throw AssetError(file_ + ": field '" + path + "' names asset '" + j.get<std::string>() + "', which is not there");
    } else if constexpr (DataAssetType<F>) {
        if (!j.is_object()) Fail(path, "an object", j);
        JsonReader nested(j, file_, path);
        out.Visit(nested);
    } else {
        static_assert(sizeof(F) == 0, "this field type cannot be read from a data asset");
    }
}

template <class I>
I JsonReader::ReadInteger(const nlohmann::json& j, const std::string& path) {
    if (!j.is_number_integer()) Fail(path, "an integer", j);
    using Limits = std::numeric_limits<I>;
    // JSON keeps non-negative integers unsigned and negative ones signed, each in 64 bits.
    const bool fits = j.is_number_unsigned() ? std::in_range<I>(j.get<uint64_t>()) : std::in_range<I>(j.get<int64_t>());
    if (!fits) FailRange(path, "an integer from " + std::to_string(Limits::min()) + " to " + std::to_string(Limits::max()), j);
    return j.is_number_unsigned() ? static_cast<I>(j.get<uint64_t>()) : static_cast<I>(j.get<int64_t>());
}

template <class R>
R JsonReader::ReadReal(const nlohmann::json& j, const std::string& path) {
    if (!j.is_number()) Fail(path, "a number", j);
    // A parsed number is finite (the parser refuses 1e400) but may not fit a float; one built in
    // code may also be infinite or not a number.
    const double value = j.get<double>();
    constexpr double largest = static_cast<double>(std::numeric_limits<R>::max());
    if (!(value >= -largest && value <= largest))
        FailRange(path, std::is_same_v<R, float> ? "a number within a float's range (about -3.4e38 to 3.4e38)" : "a finite number", j);
    return static_cast<R>(value);
}

// Parses a data asset from JSON text; throws AssetError naming `file` and the field.
template <DataAssetType T>
T ParseDataAsset(const nlohmann::json& j, const std::string& file) {
    if (!j.is_object()) throw AssetError(file + ": a data asset must be a JSON object");
    T value{};
    JsonReader reader(j, file, "");
    value.Visit(reader);
    return value;
}

template <class T>
std::shared_ptr<T> Resources::Get(std::string_view path) {
    if constexpr (std::is_same_v<T, const TemplateDef> || std::is_same_v<T, TemplateDef>) {
        auto it = templates_.find(path);
        if (it == templates_.end()) return nullptr;
        return std::const_pointer_cast<T>(it->second);
    } else if constexpr (DataAssetType<T>) {
        static const Loader jsonLoader{{".json"}, [](const std::filesystem::path& f) -> std::shared_ptr<void> {
                                           return std::make_shared<T>(ParseDataAsset<T>(ReadJsonFile(f), f.string()));
                                       }};
        return std::static_pointer_cast<T>(GetAny(typeid(T), path, &jsonLoader));
    } else {
        return std::static_pointer_cast<T>(GetAny(typeid(T), path, nullptr));
    }
}

template <class T>
ResourceRequest<T> Resources::GetAsync(std::string_view path) {
    auto state = std::make_shared<ResourceRequestState<T>>();
    ScheduleNextFrame([this, state, p = std::string(path)] {
        state->asset = Get<T>(p);
        state->isDone = true;
    });
    return ResourceRequest<T>(state);
}

template <class T>
std::shared_ptr<T> Resources::Load(std::string_view path) {
    return Current().Get<T>(path);
}
template <class T>
ResourceRequest<T> Resources::LoadAsync(std::string_view path) {
    return Current().GetAsync<T>(path);
}

}  // namespace Engine
