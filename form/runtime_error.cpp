// The report of a runtime error that no handler caught.
#include "form/runtime_error.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace form {
namespace {

void reportOnStderrAndScreen(std::string_view message)
{
    // The precision bounds the read, since a string_view need not end in a null; the line is out
    // before the modal box blocks.
    std::fprintf(stderr, "gravlan-zari: ошибка выполнения: %.*s\n", int(message.size()), message.data());
    QMessageBox::critical(
        QApplication::activeWindow(), QStringLiteral("Gravlan ZARI"),
        QStringLiteral("Ошибка выполнения: %1").arg(QString::fromUtf8(message.data(), qsizetype(message.size()))));
}

// Never null: it starts at the default, and the setter turns a null into that default, so reports
// call it unchecked.
RuntimeErrorReporter currentReporter = reportOnStderrAndScreen;

} // namespace

void reportRuntimeError(std::string_view message)
{
    currentReporter(message);
}

RuntimeErrorReporter setRuntimeErrorReporter(RuntimeErrorReporter reporter)
{
    RuntimeErrorReporter previous = currentReporter;
    currentReporter = reporter ? reporter : reportOnStderrAndScreen;
    return previous;
}

// A reporter must not throw: an exception leaving here would end the program.
void reportCurrentException() noexcept
{
    try {
        // Rethrows the exception in flight to sort it by type; with none in flight this calls
        // std::terminate.
        throw;
    } catch (const std::exception& error) {
        reportRuntimeError(error.what());
    } catch (...) {
        reportRuntimeError("неизвестная ошибка");
    }
}

} // namespace form
