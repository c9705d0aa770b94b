// The expected road, and the first pixel where the screen departs from it.
#include "expected_road.h"

#include "race_window_geometry.h"

#include <QPainter>

namespace testing_support {
namespace {

using namespace race_geometry; // logical px

} // namespace

QImage pictureFile(const QString& resourcePath, int scale)
{
    const qsizetype dot = resourcePath.lastIndexOf(QLatin1Char('.'));
    const QString path =
        scale == 1 ? resourcePath : resourcePath.left(dot) + QStringLiteral("@2x") + resourcePath.mid(dot);
    QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    image.setDevicePixelRatio(1); // its own pixels, whatever ratio Qt reads from the name
    return image;
}

QImage expectedRoad(int scale, int redColumn, int blueColumn)
{
    QImage expected(clientWidth * scale, roadHeight * scale, QImage::Format_RGB32);
    QPainter painter(&expected);
    painter.drawImage(0, 0, pictureFile(QStringLiteral(":/assets/doroga.jpg"), scale));
    painter.drawImage(redColumn * scale, redCarTop * scale, pictureFile(QStringLiteral(":/assets/red_car.gif"), scale));
    painter.drawImage(blueColumn * scale, blueCarTop * scale,
                      pictureFile(QStringLiteral(":/assets/blue_car.gif"), scale));
    for (int column : {startLineColumn, finishLineColumn})
        painter.fillRect(column * scale, 0, lineWidth * scale, roadHeight * scale, Qt::black);
    return expected;
}

QString roadDifference(const QImage& client, int scale, int redColumn, int blueColumn)
{
    const QImage expected = expectedRoad(scale, redColumn, blueColumn);
    const QImage road = client.copy(0, 0, expected.width(), expected.height()).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (road.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("road differs at device pixel (%1, %2): %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(road.pixel(x, y), 8, 16)
                    .arg(expected.pixel(x, y), 8, 16);
    return {};
}

} // namespace testing_support
