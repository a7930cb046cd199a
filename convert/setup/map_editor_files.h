#pragma once

// How the drum note and patch editors load the map to edit, and how they end: whether to save at all, under which name (an
// existing file only after "Overwrite Existing File? "), and the description; then the map
// file is written in the other directory.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "convert/map_file.h"
#include "platform/output_target.h"

// The map file `name` + `extension` in the other directory, as a DOS-style path.
std::string mapFilePath(const std::string& name, std::string_view extension);

// Loads the map file named for editing when there is one. A file too short for its format, or
// one that cannot be read, is refused with a message, and the editor starts from its default.
using MapFileLoader = SetupFileStatus (*)(const std::string& dosPath);
void loadMapToEdit(const std::string& name, std::string_view extension, MapFileLoader load);

// The opening of both editors: the title at (titleColumn, 1), an empty description, the name
// question on row 3 (" Press ENTER to start a new file" on the status row), and the map of
// that name loaded when it exists. The caller has put its default map in place.
void openMapEditor(int titleColumn, std::string_view title, std::string_view namePrompt, std::string& name,
                   std::string_view extension, MapFileLoader load);

// What the saving questions decided besides the name: the description record, and the file
// of that name the user agreed to replace (kind Free when there was none).
struct MapSaving {
    std::array<uint8_t, kMapDescriptionSize> record{};
    SeenTarget replacing;
};

// The questions on the question row. True when the map is to be written: `name` is then a
// file name stem and `saving` holds the rest. `lastKey` shows how the description entry
// ended. False when the user declines, presses Escape at the name or leaves it empty (a map
// without a name could never be loaded again).
bool askMapSaving(const std::string& namePrompt, std::string& name, std::string_view extension, MapSaving& saving);

// Writes the map file beside the old one and puts it in place of `replacing` when it is
// complete. A file that cannot be written is named in a message, and the old one stays.
void writeMapFile(const std::string& name, std::string_view extension, const std::vector<uint8_t>& bytes,
                  const SeenTarget& replacing);
