// Build-time tool: decodes pictures with Qt's own image readers, as the game once did at start,
// and writes their pixels as a plain C++ table that every toolkit draws from without decoding.
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Picture {
    std::string name; // what the layouts call it; a twin's ends in "@2x"
    std::string file;
    QImage image;
};

// The picture as straight 0xAARRGGBB words, alpha 0xFF where it has none.
QImage straightWords(const QImage& image)
{
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

QRgb wordAt(const QImage& words, int x, int y)
{
    const QRgb word = reinterpret_cast<const QRgb*>(words.constScanLine(y))[x];
    return words.format() == QImage::Format_RGB32 ? word | 0xFF000000u : word;
}

// The distinct colours of a picture's straight words, in ascending order, or none if it has more
// than an 8-bit index can name.
QList<QRgb> fewColours(const QImage& words)
{
    std::vector<QRgb> colours;
    for (int y = 0; y < words.height(); ++y) {
        for (int x = 0; x < words.width(); ++x) {
            const QRgb colour = wordAt(words, x, y);
            const auto at = std::lower_bound(colours.begin(), colours.end(), colour);
            if (at != colours.end() && *at == colour)
                continue;
            if (colours.size() == 256)
                return {};
            colours.insert(at, colour);
        }
    }
    return QList<QRgb>(colours.begin(), colours.end());
}

// A picture of at most 256 colours as bytes indexing its own colours: the same pixels in a
// quarter of the memory, which the game reads in place. A scan line is padded to whole words.
QImage indexed(const QImage& words, const QList<QRgb>& colours)
{
    QImage bytes(words.size(), QImage::Format_Indexed8);
    bytes.setColorTable(colours);
    bytes.fill(0); // the padding too, so the table is the same from build to build
    for (int y = 0; y < words.height(); ++y) {
        uchar* target = bytes.scanLine(y);
        for (int x = 0; x < words.width(); ++x)
            target[x] = uchar(std::lower_bound(colours.begin(), colours.end(), wordAt(words, x, y)) - colours.begin());
    }
    return bytes;
}

// The pixel formats the table can hold, as the game's own names them; any other is converted.
const char* pixelFormatName(QImage& image)
{
    switch (image.format()) {
    case QImage::Format_Indexed8: return "form::PixelFormat::Indexed8"; // a QImage's lines are whole words
    case QImage::Format_RGB32: return "form::PixelFormat::Rgb32";
    case QImage::Format_ARGB32: return "form::PixelFormat::Argb32";
    case QImage::Format_ARGB32_Premultiplied: return "form::PixelFormat::Argb32Premultiplied";
    default: break;
    }
    image = straightWords(image);
    return pixelFormatName(image);
}

// The form the table holds a picture in: indexed where that loses nothing, else 32-bit words.
// A premultiplied picture stays as it is: its straight colours would not all round back.
void toTableForm(QImage& image)
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_Indexed8) {
        const QImage words = straightWords(image);
        if (const QList<QRgb> colours = fewColours(words); !colours.isEmpty())
            image = indexed(words, colours);
    }
    pixelFormatName(image);
}

const std::string twinSuffix = "@2x";

bool isTwinOf(const std::string& twin, const std::string& name)
{
    return twin == name + twinSuffix;
}

// A C++ identifier for the picture's arrays: the letters and digits of its name.
std::string identifier(const std::string& name, std::size_t index)
{
    std::string id = "picture" + std::to_string(index) + "_";
    for (char c : name)
        id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return id;
}

// A "@2x" twin is read only on a screen of device pixel ratio 2. Its pixels get a section of
// their own, each array starting on a 64 KiB boundary, so that the pages the kernel maps around
// the pictures a screen of scale 1 does read never take in a twin's.
bool isDoubleResolution(const std::string& name)
{
    return name.find("@2x") != std::string::npos;
}

void writeWords(std::ofstream& out, const std::uint32_t* words, qsizetype count)
{
    char text[24];
    for (qsizetype i = 0; i < count; ++i) {
        if (i % 8 == 0)
            out << "\n   ";
        std::snprintf(text, sizeof text, " 0x%08x,", unsigned(words[i]));
        out << text;
    }
    out << "\n};\n";
}

