// Qt's messages held while the game starts; a failed start told in one line with status 1.
#include "form/qt/desktop/start_watch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QWidget>
#include <QWindow>

#include <glib.h>
#include <unistd.h>
#include <wayland-client-core.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace form_qt {
namespace {

// How long the display may take to answer before the game gives up on it: far more than any
// real start needs, even from a cold disk, and short enough that a player still sees the answer.
constexpr std::chrono::seconds screenDeadline{10};

// The categories whose debug messages say which platform Qt tries and why one failed to load;
// the watch listens to them while the platform starts.
constexpr const char* platformCategory = "qt.qpa.plugin";
constexpr const char* libraryCategory = "qt.core.library";

// Qt's display platforms that start and take the game's windows but show them on no screen:
// vkkhrdisplay shows Vulkan surfaces only. Qt has no way to ask a platform that: vkkhrdisplay
// exposes a widget's window and gives it a backing store as X11 does. (Offscreen and minimal
// show nothing either, but they are Qt's headless platforms, chosen on purpose.)
constexpr std::array<std::string_view, 1> platformsWithNoScreen{"vkkhrdisplay"};

struct HeldMessage {
    QtMsgType type;
    std::string category;
    std::string text; // its first line
};

} // namespace

struct StartWatch::State {
    std::mutex mutex;
    std::condition_variable over; // the first window is on the screen, or the watch is gone
    bool ended = false;
    bool holding = true;
    bool platformUp = false;
    std::string platform; // the one that started, once it has
    std::vector<HeldMessage> held;
    QtMessageHandler previousHandler = nullptr;
    QLoggingCategory::CategoryFilter previousFilter = nullptr;
    guint glibHandler = 0;
    std::thread deadline;
    std::unique_ptr<QObject> screenWatch;
};

