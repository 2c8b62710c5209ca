// One remote-configuration value as read by key: the text behind it and where it came from,
// read as a boolean, a 64-bit integer, a double or text by the platform's parsing rules.
//   boolean: "1", "true", "t", "yes", "y", "on" are true; "0", "false", "f", "no", "n", "off"
//            and "" are false (letters in any case);
//   integer: an optional sign and decimal digits, within 64 bits;
//   double:  a decimal or scientific number, finite.
// A key with no value reads false, 0, 0.0 and "" without complaint. A text that does not parse
// reads the same, and the platform writes an error line naming the key and the text (once for
// each key and text).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::RemoteConfig {

// Where a value came from: nowhere (no default, no server value), the defaults, the server.
enum class ValueSource { None, Default, Server };

std::string_view ToString(ValueSource source);

class ConfigValue {
public:
    using Reporter = std::function<void(const std::string& message)>;

    // What a read found: the key, its text (none: no value) and where it came from. Shared by
    // the values read while it stays the same, so that a value read every frame is not copied.
    struct Reading {
        std::string key;
        std::optional<std::string> text;
        ValueSource source = ValueSource::None;
        // The types (a bit each) it was already complained about as: one line is enough.
        mutable unsigned complained = 0;
    };

    ConfigValue(std::string key, std::optional<std::string> text, ValueSource source, std::shared_ptr<Reporter> reporter = {})
        : ConfigValue(std::make_shared<const Reading>(Reading{std::move(key), std::move(text), source}), std::move(reporter)) {}

    bool AsBool() const;
    int64_t AsLong() const;
    double AsDouble() const;
    std::string AsString() const { return reading_->text.value_or(""); }
    ValueSource Source() const { return reading_->source; }

    // The same readings without the fallback: none when there is a text that does not parse.
    std::optional<bool> TryBool() const;
    std::optional<int64_t> TryLong() const;
    std::optional<double> TryDouble() const;

    const std::string& key() const { return reading_->key; }
    bool HasValue() const { return reading_->text.has_value(); }

private:
    friend class RemoteConfigSdk;
    // A reading the platform shares: never none.
    ConfigValue(std::shared_ptr<const Reading> reading, std::shared_ptr<Reporter> reporter)
        : reading_(std::move(reading)), reporter_(std::move(reporter)) {}

    void Complain(std::string_view type, unsigned bit) const;

    std::shared_ptr<const Reading> reading_;
    std::weak_ptr<Reporter> reporter_;  // the platform's; a value kept longer stays quiet
};

}  // namespace Platform::RemoteConfig
