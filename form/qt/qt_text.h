// The layouts' UTF-8 texts as Qt strings.
#pragma once

#include <QString>

#include <string_view>

namespace form_qt {

inline QString qtText(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace form_qt
