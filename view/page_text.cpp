/*
 * Holds the small drawing steps that the pages share, down to the line for the picture's notices.
 */
#include "view/page_text.h"

#include <iterator>

#include "console/colours.h"
#include "console/file_text.h"
#include "console/screen.h"
#include "view/view_state.h"

// The cursor stays behind the text and the colour stays set, and callers go on writing from there.
void putText(int column, int row, uint8_t colour, const std::string& text) {
    gotoXY(column, row);
    setColour(colour);
    writeText(text);
}

std::string rightAligned(const std::string& text, int width) {
    const size_t w = static_cast<size_t>(width);
    return text.size() < w ? std::string(w - text.size(), ' ') + text : text;
}

uint8_t trackColour(int index) {
    constexpr int kColours = static_cast<int>(std::size(kTrackColours));
    return kTrackColours[static_cast<size_t>(index % kColours)];
}

void drawNoticeLine(int row) {
    const SongPicture& p = viewState.picture;
    if (p.notices.empty()) return;
    // Built first, as its length is taken off the room for the notice, along with the blank in
    // column 1.
    const std::string more = moreNoticesText(p);
    putText(1, row, kWarningColour, " ");
    // The texts name tracks and files of the file itself; they are cut to the row.
    writeFileText(p.notices.front(), kPageWidth - 1 - more.size());
    writeText(more);
}
