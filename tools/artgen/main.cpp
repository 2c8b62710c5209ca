// mixstage_artgen: draws the game's pictures (characters in three poses, the empty character,
// stages, lobby tiles and panels, tray and mute icons) as SVG, writes the characters' dances
// and idle breathing as animator controllers and the sound and theme catalogues that tie each
// sound to its clip, picture and dance. The output is committed under content/Resources; it
// depends on nothing but this code, so running the generator again changes nothing unless the
// code changed. --check compares instead of writing.
#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/artgen/Output.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws the game's pictures and writes its dances and catalogues"};
    std::string out;
    bool check = false;
    app.add_option("resources", out, "the content's Resources folder")->required();
    app.add_flag("--check", check, "report files that differ from what the generator makes, and write nothing");
    CLI11_PARSE(app, argc, argv);

    const Tools::ArtGen::Files files = Tools::ArtGen::MakeContent();
    int differ = 0;
    for (const auto& [relative, text] : files) {
        const fs::path file = fs::path(out) / relative;
        if (ReadText(file) == text) continue;
        ++differ;
        if (check) {
            fmt::print(stderr, "mixstage_artgen: {} is {}\n", file.string(), fs::exists(file) ? "not what the generator makes" : "missing");
            continue;
        }
        fs::create_directories(file.parent_path());
        std::ofstream writer(file, std::ios::binary);
        writer << text;
        if (!writer) {
            fmt::print(stderr, "mixstage_artgen: cannot write {}\n", file.string());
            return 1;
        }
    }
    if (check) {
        if (differ > 0) {
            fmt::print(stderr, "mixstage_artgen: {} of {} files are out of date; run mixstage_artgen {}\n", differ, files.size(), out);
            return 1;
        }
        fmt::print("mixstage_artgen: all {} files are up to date\n", files.size());
        return 0;
    }
    fmt::print("mixstage_artgen: wrote {} of {} files in {}\n", differ, files.size(), out);
    return 0;
}
