// Ending the program from inside a test.
#include "program_end.h"

#include <QCoreApplication>
#include <QTimer>

namespace testing_support {

int runUntilTheProgramEnds(const std::function<void()>& action)
{
    QTimer::singleShot(0, action);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(loopLeftRunning); });
    guard.start(2000); // ms; ending takes one turn of the loop
    const int status = QCoreApplication::exec();
    guard.stop();
    return status;
}

} // namespace testing_support
