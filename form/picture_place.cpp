// The one refusal of a place no window can hold a picture at.
#include "form/picture_place.h"

#include "form/toolkit_error.h"

#include <cmath>
#include <string>

namespace form {

void checkPicturePlace(std::string_view picture, float twips, double column, int widthPixels)
{
    if (!std::isfinite(column) || std::fabs(column) + widthPixels > largestPixelColumn)
        throw ToolkitError("недопустимое положение картинки " + std::string(picture) + ": " + std::to_string(twips));
}

} // namespace form
