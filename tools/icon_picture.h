// The race window's icon: the title in yellow pixel capitals with red sparkles.
#pragma once

#include "indexed_picture.h"

#include <cstdint>

#include <string>

// 48 x 48 px, 256-entry palette; the transparent entry marks the background.
IndexedPicture drawIcon();

// An empty icon of the given size with the icon's palette: background, yellow, red.
IndexedPicture blankIcon(int size);
constexpr std::uint8_t iconYellowIndex = 1;
constexpr std::uint8_t iconRedIndex = 2;

// One 8-bit image with its AND mask, in the icon file layout.
void writeIcon(const IndexedPicture& icon, const std::string& path);
