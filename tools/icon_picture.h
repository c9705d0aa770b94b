// The race window's icon: the title in yellow pixel capitals with red sparkles.
#pragma once

#include "indexed_picture.h"

#include <string>

// 48 x 48 px, 256-entry palette; the transparent entry marks the background.
IndexedPicture drawIcon();

// One 8-bit image with its AND mask, in the icon file layout.
void writeIcon(const IndexedPicture &icon, const std::string &path);
