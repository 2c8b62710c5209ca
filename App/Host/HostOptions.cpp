/*
 * Turns the command line into a HostOptions, or into an exit code when the program should stop.
 * CLI11 fills the text and flag fields directly, while the numbers arrive as text and pass through
 * strict converters. After parsing come checks of single values and then of combinations, and the
 * first mistake ends the work with one sentence from Refuse. Tests on app.count ask whether an
 * option was given, which its value alone cannot tell.
 */
#include "App/Host/HostOptions.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include <CLI/CLI.hpp>

#include "App/Host/ExitCode.h"

namespace Host {
namespace {

constexpr const char* kExitCodes =
    "Exit codes: 0 the run ended and every check passed; 1 a check or step failed;\n"
    "2 a bad option, scenario line, or a file or folder given that cannot be used;\n"
    "3 --seconds ended the run before the scenario's last step; 4 no display for the window.\n";

// What the person typed, quoted back to them.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Takes the text only if from_chars reads it to its last character, so "60fps", "60.0", " 60" and
// "+60" are refused. A number too big for int sets ec. Both bounds are allowed values: with 1 and
// 1000, "1" and "1000" pass and "0" does not.
std::optional<int> WholeNumber(const std::string& text, int low, int high) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

// "0.5" passes, and so does "1e3", as 1000. The upper limit itself is still allowed, while 0 is
// not.
std::optional<double> Seconds(const std::string& text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan" as doubles. NaN would slip past both comparisons on
    // the next line, as they are false for it, so isfinite has to catch it here.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    if (value <= 0 || value > kMaxSeconds) return std::nullopt;
    return value;
}

// An unsigned from_chars takes no minus sign, so "-1" is refused instead of wrapping round to a
// huge seed. No bounds are needed, since the range of uint64_t is the allowed range and anything
// beyond it sets ec.
std::optional<uint64_t> Seed(const std::string& text) {
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A file the program reads: there, and a file rather than a folder.
std::optional<std::string> CheckReadableFile(const std::string& option, const std::string& path) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) return option + " " + Quoted(path) + ": there is no such file";
    if (std::filesystem::is_directory(status)) return option + " " + Quoted(path) + " is a folder, not a file";
    return std::nullopt;
}

int Refuse(const std::string& message) {
    std::fprintf(stderr, "mixstage: %s\n", message.c_str());
    return ExitCode::kBadInput;
}

}  // namespace

std::variant<HostOptions, int> ParseCommandLine(int argc, char** argv) {
    HostOptions o;
    // The numbers are read as text and checked here, so that a mistake gets a sentence rather
    // than the parser's own wording.
    std::string fps, seconds, seed;
    CLI::App app{"MixStage: drag sounds onto the characters and mix them in time.\n"
                 "With no options it opens the game in a window; --headless runs it without a window\n"
                 "or sound card, driven by a scenario.",
                 "mixstage"};
    app.footer(kExitCodes);
    app.add_flag("--headless", o.headless, "Run without a window and without a sound card, at a fixed frame rate");
    app.add_option("--fps", fps, "Frames per second when headless (1 to 1000; 60 unless told)")->type_name("N");
    app.add_option("--seconds", seconds, "End after this many seconds (more than 0, up to 1000000)")->type_name("S");
    app.add_option("--scenario", o.scenario, "Scenario file to play (headless)")->type_name("FILE");
    app.add_option("--record", o.record, "Write the mixed sound to this WAV file (headless)")->type_name("FILE");
    app.add_option("--screenshots", o.screenshots, "Folder for the screenshots of 'screenshot' steps and the last frame (headless)")
        ->type_name("DIR");
    app.add_option("--trace", o.trace, "Write a trace of the run to this JSON-lines file")->type_name("FILE");
    app.add_option("--data-dir", o.dataDir, "Folder for preferences and other data (default: the user's data folder)")->type_name("DIR");
    app.add_option("--device-profile", o.deviceProfile, "Device profile (JSON) for the platform stand-ins")->type_name("FILE");
    app.add_option("--scene", o.scene, "Start in this registered scene (for example StagePreview1) instead of the start scene")
        ->type_name("NAME");
    app.add_flag("--editor", o.editor, "Run as inside the engine's editor (the SDKs are absent)");
    app.add_option("--seed", seed, "Seed for anything random (a whole number of 0 or more)")->type_name("N");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CLI11 reports a request for help as an exception; exit prints the text and gives 0. This
        // handler has to stand before the one for ParseError, a base class that would turn help
        // into a mistake.
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ArgumentMismatch& e) {
        // "--fps: 1 required N missing": the option came without its value.
        std::string text = e.what();
        // With no colon in the text, find gives npos and substr keeps the whole of it.
        return Refuse(text.substr(0, text.find(':')) + " needs a value (see mixstage --help)");
    } catch (const CLI::ParseError& e) {
        std::string text = e.what();
        // The parser's sentence follows "mixstage: ", so its first letter is lowered. The cast is
        // needed because tolower is undefined for negative char values.
        if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
        return Refuse(text + " (see mixstage --help)");
    }
    // Without the option the default in HostOptions stays. Testing count rather than the text
    // means that an empty value is refused instead of passing as not given.
    if (app.count("--fps")) {
        auto value = WholeNumber(fps, 1, kMaxFps);
        if (!value) return Refuse("--fps must be a whole number from 1 to " + std::to_string(kMaxFps) + ", not " + Quoted(fps));
        o.fps = *value;
    }
    if (app.count("--seconds")) {
        o.seconds = Seconds(seconds);
        if (!o.seconds) return Refuse("--seconds must be a number of seconds above 0 and up to 1000000, not " + Quoted(seconds));
    }
    if (app.count("--seed")) {
        auto value = Seed(seed);
        if (!value) return Refuse("--seed must be a whole number from 0 to 18446744073709551615, not " + Quoted(seed));
        o.seed = *value;
    }
    // These two are read, so they must exist already; a missing one is refused before a window or
    // a folder is made.
    for (auto [option, path] : {std::pair<const char*, const std::string*>{"--scenario", &o.scenario}, {"--device-profile", &o.deviceProfile}})
        if (app.count(option))
            if (auto error = CheckReadableFile(option, *path)) return Refuse(*error);
    // These are written, so they need not exist yet and only an empty path is refused here. Later
    // code takes an empty string to mean that the option was not given, and would drop it without
    // a word.
    for (auto [option, path] : {std::pair<const char*, const std::string*>{"--data-dir", &o.dataDir},
                                {"--screenshots", &o.screenshots}, {"--trace", &o.trace}, {"--record", &o.record}})
        if (app.count(option) && path->empty()) return Refuse(std::string(option) + " needs a path, not an empty text");
    if (app.count("--scene") && o.scene.empty()) return Refuse("--scene needs the name of a scene, not an empty text");
    // Empty texts were refused above, so a filled string here means the option was given. --fps
    // needs count, as o.fps holds 60 even when nobody asked for it.
    if (!o.headless) {
        if (!o.record.empty()) return Refuse("--record needs --headless: a window plays to the sound card");
        if (!o.scenario.empty()) return Refuse("--scenario needs --headless");
        if (!o.screenshots.empty()) return Refuse("--screenshots needs --headless: the window takes no screenshots");
        if (app.count("--fps")) return Refuse("--fps needs --headless: the window runs at the game's own frame rate");
    }
    return o;
}

}  // namespace Host
