// The core's texts are UTF-8 std::strings; the windows show QStrings.
#pragma once

#include <QString>
#include <string>

namespace splicora
{

inline QString FromUtf8(const std::string& Text)
{
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

} // namespace splicora
