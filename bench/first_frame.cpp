// The first-frame hook of the Qt start-up programs.
#include "first_frame.h"

#include "first_frame_report.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace bench {
namespace {

// With GRAVLAN_BENCH_SMAPS set to a path, the memory map as it stands at the first frame is
// copied there, so the driver can tell where one program's resident memory exceeds another's.
void copyMemoryMapIfAsked()
{
    const char* path = std::getenv("GRAVLAN_BENCH_SMAPS");
    if (!path)
        return;
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    QFile copy(QString::fromLocal8Bit(path));
    if (smaps.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly))
        copy.write(smaps.readAll());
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
            QTimer::singleShot(0, [] {
                reportFirstFrame();
                copyMemoryMapIfAsked();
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
    new FirstFrameWatcher(painted);
}

} // namespace bench
