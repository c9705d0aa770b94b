// The planned pixels of a window's pictures and lines, and the ink of its labels.
#include "planned_window.h"

#include "form/picture_scaling.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace planned_window {
namespace {

// A planned picture's pixels at its device size as 0xAARRGGBB premultiplied: its source shrunk
// by area, or its own pixels premultiplied to the nearest where the sizes agree.
std::vector<std::uint32_t> plannedPixels(const form::PicturePlan& picture)
{
    if (picture.rescaled())
        return form::scaledPicture(*picture.source, picture.device).pixels;
    std::vector<std::uint32_t> pixels;
    const form::PictureData& source = *picture.source;
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) {
            const std::uint32_t pixel = form::pixelAt(source, x, y);
            const std::uint32_t alpha = source.format == form::PixelFormat::Rgb32 ? 0xFF : pixel >> 24;
            const auto channel = [&](int shift) {
                const std::uint32_t value = (pixel >> shift) & 0xFF;
                return (source.format == form::PixelFormat::Argb32Premultiplied ? value : (value * alpha + 127) / 255)
                       << shift;
            };
            pixels.push_back(alpha << 24 | channel(16) | channel(8) | channel(0));
        }
    return pixels;
}

} // namespace

bool inside(int x, int y, const form::Rect& box)
{
    return x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
}

std::vector<std::uint32_t> plannedRows(const form::WindowPlan& plan, int rows, const Lefts& lefts,
                                       std::uint32_t background, std::uint32_t lineColour)
{
    const int width = plan.client.width;
    std::vector<std::uint32_t> image(std::size_t(width) * std::size_t(rows), background);
    for (const form::ControlPlan& control : plan.controls) {
        if (control.picture) {
            const auto left = lefts.find(std::string(control.layout->name));
            const form::Rect box =
                control.pictureBox(left != lefts.end() ? left->second : float(control.layout->left), plan.scale);
            const std::vector<std::uint32_t> pixels = plannedPixels(*control.picture);
            for (int y = std::max(0, -box.y); y < box.height && box.y + y < rows; ++y)
                for (int x = std::max(0, -box.x); x < box.width && box.x + x < width; ++x) {
                    const std::uint32_t source = pixels[std::size_t(y * box.width + x)];
                    std::uint32_t& target = image[std::size_t((box.y + y) * width + box.x + x)];
                    const std::uint32_t keep = 255 - (source >> 24);
                    const auto channel = [&](int shift) {
                        return (((source >> shift) & 0xFF) + (((target >> shift) & 0xFF) * keep + 127) / 255) << shift;
                    };
                    target = channel(16) | channel(8) | channel(0);
                }
        } else if (control.layout->kind == form::ControlKind::Line) {
            const form::Rect& box = control.box;
            for (int row = std::max(0, box.y); row < std::min(rows, box.y + box.height); ++row)
                for (int column = std::max(0, box.x); column < std::min(width, box.x + box.width); ++column)
                    image[std::size_t(row * width + column)] = lineColour;
        }
    }
    return image;
}

std::vector<std::string> differences(const Pixels& seen, int width, int rows, const std::vector<std::uint32_t>& planned)
{
    std::vector<std::string> found;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = seen(x, y), wanted = planned[std::size_t(y * width + x)];
            bool differs = false;
            for (int shift : {0, 8, 16})
                differs = differs || std::abs(int((pixel >> shift) & 0xFF) - int((wanted >> shift) & 0xFF)) > 1;
            if (!differs)
                continue;
            if (found.size() == 5) {
                found.back() = "and more";
                continue;
            }
            char text[64];
            std::snprintf(text, sizeof text, "(%d, %d): %06x, planned %06x", x, y, unsigned(pixel), unsigned(wanted));
            found.emplace_back(text);
        }
    return found;
}

std::optional<form::Rect> inkBox(const Pixels& seen, form::Size size, const form::WindowPlan& plan,
                                 const form::ControlPlan& label, std::uint32_t textColour)
{
    const auto near = [&](std::uint32_t pixel) {
        // At least halfway from the window's grey to the text's colour, in every channel.
        for (int shift : {0, 8, 16})
            if (std::abs(int((pixel >> shift) & 0xFF) - int((textColour >> shift) & 0xFF)) >= 100)
                return false;
        return true;
    };
    // What other controls draw in and around the box: a line, or a frame's caption above the label.
    const auto another = [&](int x, int y) {
        return std::any_of(plan.controls.begin(), plan.controls.end(), [&](const form::ControlPlan& other) {
            if (&other == &label || !inside(x, y, other.box))
                return false;
            if (other.layout->kind == form::ControlKind::Frame && inside(label.box.x, label.box.y, other.box))
                return y < other.box.y + other.fontPixels * 3 / 2;
            return true;
        });
    };
    const int margin = std::max(2, label.fontPixels / 3);
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = std::max(0, label.box.y - margin); y < std::min(size.height, label.box.y + label.box.height + margin);
         ++y)
        for (int x = std::max(0, label.box.x - margin);
             x < std::min(size.width, label.box.x + label.box.width + margin); ++x) {
            if (another(x, y) || !near(seen(x, y)))
                continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    if (right < 0)
        return std::nullopt;
    return form::Rect{left, top, right - left + 1, bottom - top + 1};
}

} // namespace planned_window
