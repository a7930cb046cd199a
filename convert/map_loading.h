#pragma once

// Loading the conversion maps from the other directory, as the conversion dialogue, the
// options "PF[" and "DF[" and the patch map switch by program number do it, with the
// messages the user sees. A map file that is too short or cannot be read is refused with a
// message; the table in force stays.

#include <string>

// Reads otherDirectory + name + ".PAT" into the patch map; true when it was loaded. A
// missing file is reported here (the callers that look for the file first never see that).
bool loadPatchMap(bool showDescription, const std::string& name);
// Reads otherDirectory + drumMapName + ".DRM" into the drum map; true when it was loaded.
bool loadDrumMap(bool showDescription);
