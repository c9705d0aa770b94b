// The first-frame hook of the Qt start-up programs.
#include "first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace bench {
namespace {

// With GRAVLAN_BENCH_FRAME set to a path, the window's first frame, menu bar and all, is read
// back from the X server and written there as PNG, so the driver can tell a frame that changed.
void saveFrameIfAsked(QWidget* painted)
{
    const char* path = std::getenv("GRAVLAN_BENCH_FRAME");
    if (!path)
        return;
    QWidget* window = painted->window();
    window->screen()->grabWindow(window->winId()).save(QString::fromLocal8Bit(path), "PNG");
}

class FirstFrameWatcher : public QObject {
public:
    explicit FirstFrameWatcher(QWidget* painted) : QObject(painted) { painted->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // The paint runs inside the backing store's sync; the zero timer fires after
            // that sync has flushed the frame to the server.
            QTimer::singleShot(0, [painted = static_cast<QWidget*>(watched)] {
                saveFrameIfAsked(painted);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

void quitAfterFirstFrame(QWidget* painted)
{
    // Measured from outside, the program runs on until the probe ends it.
    if (std::getenv("GRAVLAN_BENCH_KEEP_RUNNING"))
        return;
    new FirstFrameWatcher(painted);
}

} // namespace bench
