// The expected road, and the first pixel where the screen departs from it.
#include "expected_road.h"

#include "assets/compiled_pictures.h"
#include "form/picture_scaling.h"
#include "race/race_window.h"

#include <QPainter>

#include <cstring>

namespace testing_support {

QImage pictureFile(const QString& resourcePath, int scale)
{
    const qsizetype dot = resourcePath.lastIndexOf(QLatin1Char('.'));
    const QString path =
        scale == 1 ? resourcePath : resourcePath.left(dot) + QStringLiteral("@2x") + resourcePath.mid(dot);
    QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    image.setDevicePixelRatio(1); // its own pixels, whatever ratio Qt reads from the name
    return image;
}

QImage plannedPicture(const QString& resourcePath, const form::PicturePlan& plan)
{
    const QImage file = pictureFile(resourcePath, plan.fromTwin ? 2 : 1);
    if (!plan.rescaled())
        return file.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const form::PictureData pixels{.width = file.width(),
                                   .height = file.height(),
                                   .bytesPerLine = int(file.bytesPerLine()),
                                   .format = form::PixelFormat::Argb32,
                                   .pixels = file.constBits(),
                                   .colours = {}};
    const form::ScaledPicture shrunk = form::scaledPicture(pixels, plan.device);
    QImage image(shrunk.width, shrunk.height, QImage::Format_ARGB32_Premultiplied);
    for (int line = 0; line < shrunk.height; ++line)
        std::memcpy(image.scanLine(line), shrunk.pixels.data() + std::size_t(line * shrunk.width),
                    std::size_t(shrunk.width) * 4);
    return image;
}

QImage expectedRoad(const form::WindowPlan& plan, int redColumn, int blueColumn)
{
    const form::ControlPlan& road = plan.control("doroga");
    const form::ControlPlan& red = plan.control("Image2");
    const form::ControlPlan& blue = plan.control("Image1");
    QImage expected(plan.client.width, road.box.height, QImage::Format_RGB32);
    QPainter painter(&expected);
    painter.drawImage(road.box.x, road.box.y, plannedPicture(QStringLiteral(":/assets/doroga.jpg"), *road.picture));
    painter.drawImage(redColumn, red.box.y, plannedPicture(QStringLiteral(":/assets/red_car.gif"), *red.picture));
    painter.drawImage(blueColumn, blue.box.y, plannedPicture(QStringLiteral(":/assets/blue_car.gif"), *blue.picture));
    for (const char* line : {"Line1", "Line2"}) {
        const form::Rect stroke = plan.control(line).box;
        painter.fillRect(stroke.x, stroke.y, stroke.width, stroke.height, Qt::black);
    }
    return expected;
}

QString roadDifference(const QImage& client, const form::WindowPlan& plan, int redColumn, int blueColumn)
{
    const QImage expected = expectedRoad(plan, redColumn, blueColumn);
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

QString roadDifference(const QImage& client, int redColumn, int blueColumn)
{
    return roadDifference(client, form::planWindow(race::raceWindowLayout(), assets::compiledPictures(), {}), redColumn,
                          blueColumn);
}

} // namespace testing_support
