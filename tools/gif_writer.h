// Writes a palette picture as a single-image GIF89a with a transparent entry.
#pragma once

#include "indexed_picture.h"

#include <string>

// Global palette only (its size must be a power of two), not interlaced, one graphic control
// extension naming the transparent entry.
void writeGif(const IndexedPicture& picture, const std::string& path);
