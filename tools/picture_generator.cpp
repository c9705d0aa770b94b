// Draws the game's pictures and its desktop icons, and writes them into the folder named on the command line.
#include "car_pictures.h"
#include "gif_writer.h"
#include "icon_picture.h"
#include "icon_set.h"
#include "png_writer.h"
#include "road_picture.h"

#include <array>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

// The theme sizes drawn here; 48 px is the window icon itself, written out at build time.
constexpr std::array<int, 6> themeIconSizes{16, 24, 32, 64, 128, 256};
constexpr int doubleScale = 2; // the pictures for screens of device pixel ratio 2

void writeText(const std::string& text, const std::filesystem::path& path)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file.flush())
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

int main(int argumentCount, char** arguments)
{
    if (argumentCount != 2) {
        std::cerr << "usage: gravlan-picture-generator OUTPUT_DIR\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = arguments[1];
        std::filesystem::create_directories(folder);
        writeRoadJpeg(assets::drawRoad(1), (folder / "doroga.jpg").string());
        writeGif(drawCar(CarPaint::Blue, 1), (folder / "blue_car.gif").string());
        writeGif(drawCar(CarPaint::Red, 1), (folder / "red_car.gif").string());
        writeIcon(drawIcon(), (folder / "race_window.ico").string());

        // Qt's "@2x" names: the same pictures drawn again with twice the pixels each way.
        writeRoadJpeg(assets::drawRoad(doubleScale), (folder / "doroga@2x.jpg").string());
        writeGif(drawCar(CarPaint::Blue, doubleScale), (folder / "blue_car@2x.gif").string());
        writeGif(drawCar(CarPaint::Red, doubleScale), (folder / "red_car@2x.gif").string());
        writeIcon(drawDoubleIcon(), (folder / "race_window@2x.ico").string());

        for (int size : themeIconSizes)
            writePng(drawSizedIcon(size), (folder / ("race_window_" + std::to_string(size) + ".png")).string());
        writeText(iconSvg(), folder / "race_window.svg");
    } catch (const std::exception& failure) {
        std::cerr << "gravlan-picture-generator: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
