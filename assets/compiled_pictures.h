// The game's pictures, decoded when it was built: the table the program hands its toolkit.
#pragma once

#include "form/picture_data.h"

namespace assets {

// Every picture with its twin for double-resolution screens, by the ids the layouts give.
form::PictureTable compiledPictures();

} // namespace assets
