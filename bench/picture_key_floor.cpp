// The fair floor of the key path: the bare Qt main window of the toolkit floor with a label
// holding a picture of the road's size and, over it, a label holding a picture of a car's size
// with transparent pixels, which each release of A or K moves a step, as a plain Qt program
// would show the race. The pictures are the game's own files, read by Qt's image readers.
#include "floor_window.h"
#include "moving_label.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

int main(int, char** argv)
{
    return bench::runFloorWindow(argv[0], [](QWidget* client) {
        const QImage road(QStringLiteral(":/bench/road.jpg")); // 652 x 198
        const QImage car(QStringLiteral(":/bench/car.gif"));   // 78 x 42, its background transparent
        if (road.isNull() || car.isNull() || !car.hasAlphaChannel())
            return false;
        auto* picture = new QLabel(client);
        picture->setPixmap(QPixmap::fromImage(road));
        picture->setGeometry(0, 0, road.width(), road.height());
        auto* moving = new bench::MovingLabel(QString(), client);
        moving->setPixmap(QPixmap::fromImage(car));
        moving->setGeometry(0, 120, car.width(), car.height());
        return true;
    });
}
