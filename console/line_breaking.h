#pragma once

// Texts that take more than one row of a box: broken where a blank stands, never inside a
// word, unless one word alone is longer than the row.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The rows of `text` in a box `width` characters wide. A row ends at the last blank that
// lets it fit; the blanks at a break are left out. Blanks the text begins with stay.
std::vector<std::string> breakAtBlanks(std::string_view text, size_t width);
