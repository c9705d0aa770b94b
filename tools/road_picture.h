// The road's file: the drawing of assets/drawn_pictures.h kept as a JPEG.
#pragma once

#include "assets/drawn_pictures.h"

#include <string>

// Baseline JFIF with three components; every pixel decodes to R = G = B.
void writeRoadJpeg(const assets::GreyPicture& road, const std::string& path);
