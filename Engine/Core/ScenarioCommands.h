// The steps of the scenario language, in one registry: the runner's own verbs (wait, tap,
// expect text, ...), the platform stand-ins' and the content's, each with a check of its
// arguments that runs while the file is read, before anything runs. The language itself
// (docs/scenario.md) is read with SplitWords and Read below, by the headless runner and by
// every test that plays scenario lines, so that there is one way to read a line.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

// A scenario line that cannot be read: the text says what was wrong (the runner adds where).
class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScenarioCommand {
    std::string usage;  // e.g. "ad close"
    // The arguments after the verb; returns an error text when they are wrong.
    std::function<std::optional<std::string>(const std::vector<std::string>& args)> check;
    // Runs the step. Returns an error text when the step fails (a failed check ends the run).
    std::function<std::optional<std::string>(const std::vector<std::string>& args)> run;
};

// A line's words as Read found them: the command, the verb as registered (one word or two)
// and the arguments after it.
struct ScenarioCall {
    const ScenarioCommand* command = nullptr;
    std::string verb;
    std::vector<std::string> args;
};

class ScenarioCommands {
public:
    // A verb is one word ("wait") or two ("expect sdk", "sdk mediation"). Registering a verb
    // that is already there throws std::logic_error: two modules claiming one verb is a
    // mistake in the build, not something to settle by registration order.
    void Register(std::string verb, ScenarioCommand command);
    const ScenarioCommand* Find(const std::string& verb) const;
    const std::map<std::string, ScenarioCommand>& all() const { return commands_; }

    // The command the words name, a two-word verb before a one-word one ("expect sdk" before
    // "expect"), with its arguments checked. Throws ScenarioError saying what was wrong: an
    // unknown verb (listing the second words a first word takes, when it takes any), or what
    // the command's check found, with its usage. `words` must not be empty.
    ScenarioCall Read(const std::vector<std::string>& words) const;

private:
    std::map<std::string, ScenarioCommand> commands_;
};

// Splits a line into words: blanks separate them, double quotes group them (\" and \\ inside
// quotes), '#' outside quotes starts a comment. Throws ScenarioError on an unclosed quote.
// `stepEnd`, when given, receives where the step ends: at its comment, or the line's length.
std::vector<std::string> SplitWords(const std::string& line, size_t* stepEnd = nullptr);

}  // namespace Engine
