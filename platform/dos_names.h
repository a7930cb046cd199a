#pragma once

// File names as the program's screens and settings give them (DOS style: "\" as separator,
// any case) turned into the path of the real file on Linux.

#include <string>
#include <string_view>

// The Linux path of the file a DOS-style path names: "\" becomes "/", and a name that does
// not exist as written is looked up in its directory without regard to case. A name that
// matches nothing comes back as written (with "/" separators), so it can be created.
std::string resolveDosPath(std::string_view dosPath);
