/*
 * Hands trace lines to one writer shared by the whole process, and drops them while none is
 * installed.
 */
#include "Engine/Core/Trace.h"

namespace Engine {
namespace {

std::function<void(std::string_view, nlohmann::json)>& Writer() {
    // Built on first use, so it exists whenever a caller needs it.
    static std::function<void(std::string_view, nlohmann::json)> writer;
    return writer;
}

}  // namespace

void Trace::Write(std::string_view kind, nlohmann::json fields) {
    if (auto& w = Writer()) w(kind, std::move(fields));
}

bool Trace::enabled() { return static_cast<bool>(Writer()); }

void Trace::SetWriter(std::function<void(std::string_view, nlohmann::json)> writer) { Writer() = std::move(writer); }

}  // namespace Engine
