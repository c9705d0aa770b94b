// Draws the game's four pictures and writes them into the folder named on the command line.
#include "car_pictures.h"
#include "gif_writer.h"
#include "icon_picture.h"
#include "road_picture.h"

#include <exception>
#include <filesystem>
#include <iostream>

int main(int argumentCount, char **arguments)
{
    if (argumentCount != 2) {
        std::cerr << "usage: gravlan-picture-generator OUTPUT_DIR\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = arguments[1];
        std::filesystem::create_directories(folder);
        writeRoadJpeg(drawRoad(), (folder / "doroga.jpg").string());
        writeGif(drawCar(CarPaint::Blue), (folder / "blue_car.gif").string());
        writeGif(drawCar(CarPaint::Red), (folder / "red_car.gif").string());
        writeIcon(drawIcon(), (folder / "race_window.ico").string());
    } catch (const std::exception &failure) {
        std::cerr << "gravlan-picture-generator: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
