// Turning whatever a handler threw into the one line of its report.
#include "form/toolkit_error.h"

namespace form {

void reportCurrentException(ErrorReport& report) noexcept
{
    try {
        throw;
    } catch (const std::exception& error) {
        report.reportError(error.what());
    } catch (...) {
        report.reportError("неизвестная ошибка");
    }
}

} // namespace form
