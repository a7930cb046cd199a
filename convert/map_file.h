#pragma once

// What the drum maps (".DRM") and patch maps (".PAT") have in common: an 80-byte
// description record in front of the table; and the careful reading of the small files of
// the conversion setup (maps and "TsSetup.CFG"), which may come from anywhere. Such a file
// that is missing, too short or unreadable is refused (the caller says so); it never ends
// the program and never leaves half a table behind.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr size_t kMapDescriptionSize = 80;       // the record in front of every map
constexpr size_t kMapDescriptionMaxText = 50;    // characters the user may enter
constexpr size_t kMapDescriptionShownMax = 60;   // at most this much of it is ever shown
constexpr uint8_t kDescriptionEndMark = 0x1A;    // last byte of the record

// The description of the map loaded or edited last (patch and drum maps share it).
struct MapDescription {
    std::array<uint8_t, kMapDescriptionSize> text{};
    size_t shownLength = 0;  // last non-blank character among the first 60
};
inline MapDescription mapDescription;

// Takes an 80-byte record as the description and works out its shown length.
void setMapDescription(const uint8_t* record);
// The shown part of the description.
std::string mapDescriptionText();
// The 80-byte record for a description the user entered: the text (at most 50 characters),
// blanks up to offset 78, the end mark at offset 79.
std::array<uint8_t, kMapDescriptionSize> descriptionRecord(const std::string& text);

enum class SetupFileStatus { Loaded, Missing, Damaged };

// Reads the setup file a DOS-style path names into bytes, at most maxSize of them. Missing when
// there is no such file; Damaged when it cannot be read or holds fewer than minSize bytes.
SetupFileStatus readSetupFile(const std::string& dosPath, size_t minSize, size_t maxSize,
                          std::vector<uint8_t>& bytes);

void resetMapDescription();
