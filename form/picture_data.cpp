// Finding a compiled-in picture by its id.
#include "form/picture_data.h"

namespace form {

const CompiledPicture* findPicture(PictureTable table, std::string_view id)
{
    for (const CompiledPicture& picture : table)
        if (picture.id == id)
            return &picture;
    return nullptr;
}

} // namespace form
