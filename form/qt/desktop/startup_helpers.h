// Waits of the Qt toolkit's start-up that run beside the main thread's own work.
#pragma once

#include <thread>

namespace form_qt {

// Two waits of start-up need not be taken one after the other (Linux): fontconfig reading its
// configuration and cache, and the connection to the session bus that Qt's accessibility
// bridge makes with the first label. Each runs on a thread of its own while the main thread
// goes on, and both are joined before the first window is built, so that every event is still
// handled on the one thread. Elsewhere they do nothing.
class StartupHelpers {
public:
    // Starts reading the font configuration; before the application object exists.
    StartupHelpers();
    ~StartupHelpers();
    StartupHelpers(const StartupHelpers&) = delete;
    StartupHelpers& operator=(const StartupHelpers&) = delete;

    // Starts connecting to the session bus; once the application object exists.
    void connectSessionBus();
    void join();

private:
    std::thread m_fontconfig;
    std::thread m_sessionBus;
};

// Settings that only help before the toolkit exists; none changes what the player sees. Call
// before any other thread starts: it sets environment variables.
void prepareEnvironment();

} // namespace form_qt