namespace {

// Qt's message handler, category filter and the exit hook are plain functions: they find the
// watch through this one pointer.
std::atomic<StartWatch::State*> activeWatch{nullptr};

std::string firstLine(std::string text)
{
    if (const std::size_t end = text.find('\n'); end != std::string::npos)
        text.resize(end);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// The platform a message of Qt's platform loader says it tries now, if it says so.
std::optional<std::string> attemptedPlatform(const std::string& text)
{
    constexpr std::string_view marker = "Attempting to load Qt platform plugin \"";
    const std::size_t start = text.find(marker);
    if (start == std::string::npos)
        return std::nullopt;
    const std::size_t name = start + marker.size();
    return text.substr(name, text.find('"', name) - name);
}

// One platform that Qt tried, and in Qt's own words why it did not start.
struct Attempt {
    std::string platform;
    std::string cause;
    bool causeIsWarning = false;
    bool ended = false; // Qt's loader has said how it went
};

// The platforms Qt tried, in its order, from what it said while it tried them: the cause of
// each is the last warning it gave, else its loader's reason for not loading the plugin, else
// what Qt's platform loader itself said.
std::vector<Attempt> attemptsOf(const std::vector<HeldMessage>& held)
{
    std::vector<Attempt> attempts;
    for (const HeldMessage& message : held) {
        if (message.category == platformCategory) {
            if (auto platform = attemptedPlatform(message.text)) {
                attempts.push_back({.platform = *platform, .cause = {}});
            } else if (!attempts.empty() && message.text.starts_with("Successfully loaded")) {
                attempts.back().cause.clear();
                attempts.back().causeIsWarning = false;
            } else if (!attempts.empty() && message.type != QtDebugMsg && !attempts.back().ended) {
                attempts.back().ended = true;
                if (attempts.back().cause.empty())
                    attempts.back().cause = message.text;
            }
            continue;
        }
        if (attempts.empty() || attempts.back().ended)
            continue;
        Attempt& attempt = attempts.back();
        if (message.type == QtWarningMsg || message.type == QtCriticalMsg) {
            attempt.cause = message.text;
            attempt.causeIsWarning = true;
        } else if (message.category == libraryCategory && !attempt.causeIsWarning) {
            // "PATH" cannot load: the loader's own words
            constexpr std::string_view marker = "cannot load: ";
            if (const std::size_t at = message.text.find(marker); at != std::string::npos)
                attempt.cause = message.text.substr(at + marker.size());
        }
    }
    return attempts;
}

// The one line a failed start ends with. `lastWords` is what ended it: Qt's fatal message,
// GLib's error, or the watch's own deadline; it stands for the platform Qt was starting or
// had started, unless every platform Qt tried had already failed (Qt's own "no platform could
// start"), where each one's cause is named instead.
std::string failureLine(const StartWatch::State& state, const std::string& lastWords)
{
    std::vector<Attempt> attempts = attemptsOf(state.held);
    const bool everyOneFailed =
        !state.platformUp && !attempts.empty()
        && std::all_of(attempts.begin(), attempts.end(), [](const Attempt& attempt) { return attempt.ended; });
    if (!everyOneFailed) {
        const std::string platform = state.platformUp ? state.platform : attempts.empty() ? "" : attempts.back().platform;
        attempts = {{.platform = platform, .cause = lastWords}};
    }
    std::string line = "gravlan-zari: cannot show the game: ";
    for (const Attempt& attempt : attempts) {
        if (&attempt != &attempts.front())
            line += "; ";
        line += attempt.platform.empty() ? attempt.cause : attempt.platform + ": " + attempt.cause;
    }
    return line + "\n";
}

// Says why the start failed and ends the process, from whichever thread found out; stdio's
// locks may be held by a thread that hangs, so the line goes straight to the descriptor.
[[noreturn]] void endStart(StartWatch::State& state, const std::string& lastWords)
{
    // Two threads may find out at once (with no descriptor left, each one's GLib wake-up
    // fails): the first says it and ends the process, the others wait for that end.
    static std::atomic_flag told = ATOMIC_FLAG_INIT;
    if (told.test_and_set())
        for (;;)
            pause();
    std::string line;
    {
        const std::lock_guard lock(state.mutex);
        line = state.holding || !state.platformUp ? failureLine(state, lastWords)
                                                  : "gravlan-zari: " + lastWords + "\n";
    }
    for (std::size_t written = 0; written < line.size();) {
        const ssize_t part = write(STDERR_FILENO, line.data() + written, line.size() - written);
        if (part <= 0)
            break;
        written += std::size_t(part);
    }
    _exit(1);
}

void holdOrPass(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    StartWatch::State* state = activeWatch.load();
    if (!state)
        return; // the handler is put back before the watch goes
    if (type == QtFatalMsg)
        endStart(*state, firstLine(message.toStdString()));
    QtMessageHandler pass = nullptr;
    {
        const std::lock_guard lock(state->mutex);
        if (state->holding) {
            state->held.push_back({type, context.category ? context.category : "", firstLine(message.toStdString())});
            return;
        }
        pass = state->previousHandler;
    }
    pass(type, context, message);
}

// While the platform starts, Qt's platform and library loaders say what they try and why it
// fails; everything else is as the rules in force say.
void listenToTheLoaders(QLoggingCategory* category)
{
    if (StartWatch::State* state = activeWatch.load(); state && state->previousFilter)
        state->previousFilter(category);
    if (!std::strcmp(category->categoryName(), platformCategory) || !std::strcmp(category->categoryName(), libraryCategory))
        category->setEnabled(QtDebugMsg, true);
}

// GLib's fatal errors end the process with a trap and a core; one of them while Qt starts
// (its event loop's wake-up descriptor, where none is left) ends the start instead.
void glibFatalError(const gchar*, GLogLevelFlags, const gchar* message, gpointer state)
{
    endStart(*static_cast<StartWatch::State*>(state), firstLine(message ? message : "GLib failed"));
}

// The last warning held.
std::optional<std::string> lastWarning(const std::vector<HeldMessage>& held)
{
    for (std::size_t at = held.size(); at > 0; --at)
        if (held[at - 1].type == QtWarningMsg || held[at - 1].type == QtCriticalMsg)
            return held[at - 1].text;
    return std::nullopt;
}

// libwayland says why it cannot connect in a line of its own on standard error, beside Qt's
// messages: while the game starts, that line is held with them.
void libwaylandSays(const char* format, va_list arguments)
{
    char text[1024];
    std::vsnprintf(text, sizeof text, format, arguments);
    if (StartWatch::State* state = activeWatch.load()) {
        const std::lock_guard lock(state->mutex);
        if (state->holding) {
            state->held.push_back({QtWarningMsg, "libwayland", firstLine(text)});
            return;
        }
    }
    std::fputs(text, stderr);
}

// Qt's platforms end the process with exit() when their display connection breaks: what they
// said is still held then, and is said now.
void sayWhatWasHeldAtExit()
{
    StartWatch::State* state = activeWatch.load();
    if (!state)
        return;
    std::string line;
    {
        const std::lock_guard lock(state->mutex);
        if (!state->holding || state->held.empty())
            return;
        line = failureLine(*state, lastWarning(state->held).value_or(state->held.back().text));
    }
    std::fputs(line.c_str(), stderr);
}

// What the developer asked Qt to say is said as Qt says it.
bool developerAskedForMessages()
{
    return !qEnvironmentVariableIsEmpty("QT_LOGGING_RULES") || !qEnvironmentVariableIsEmpty("QT_LOGGING_CONF")
        || !qEnvironmentVariableIsEmpty("QT_DEBUG_PLUGINS");
}

// The start is over, one way or the other: nothing more is held, the deadline is off, and
// GLib's errors go their own way again.
void endTheWatch(StartWatch::State& state)
{
    {
        const std::lock_guard lock(state.mutex);
        state.holding = false;
        state.ended = true;
        state.held.clear();
        state.held.shrink_to_fit();
    }
    state.over.notify_all();
    if (state.glibHandler) {
        g_log_remove_handler("GLib", state.glibHandler);
        state.glibHandler = 0;
    }
}

// The first window on the screen: shown and exposed by the desktop, or minimised by it.
class ScreenWatch : public QObject {
public:
    explicit ScreenWatch(StartWatch::State& state) : m_state(state) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool exposed = event->type() == QEvent::Expose && watched->isWindowType()
                          && static_cast<QWindow*>(watched)->isExposed();
        const bool minimised = event->type() == QEvent::WindowStateChange && watched->isWidgetType()
                            && static_cast<QWidget*>(watched)->isWindow() && static_cast<QWidget*>(watched)->isMinimized();
        if (exposed || minimised)
            onScreen();
        return false;
    }

private:
    void onScreen()
    {
        qApp->removeEventFilter(this);
        endTheWatch(m_state);
    }

    StartWatch::State& m_state;
};

} // namespace

