#pragma once

// The sibling disk manager, "Kvr.Exe" in the current directory, started with "SHELL". It
// uses the whole screen, so the frame is drawn again when it returns; when it cannot be
// started, the system's error number is shown.
inline constexpr const char* kKalvorProgram = "Kvr.Exe";

void launchKalvor();
