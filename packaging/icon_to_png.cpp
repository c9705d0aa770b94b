// Build-time tool: writes the compiled-in race window icon as the 48x48 PNG a desktop theme wants.
#include <QCoreApplication>
#include <QImage>
#include <QSize>

#include <cstdio>

namespace {

constexpr QSize desktopIconSize{48, 48}; // px; the hicolor 48x48 size, which is also the icon's own
const char* const compiledInIcon = ":/assets/race_window.ico";

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    // The icon decoder is an image plugin, and plugins are found through the application object.
    QCoreApplication application(argc, argv);

    const QImage icon(QString::fromLatin1(compiledInIcon));
    if (icon.isNull()) {
        std::fprintf(stderr, "%s: cannot decode %s\n", argv[0], compiledInIcon);
        return 1;
    }
    // Never scaled: the theme's 48x48 icon must be the title bar's icon pixel for pixel.
    if (icon.size() != desktopIconSize) {
        std::fprintf(stderr, "%s: %s is %dx%d, not %dx%d\n", argv[0], compiledInIcon, icon.width(), icon.height(),
                     desktopIconSize.width(), desktopIconSize.height());
        return 1;
    }
    if (!icon.convertToFormat(QImage::Format_ARGB32).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
