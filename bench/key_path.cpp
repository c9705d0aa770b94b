// The key path on the offscreen platform: a release of A or K from its delivery to the end of
// its repaint, the area it repaints, a full repaint, a burst and a long soak; under callgrind the
// instructions of a release and of the soak's first and last releases. Prints one
// figure a line as name=value for the benchmark driver.
#include "game_fixture.h"

#include "race/race_window.h"

#include <valgrind/callgrind.h>

#include <QApplication>
#include <QPaintEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

using testing_support::Game;
using Clock = std::chrono::steady_clock;

constexpr int warmUpReleases = 1'000;
constexpr int areaReleases = 1'000;
constexpr int fullRepaints = 1'000;
constexpr int burstReleases = 100'000;
constexpr int soakReleases = 1'000'000;

double nanosecondsBetween(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration<double, std::nano>(end - start).count();
}

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

long residentKibibytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long long regionArea(const QRegion& region)
{
    long long area = 0; // square pixels; the rectangles of a QRegion never overlap
    for (const QRect& rect : region)
        area += static_cast<long long>(rect.width()) * rect.height();
    return area;
}

// Gathers, in the client area's coordinates, every region that the client area and its
// controls are asked to paint.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* client) : m_client(client)
    {
        client->installEventFilter(this);
        for (QWidget* child : client->findChildren<QWidget*>())
            child->installEventFilter(this);
    }

    QRegion takeRegion() { return std::exchange(m_region, QRegion()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* widget = static_cast<QWidget*>(watched);
            m_region += static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(m_client, QPoint(0, 0)));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_client;
    QRegion m_region;
};

// The race as the players drive it: alternating releases of A and K. A car that has left the
// client area is put back at the start between releases, so every release moves a car in
// sight; the game itself never does this.
class Race {
public:
    explicit Race(Game& game) : m_game(game), m_window(game.race().windowHandle())
    {
        const form::WindowLayout& layout = race::raceWindowLayout();
        m_clientWidth = float(layout.clientWidth);
        for (const form::ControlLayout& control : layout.controls)
            if (control.name == "Image1")
                m_startLeft = float(control.left);
    }

    // The next release of the alternation, delivered as the platform delivers it, and the
    // repaint it asks for.
    void release()
    {
        const bool blue = (m_count++ % 2) == 0;
        Game::sendKey(m_window, QEvent::KeyRelease, blue ? Qt::Key_A : Qt::Key_K,
                      blue ? testing_support::keycodeA : testing_support::keycodeK);
        QCoreApplication::sendPostedEvents();
    }

    // Brings back a car that has gone out of sight; untimed. Returns whether one came back.
    bool bringBackGoneCars()
    {
        bool broughtBack = false;
        for (std::string_view name : {"Image1", "Image2"}) {
            form::PictureControl& car = m_game.race().picture(name);
            if (car.left() >= m_clientWidth) {
                car.setLeft(m_startLeft);
                broughtBack = true;
            }
        }
        if (broughtBack)
            QCoreApplication::sendPostedEvents();
        return broughtBack;
    }

    // `count` releases as they come, untimed.
    void releases(int count)
    {
        for (int i = 0; i < count; ++i) {
            bringBackGoneCars();
            release();
        }
    }

    // The car the next release moves.
    QWidget& nextCar() { return m_game.race().picture(m_count % 2 == 0 ? "Image1" : "Image2"); }

    // Times `count` releases one by one; `each` gets every release's cost in nanoseconds.
    template <typename Each>
    void timedReleases(int count, Each each)
    {
        for (int i = 0; i < count; ++i) {
            bringBackGoneCars();
            const Clock::time_point start = Clock::now();
            release();
            each(nanosecondsBetween(start, Clock::now()));
        }
    }

private:
    Game& m_game;
    QWindow* m_window;
    float m_clientWidth = 0; // twips
    float m_startLeft = 0;   // twips
    long long m_count = 0;
};

// What callgrind counts: with --toggle-collect=countedReleases only this runs instrumented.
extern "C" __attribute__((noinline)) void countedReleases(Race* race, int count)
{
    race->releases(count);
}

// For callgrind started with --instr-atstart=no --collect-atstart=no: the instructions of
// `counted` releases at the start of a soak and of as many at its end, with `soaked` releases
// between them run uninstrumented, each block in a dump of its own ("soak-first", "soak-last").
// Instructions do not depend on the machine's load, as the time per release does.
void countSoakEnds(Race& race, int counted, int soaked)
{
    for (const char* block : {"soak-first", "soak-last"}) {
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_TOGGLE_COLLECT;
        race.releases(counted);
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(block);
        CALLGRIND_STOP_INSTRUMENTATION;
        if (block[5] == 'f')
            race.releases(soaked);
    }
}

