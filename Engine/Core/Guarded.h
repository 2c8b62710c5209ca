// The one way the engine calls code that must not stop the frame: hooks, continuations,
// callbacks. Whatever leaves the call, a standard exception or anything else, becomes one
// Exception line "<context>: <what>" and the caller carries on.
//
//   Guarded("Continuation", action);
//   Guarded([&] { return fmt::format("Update of {} on '{}'", type, name); }, [&] { b.Update(); });
//
// The context is text, or a callable that makes it: it is only made when something was
// thrown, so a guarded call that succeeds builds no text and allocates nothing.
#pragma once

#include <concepts>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine {

namespace Detail {

// Writes the Exception line; never throws.
void ReportGuardedFailure(std::string_view context, std::string_view what) noexcept;

template <class Context>
void ReportGuarded(Context& context, std::string_view what) noexcept {
    if constexpr (std::is_invocable_v<Context&>) {
        // Making the context may itself fail (it may read a half-destroyed object): the
        // failure being reported must not get lost with it.
        try {
            const auto text = context();
            ReportGuardedFailure(std::string_view(text), what);
        } catch (...) {
            ReportGuardedFailure("(context unavailable)", what);
        }
    } else {
        ReportGuardedFailure(std::string_view(context), what);
    }
}

}  // namespace Detail

// Text, or a callable that returns text (a std::string, a string_view, a literal).
template <class Context>
concept GuardContext = std::convertible_to<const Context&, std::string_view> ||
                       (std::is_invocable_v<Context&> && std::convertible_to<std::invoke_result_t<Context&>, std::string_view>);

// Runs `f`; true when it ran to its end, false when something left it (and was logged).
template <GuardContext Context, class F>
bool Guarded(Context&& context, F&& f) noexcept {
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception& e) {
        Detail::ReportGuarded(context, e.what());
    } catch (...) {
        Detail::ReportGuarded(context, "unknown exception");
    }
    return false;
}

}  // namespace Engine
