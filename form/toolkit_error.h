// The runtime error of a failed toolkit operation, and the handler runner that reports it.
#pragma once

#include <stdexcept>
#include <string_view>

namespace form {

// A toolkit operation that could not be carried out, such as a car moved to a place the
// window cannot hold or a layout that names a control it does not hold. The message is the
// player's: Russian.
class ToolkitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a runtime error that no handler caught is told to the player.
class ErrorReport {
public:
    virtual void reportError(std::string_view message) = 0;

protected:
    ~ErrorReport() = default;
};

// Reports the exception being handled; only for use inside a catch block.
void reportCurrentException(ErrorReport& report) noexcept;

// Runs one handler to completion. Whatever it throws is reported and never crosses the
// toolkit's event loop; the handler has changed nothing past the failed step.
template <typename Handler>
void runHandler(ErrorReport& report, Handler&& handler) noexcept
{
    try {
        handler();
    } catch (...) {
        reportCurrentException(report);
    }
}

} // namespace form
