// The one refusal of a place no window can hold a picture at.
#include "form/picture_place.h"

#include "form/toolkit_error.h"

#include <string>

namespace form {

void refusePicturePlace(std::string_view picture, float twips)
{
    throw ToolkitError("недопустимое положение картинки " + std::string(picture) + ": " + std::to_string(twips));
}

} // namespace form
