// Build-time tool: decodes pictures with Qt's own image readers, as the game once did at start,
// and writes their pixels as a C++ table that the game wraps in QImages without decoding.
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Picture {
    std::string name; // what the layouts call it
    std::string file;
    QImage image;
};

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

void writePixels(std::ofstream& out, const std::string& id, const QImage& image, bool apart)
{
    // Scan lines as the decoder left them, padding included. 32-bit pixels are written as
    // words, so the table holds the same pixels whatever the byte order of the machine.
    const bool words = image.depth() == 32;
    out << (apart ? "alignas(65536) [[gnu::section(\"gravlan_double_pixels\")]] const " : "alignas(4) const ")
        << (words ? "std::uint32_t " : "unsigned char ") << id << "_pixels[] = {";
    const qsizetype count = words ? image.sizeInBytes() / 4 : image.sizeInBytes();
    const auto* wordData = reinterpret_cast<const std::uint32_t*>(image.constBits());
    const uchar* byteData = image.constBits();
    char text[24];
    for (qsizetype i = 0; i < count; ++i) {
        if (i % (words ? 8 : 16) == 0)
            out << "\n   ";
        if (words)
            std::snprintf(text, sizeof text, " 0x%08x,", unsigned(wordData[i]));
        else
            std::snprintf(text, sizeof text, " %u,", unsigned(byteData[i]));
        out << text;
    }
    out << "\n};\n";
    if (image.colorCount() > 0) {
        out << "const QRgb " << id << "_colours[] = {";
        for (int i = 0; i < image.colorCount(); ++i) {
            std::snprintf(text, sizeof text, "%s0x%08x,", i % 8 == 0 ? "\n    " : " ", unsigned(image.color(i)));
            out << text;
        }
        out << "\n};\n";
    }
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

    const std::string output = argv[1];
    std::ofstream out(output, std::ios::trunc);
    out << "// Written by gravlan-picture-pixels at build time from the pictures it names; not to be edited.\n"
           "#include \"form/compiled_pictures.h\"\n\n#include <cstdint>\n\nnamespace {\n\n";
    for (std::size_t i = 0; i < pictures.size(); ++i)
        writePixels(out, identifier(pictures[i].name, i), pictures[i].image, isDoubleResolution(pictures[i].name));
    out << "\nconst form::CompiledPicture pictures[] = {\n";
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const QImage& image = pictures[i].image;
        const std::string id = identifier(pictures[i].name, i);
        out << "    {\"" << pictures[i].name << "\", " << image.width() << ", " << image.height() << ", "
            << image.bytesPerLine() << ", QImage::Format(" << int(image.format()) << "), " << image.devicePixelRatio()
            << ", " << id << "_pixels, " << (image.colorCount() > 0 ? id + "_colours" : std::string("{}")) << "},\n";
    }
    out << "};\n\nconst bool registered = form::registerCompiledPictures(pictures);\n\n} // namespace\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], output.c_str());
        return 1;
    }
    return 0;
}
