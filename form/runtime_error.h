// Runtime errors: a failed toolkit operation or a fault in a handler, reported and survived.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace form {

// A toolkit operation that could not be carried out, such as a car moved to a place
// the window cannot hold. The message is the player's: Russian.
class RuntimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Tells the player about an error that no handler caught.
using RuntimeErrorReporter = void (*)(std::string_view message);

// The default report: one line on stderr and a critical message box.
void reportRuntimeError(std::string_view message);

// Tests replace the report to see it without a modal box; returns the previous one.
RuntimeErrorReporter setRuntimeErrorReporter(RuntimeErrorReporter reporter);

// Reports the exception being handled; only for use inside a catch block.
void reportCurrentException() noexcept;

// Runs one handler to completion. Whatever it throws is reported here and never
// crosses Qt's event loop; the handler has changed nothing past the failed step.
template <typename Handler>
void runHandler(Handler&& handler) noexcept
{
    try {
        handler();
    } catch (...) {
        reportCurrentException();
    }
}

} // namespace form
