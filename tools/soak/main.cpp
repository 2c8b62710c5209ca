// mixstage_soak: drives the game's ad facade for a long stretch of simulated time on a troubled
// device and checks, after every step, the rules the screens rely on. Exit code 0 when no rule
// was broken, 1 when one was, 2 for bad input.
#include <fstream>
#include <iostream>

#include <CLI/CLI.hpp>

#include "Engine/Core/Resources.h"
#include "tools/soak/GameFacade.h"
#include "tools/soak/SoakRun.h"

int main(int argc, char** argv) {
    Soak::SoakOptions options;
    size_t listed = 20;
    bool networkMRec = false;
    std::string profile;
    CLI::App app{"Soaks the ad facade: random requests of every format and placement, a player on the test ads, trips to "
                 "the background and a device whose luck changes, for a stretch of simulated time, checking the ad rules "
                 "after every step."};
    // The defaults in the help texts are typed by hand, so a changed default needs its text
    // changed too.
    app.add_option("--minutes", options.minutes, "simulated minutes (60)")->check(CLI::Range(0.01, 100000.0));
    app.add_option("--seed", options.seed, "of everything random (1)");
    app.add_option("--fps", options.fps, "frame rate of the simulated game (30)")->check(CLI::Range(1, 1000));
    app.add_option("--device-profile", profile, "device profile (content/profiles/troubled.json)")->check(CLI::ExistingFile);
    app.add_flag("--network-mrec", networkMRec, "MRECs from the ad network's own view (UseNetworkMRec)");
    // The leading ! makes this a negated flag: giving it stores false in options.weather, leaving
    // it out keeps the default.
    app.add_flag("!--steady-device", options.weather, "keep the device as the profile says: no changing luck");
    app.add_option("--list", listed, "violations listed in full (20)");
    std::string logFile;
    app.add_option("--log", logFile, "writes every SDK call and callback, request, answer and violation to FILE");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help through this exception too, with code 0; its other codes become 2,
        // because 1 is kept for a broken rule.
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    options.profile = profile;
    std::filesystem::path settings = std::filesystem::path(MIXSTAGE_SOURCE_DIR) / "tools" / "soak" / "Resources";
    // The NetworkMRec folder takes the place of its parent as a root; it is not added to it.
    options.roots.push_back(networkMRec ? settings / "NetworkMRec" : settings);

    // Declared out here because the checker is given only a pointer to it, so it must outlive the
    // run.
    std::ofstream log;
    if (!logFile.empty()) {
        log.open(logFile);
        // Checked before the run, so a bad path is reported before any time is simulated.
        if (!log) {
            std::cerr << "mixstage_soak: --log \"" << logFile << "\" cannot be written\n";
            return 2;
        }
        options.checker.log = &log;
    }
    Soak::SoakResult result;
    try {
        // Only asset errors are turned into the exit code for bad input; other exceptions are not
        // caught here.
        result = Soak::SoakRun(options, Soak::MakeGameFacade).Run();
    } catch (const Engine::AssetError& e) {
        std::cerr << "mixstage_soak: " << e.what() << '\n';
        return 2;
    }
    Soak::PrintSoakReport(result, options, std::cout, listed);
    return result.ok() ? 0 : 1;
}
