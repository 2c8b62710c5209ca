#include "App/Host/HostOptions.h"

#include <CLI/CLI.hpp>

namespace Host {

std::variant<HostOptions, int> ParseCommandLine(int argc, char** argv) {
    HostOptions o;
    CLI::App app{"MixStage: drag sounds onto the characters and mix them in time.\n"
                 "With no options it opens the game in a window; --headless runs it without a window\n"
                 "or sound card, driven by a scenario.",
                 "mixstage"};
    app.add_flag("--headless", o.headless, "Run without a window and without a sound card, at a fixed frame rate");
    app.add_option("--fps", o.fps, "Frames per second when headless")->check(CLI::Range(1, 1000));
    app.add_option("--seconds", o.seconds, "End after this many seconds of game time")->check(CLI::PositiveNumber);
    app.add_option("--scenario", o.scenario, "Scenario file to play (headless)")->check(CLI::ExistingFile);
    app.add_option("--record", o.record, "Write the mixed sound to this WAV file (headless)");
    app.add_option("--screenshots", o.screenshots, "Folder for the screenshots of 'screenshot' steps and the last frame");
    app.add_option("--trace", o.trace, "Write a trace of the run to this JSON-lines file");
    app.add_option("--data-dir", o.dataDir, "Folder for preferences and other data (default: the user's data folder)");
    app.add_option("--device-profile", o.deviceProfile, "Device profile (JSON) for the platform stand-ins")->check(CLI::ExistingFile);
    app.add_flag("--editor", o.editor, "Run as inside the engine's editor (the SDKs are absent)");
    app.add_option("--seed", o.seed, "Seed for anything random");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);  // prints help, or the error naming the option
        return code == 0 ? 0 : 2;
    }
    if (!o.headless && !o.record.empty()) {
        std::fprintf(stderr, "--record needs --headless: a window plays to the sound card\n");
        return 2;
    }
    if (!o.headless && !o.scenario.empty()) {
        std::fprintf(stderr, "--scenario needs --headless\n");
        return 2;
    }
    return o;
}

}  // namespace Host
