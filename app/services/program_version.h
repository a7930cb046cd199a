#pragma once

#include <string_view>

// The program's version as the screens show it, with its closing dot; ts10conv shows it too.
inline constexpr std::string_view kProgramVersion = "1.0.9.";
