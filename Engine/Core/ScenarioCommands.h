// Scenario steps contributed by engine modules and platform stand-ins. The headless runner
// owns the language (docs/scenario.md); a module registers its own verbs here, each with a
// check of its arguments that runs while the file is parsed, before anything runs.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct ScenarioCommand {
    std::string usage;  // e.g. "ad close"
    // The arguments after the verb; returns an error text when they are wrong.
    std::function<std::optional<std::string>(const std::vector<std::string>& args)> check;
    // Runs the step. Returns an error text when the step fails (a failed check ends the run).
    std::function<std::optional<std::string>(const std::vector<std::string>& args)> run;
};

class ScenarioCommands {
public:
    void Register(std::string verb, ScenarioCommand command) { commands_[std::move(verb)] = std::move(command); }
    const ScenarioCommand* Find(const std::string& verb) const {
        auto it = commands_.find(verb);
        return it == commands_.end() ? nullptr : &it->second;
    }
    const std::map<std::string, ScenarioCommand>& all() const { return commands_; }

private:
    std::map<std::string, ScenarioCommand> commands_;
};

}  // namespace Engine