void writePixels(std::ofstream& out, const std::string& id, const QImage& image, bool apart)
{
    // Scan lines as the decoder left them, padding included: 32-bit words, so the table holds
    // the same pixels whatever the byte order of the machine, or bytes for an indexed picture.
    const bool bytes = image.format() == QImage::Format_Indexed8;
    out << (apart ? "alignas(GRAVLAN_TWIN_ALIGNMENT) [[gnu::section(\"gravlan_double_pixels\")]] const "
                  : "alignas(4) const ")
        << (bytes ? "std::uint8_t " : "std::uint32_t ") << id << "_pixels[] = {";
    if (!bytes) {
        writeWords(out, reinterpret_cast<const std::uint32_t*>(image.constBits()), image.sizeInBytes() / 4);
        return;
    }
    char text[8];
    for (qsizetype i = 0; i < image.sizeInBytes(); ++i) {
        if (i % 16 == 0)
            out << "\n   ";
        std::snprintf(text, sizeof text, " %u,", unsigned(image.constBits()[i]));
        out << text;
    }
    out << "\n};\n";
    const QList<QRgb> colours = image.colorTable();
    out << "const std::uint32_t " << id << "_colours[] = {";
    writeWords(out, reinterpret_cast<const std::uint32_t*>(colours.constData()), colours.size());
}

void writeData(std::ofstream& out, const std::string& id, QImage& image)
{
    const char* format = pixelFormatName(image);
    out << "{" << image.width() << ", " << image.height() << ", " << image.bytesPerLine() << ", " << format << ", "
        << id << "_pixels";
    out << ", " << (image.format() == QImage::Format_Indexed8 ? id + "_colours" : std::string("{}")) << "}";
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp [NAME=PICTURE_FILE]...\n", argv[0]);
        return 2;
    }
    // The readers of JPEG, GIF and ICO are image plugins, found through the application object.
    QCoreApplication application(argc, argv);

    std::vector<Picture> pictures;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto equals = argument.find('=');
        if (equals == std::string::npos || equals == 0) {
            std::fprintf(stderr, "%s: %s is not NAME=PICTURE_FILE\n", argv[0], argv[i]);
            return 2;
        }
        Picture picture{argument.substr(0, equals), argument.substr(equals + 1), {}};
        QImageReader reader(QString::fromStdString(picture.file));
        picture.image = reader.read();
        if (picture.image.isNull()) {
            std::fprintf(stderr, "%s: cannot decode the picture %s (%s): %s\n", argv[0], picture.name.c_str(),
                         picture.file.c_str(), qPrintable(reader.errorString()));
            return 1;
        }
        pictures.push_back(std::move(picture));
    }

    for (const Picture& twin : pictures) {
        bool hasBase = !isDoubleResolution(twin.name);
        for (const Picture& picture : pictures)
            hasBase = hasBase || isTwinOf(twin.name, picture.name);
        if (!hasBase) {
            std::fprintf(stderr, "%s: %s is a twin of no picture named\n", argv[0], twin.name.c_str());
            return 2;
        }
    }
    // Every picture in the table's own format first, so that its pixels are written as it will be read.
    for (Picture& picture : pictures)
        toTableForm(picture.image);

    const std::string output = argv[1];
    std::ofstream out(output, std::ios::trunc);
    out << "// Written by gravlan-picture-pixels at build time from the pictures it names; not to be edited.\n"
           "#include \"assets/compiled_pictures.h\"\n\n#include <cstdint>\n\n"
           // A Windows object file aligns a section to 8 KiB at most; its pages are 4 KiB.
           "#ifdef _WIN32\n#define GRAVLAN_TWIN_ALIGNMENT 8192\n#else\n#define GRAVLAN_TWIN_ALIGNMENT 65536\n#endif\n\n"
           "namespace {\n\n";
    for (std::size_t i = 0; i < pictures.size(); ++i)
        writePixels(out, identifier(pictures[i].name, i), pictures[i].image, isDoubleResolution(pictures[i].name));
    // The twins' data first, so that each picture can point at its own.
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (!isDoubleResolution(pictures[i].name))
            continue;
        out << "const form::PictureData " << identifier(pictures[i].name, i) << "_data = ";
        writeData(out, identifier(pictures[i].name, i), pictures[i].image);
        out << ";\n";
    }
    out << "\nconst form::CompiledPicture pictures[] = {\n";
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (isDoubleResolution(pictures[i].name))
            continue;
        out << "    {\"" << pictures[i].name << "\", ";
        writeData(out, identifier(pictures[i].name, i), pictures[i].image);
        std::string twin = "nullptr";
        for (std::size_t j = 0; j < pictures.size(); ++j)
            if (isTwinOf(pictures[j].name, pictures[i].name))
                twin = "&" + identifier(pictures[j].name, j) + "_data";
        out << ", " << twin << "},\n";
    }
    out << "};\n\n} // namespace\n\nnamespace assets {\n\nform::PictureTable compiledPictures()\n{\n"
           "    return pictures;\n}\n\n} // namespace assets\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], output.c_str());
        return 1;
    }
    return 0;
}