void measureArea(Race& race, QWidget* client)
{
    PaintRecorder recorder(client);
    std::vector<double> areas, allowedAreas;
    int outside = 0; // releases that painted anything beyond the car's old and new rectangles
    for (int i = 0; i < areaReleases; ++i) {
        race.bringBackGoneCars();
        recorder.takeRegion();
        QWidget& car = race.nextCar();
        const QRect before = car.geometry();
        race.release();
        const QRegion allowed = QRegion(before) + QRegion(car.geometry());
        const QRegion painted = recorder.takeRegion();
        areas.push_back(double(regionArea(painted)));
        allowedAreas.push_back(double(regionArea(allowed)));
        if (!(painted - allowed).isEmpty())
            ++outside;
    }
    client->removeEventFilter(&recorder);
    for (QWidget* child : client->findChildren<QWidget*>())
        child->removeEventFilter(&recorder);
    std::printf("area_median_px=%.0f\narea_max_px=%.0f\narea_allowed_median_px=%.0f\n"
                "area_releases_outside=%d\narea_releases=%d\n",
                median(areas), *std::max_element(areas.begin(), areas.end()), median(allowedAreas), outside,
                areaReleases);
    const QSize carSize = race.nextCar().size();
    std::printf("car_rect_px=%d\nclient_px=%d\n", carSize.width() * carSize.height(),
                client->width() * client->height());
}

void measureFullRepaint(Game& game)
{
    std::vector<double> costs;
    for (int i = 0; i < fullRepaints; ++i) {
        const Clock::time_point start = Clock::now();
        game.race().repaint(); // the whole window, menu bar and client area, painted and flushed
        costs.push_back(nanosecondsBetween(start, Clock::now()));
    }
    std::printf("full_repaint_ns=%.0f\n", median(costs));
}

void measureBurst(Race& race)
{
    std::vector<double> costs;
    costs.reserve(burstReleases);
    const Clock::time_point start = Clock::now();
    race.timedReleases(burstReleases, [&](double cost) { costs.push_back(cost); });
    const double wall = nanosecondsBetween(start, Clock::now());
    double handling = 0;
    for (double cost : costs)
        handling += cost;
    std::printf("release_ns=%.0f\nburst_releases=%d\nburst_per_second=%.0f\nburst_wall_per_second=%.0f\n",
                median(costs), burstReleases, burstReleases / (handling / 1e9), burstReleases / (wall / 1e9));
}

// A million releases, and the resident size before and after them. Their cost is counted in
// instructions under callgrind (countSoakEnds), not timed: time depends on the machine's load.
void measureSoak(Race& race)
{
    const long residentAtStart = residentKibibytes();
    race.releases(soakReleases);
    const long residentAtEnd = residentKibibytes();
    std::printf("soak_releases=%d\nsoak_rss_start_kib=%ld\nsoak_rss_end_kib=%ld\n", soakReleases, residentAtStart,
                residentAtEnd);
}

} // namespace

int main(int argc, char** argv)
{
    // Usage: key_path                    all figures but the instruction counts
    //        key_path counted N [MS]      N releases inside countedReleases, for callgrind; first MS
    //                                     milliseconds of the event loop, so that a desktop's
    //                                     accessibility bridge is up and knows its listeners
    //        key_path soak-counted N M    N releases counted, M not, N counted, for callgrind
    const bool counted = (argc == 3 || argc == 4) && std::strcmp(argv[1], "counted") == 0;
    const bool soakCounted = argc == 4 && std::strcmp(argv[1], "soak-counted") == 0;
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    Game game;
    Race race(game);
    race.releases(warmUpReleases / (counted || soakCounted ? 10 : 1));
    if (soakCounted) {
        countSoakEnds(race, std::atoi(argv[2]), std::atoi(argv[3]));
        return 0;
    }
    if (counted) {
        if (argc == 4) {
            QEventLoop settling;
            QTimer::singleShot(std::atoi(argv[3]), &settling, &QEventLoop::quit);
            settling.exec();
        }
        countedReleases(&race, std::atoi(argv[2]));
        return 0;
    }
    measureArea(race, game.race().clientArea());
    measureFullRepaint(game);
    measureBurst(race);
    measureSoak(race);
    return 0;
}
