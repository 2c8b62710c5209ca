// mixstage: the desktop game in a window, or the headless scenario runner.
#include <variant>

#include "App/Host/Host.h"
#include "content/Content.h"

int main(int argc, char** argv) {
    auto parsed = Host::ParseCommandLine(argc, argv);
    if (auto* code = std::get_if<int>(&parsed)) return *code;
    Host::GameSetup setup;
    setup.registerContent = [](Engine::Runtime& runtime) { return Content::Register(runtime); };
    setup.registerCommands = [](Engine::ScenarioCommands& commands) { Content::RegisterCommands(commands); };
    return Host::Run(std::get<Host::HostOptions>(parsed), setup);
}
