#pragma once
// The one way an operation guards itself: run its body, and when the body
// throws, trace "Exception Error in <operation>: <reason>" as a failure and
// hand back the operation's neutral result (empty text, false, 0, ...).
//
//     return Guarded::Call("GetPrivateGroupFileBytes", [&] { return read(); });
//     return Guarded::Call("IsThisIpAddressOK", [&] { return check(a); }, true);
#include <QString>
#include <exception>
#include <type_traits>
#include <utility>

namespace Guarded {
// "Exception Error in <operation>: <reason>".
QString Describe(const QString& operation, const std::exception& error);
// Traces the failure of `operation` in the trace log.
void TraceException(const QString& operation, const std::exception& error);
void TraceUnknownException(const QString& operation);

// Runs `body`; on an exception traces it and returns `neutral`.
template <class Body, class Result>
Result Call(const QString& operation, Body&& body, Result neutral) {
    try {
        return std::forward<Body>(body)();
    } catch (const std::exception& error) {
        TraceException(operation, error);
    } catch (...) {
        TraceUnknownException(operation);
    }
    return neutral;
}

// As above; the neutral result is the result type's empty value (nothing for
// a body that returns nothing).
template <class Body>
auto Call(const QString& operation, Body&& body) {
    using Result = std::invoke_result_t<Body&>;
    if constexpr (std::is_void_v<Result>) {
        try {
            std::forward<Body>(body)();
        } catch (const std::exception& error) {
            TraceException(operation, error);
        } catch (...) {
            TraceUnknownException(operation);
        }
    } else {
        return Call(operation, std::forward<Body>(body), Result{});
    }
}
}  // namespace Guarded
