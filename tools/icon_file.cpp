// Writes one Windows icon file of many sizes from PNG pictures and the images of other icon
// files, smallest first: what Explorer and the task bar pick their size from.
// Usage: gravlan-icon-file OUTPUT.ico INPUT.png|INPUT.ico...
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct IconImage {
    int width = 0, height = 0; // pixels
    int bitsPerPixel = 32;
    std::vector<unsigned char> data; // a PNG file or a DIB with its mask, as the icon file holds it
};

std::vector<unsigned char> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t bigEndian32(const std::vector<unsigned char>& bytes, std::size_t at)
{
    return std::uint32_t(bytes.at(at)) << 24 | std::uint32_t(bytes.at(at + 1)) << 16
           | std::uint32_t(bytes.at(at + 2)) << 8 | std::uint32_t(bytes.at(at + 3));
}

std::uint32_t littleEndian(const std::vector<unsigned char>& bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes.at(at + std::size_t(i));
    return value;
}

void putLittleEndian(std::vector<unsigned char>& out, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        out.push_back((unsigned char)(value >> (8 * i)));
}

// A PNG file's size is in its header chunk, which comes first.
IconImage fromPng(const std::string& path)
{
    IconImage image;
    image.data = readFile(path);
    if (image.data.size() < 24 || std::string(image.data.begin() + 12, image.data.begin() + 16) != "IHDR")
        throw std::runtime_error(path + " is not a PNG file");
    image.width = int(bigEndian32(image.data, 16));
    image.height = int(bigEndian32(image.data, 20));
    return image;
}

// Every image of an icon file, as it is stored there.
std::vector<IconImage> fromIcon(const std::string& path)
{
    const std::vector<unsigned char> file = readFile(path);
    const int count = int(littleEndian(file, 4, 2));
    std::vector<IconImage> images;
    for (int i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 16 * std::size_t(i);
        IconImage image;
        image.width = file.at(entry) ? file.at(entry) : 256;
        image.height = file.at(entry + 1) ? file.at(entry + 1) : 256;
        image.bitsPerPixel = int(littleEndian(file, entry + 6, 2));
        const std::uint32_t size = littleEndian(file, entry + 8, 4);
        const std::uint32_t offset = littleEndian(file, entry + 12, 4);
        image.data.assign(file.begin() + offset, file.begin() + offset + size);
        images.push_back(std::move(image));
    }
    return images;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.ico INPUT.png|INPUT.ico...\n", argv[0]);
        return 2;
    }
    try {
        std::vector<IconImage> images;
        for (int i = 2; i < argc; ++i) {
            const std::string path = argv[i];
            if (path.size() > 4 && path.substr(path.size() - 4) == ".ico") {
                for (IconImage& image : fromIcon(path))
                    images.push_back(std::move(image));
            } else
                images.push_back(fromPng(path));
        }
        std::stable_sort(images.begin(), images.end(),
                         [](const IconImage& one, const IconImage& other) { return one.width < other.width; });
        std::vector<unsigned char> out;
        putLittleEndian(out, 0, 2); // reserved
        putLittleEndian(out, 1, 2); // an icon, not a cursor
        putLittleEndian(out, std::uint32_t(images.size()), 2);
        std::uint32_t offset = 6 + 16 * std::uint32_t(images.size());
        for (const IconImage& image : images) {
            out.push_back((unsigned char)(image.width % 256)); // 0 stands for 256
            out.push_back((unsigned char)(image.height % 256));
            out.push_back(0); // colours in a palette: none counted
            out.push_back(0);
            putLittleEndian(out, 1, 2); // planes
            putLittleEndian(out, std::uint32_t(image.bitsPerPixel), 2);
            putLittleEndian(out, std::uint32_t(image.data.size()), 4);
            putLittleEndian(out, offset, 4);
            offset += std::uint32_t(image.data.size());
        }
        for (const IconImage& image : images)
            out.insert(out.end(), image.data.begin(), image.data.end());
        std::ofstream(argv[1], std::ios::binary)
            .write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "gravlan-icon-file: %s\n", error.what());
        return 1;
    }
}
