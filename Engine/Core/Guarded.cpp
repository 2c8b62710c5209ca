#include "Engine/Core/Guarded.h"

#include "Engine/Log/Log.h"

namespace Engine::Detail {

void ReportGuardedFailure(std::string_view context, std::string_view what) noexcept {
    try {
        std::string line;
        line.reserve(context.size() + 2 + what.size());
        line.append(context).append(": ").append(what);
        Log::Exception(line);
    } catch (...) {
        // Out of memory, or a sink that failed: there is nowhere left to report it.
    }
}

}  // namespace Engine::Detail
