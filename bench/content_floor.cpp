// The toolkit's floor with content: the bare Qt main window of the toolkit floor, plus what any
// program showing the race's content must do at start: decode a JPEG of the road's size and
// show it, and draw two labels in a named font. Written as a plain Qt program would be.
#include "floor_window.h"

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace {

QLabel* textLabel(const QString& text, int pixelSize, const QRect& geometry, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font(QStringLiteral("PT Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    label->setFont(font);
    label->setGeometry(geometry);
    return label;
}

} // namespace

int main(int, char** argv)
{
    return bench::runFloorWindow(argv[0], [](QWidget* client) {
        const QImage road(QStringLiteral(":/bench/road.jpg")); // 652 x 198
        if (road.isNull())
            return false;
        auto* picture = new QLabel(client);
        picture->setPixmap(QPixmap::fromImage(road));
        picture->setGeometry(0, 0, road.width(), road.height());
        textLabel(QStringLiteral("СТАРТ"), 27, {0, 200, 97, 33}, client);
        textLabel(QStringLiteral("ФИНИШ"), 24, {544, 200, 105, 33}, client);
        return true;
    });
}