StartWatch::StartWatch() : m_state(std::make_shared<State>())
{
    State& state = *m_state;
    state.holding = !developerAskedForMessages();
    activeWatch.store(&state);
    static const bool exitHooked = (std::atexit(sayWhatWasHeldAtExit), true); // exit hooks cannot be taken back
    (void)exitHooked;
    state.previousHandler = qInstallMessageHandler(holdOrPass);
    // libwayland keeps one log handler for the process and cannot give the one before back; after
    // the start this one writes to standard error as libwayland's own does.
    wl_log_set_handler_client(libwaylandSays);
    if (state.holding)
        state.previousFilter = QLoggingCategory::installFilter(listenToTheLoaders);
    state.glibHandler = g_log_set_handler("GLib", GLogLevelFlags(G_LOG_LEVEL_ERROR | G_LOG_FLAG_FATAL), glibFatalError, &state);
    state.deadline = std::thread([&state] {
        std::unique_lock lock(state.mutex);
        if (state.over.wait_for(lock, screenDeadline, [&state] { return state.ended; }))
            return;
        // Once the display has answered, when the window shows is the desktop's to decide: a
        // window manager under load, or another workspace, may take longer than any deadline.
        if (state.platformUp)
            return;
        lock.unlock();
        endStart(state, "no answer from the display within 10 s");
    });
}

StartWatch::~StartWatch()
{
    State& state = *m_state;
    endTheWatch(state);
    state.deadline.join();
    state.screenWatch.reset();
    if (state.previousFilter)
        QLoggingCategory::installFilter(state.previousFilter);
    qInstallMessageHandler(state.previousHandler);
    activeWatch.store(nullptr);
}

void StartWatch::platformStarted()
{
    State& state = *m_state;
    {
        const std::lock_guard lock(state.mutex);
        state.platformUp = true;
        state.platform = QGuiApplication::platformName().toStdString();
    }
    if (std::find(platformsWithNoScreen.begin(), platformsWithNoScreen.end(), state.platform) != platformsWithNoScreen.end())
        endStart(state, "it shows the game's windows on no screen");
    if (state.previousFilter) {
        QLoggingCategory::installFilter(state.previousFilter);
        state.previousFilter = nullptr;
    }
    state.screenWatch = std::make_unique<ScreenWatch>(state);
}

} // namespace form_qt
