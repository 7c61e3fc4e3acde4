// Hands a web or mail link to the desktop. The windows open links through it, so tests see what
// would be opened without starting a browser.
#pragma once

#include <string>

namespace splicora::win32
{

class LinkPort
{
public:
    virtual ~LinkPort() = default;
    // True when the desktop accepted the link; the windows ignore the answer.
    virtual bool OpenLink(const std::string& Target) = 0;
};

} // namespace splicora::win32
