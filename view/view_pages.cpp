#include "view/view_pages.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/services/app_state.h"
#include "app/services/pick_page.h"
#include "app/services/settings.h"
#include "console/file_text.h"
#include "console/keys.h"
#include "console/messages.h"
#include "console/screen.h"
#include "core/reporter.h"
#include "platform/pc_keys.h"
#include "smf/midi_listing.h"
#include "view/midi_picture.h"
#include "view/overview_page.h"
#include "view/roll_page.h"
#include "view/ts10_picture.h"
#include "view/view_state.h"

namespace {

constexpr const char* kOverviewHelp = "\x1b\x1a PgUp PgDn Home End  \x18\x19 Tracks  +- Scale  Enter Roll";
constexpr const char* kRollHelp = "\x1b\x1a PgUp PgDn Home End  \x18\x19 Keys  Esc Back to the Tracks";

// A page, drawn anew after every key until Esc, with its keys told on the status row.
using PageKey = bool (*)(uint8_t key);
void runPage(void (*draw)(), const char* help, PageKey takeKey) {
    for (;;) {
        draw();
        showStatusLine(help);
        readKeyMapped();
        if (lastKey == kKeyEsc) return;
        takeKey(lastKey);
    }
}

// The overview's keys, and Enter for the roll of the picked track.
bool overviewOrRollKey(uint8_t key) {
    if (key != kKeyEnter || viewState.picture.tracks.empty()) return overviewKey(key);
    startRoll();
    runPage(drawRoll, kRollHelp, rollKey);
    return true;
}

// The page the view came from gets its status row back: the conversion that works out a TS-10
// picture, and then the view, wrote over it.
void restoreStatusRow(const ScreenImage& before) {
    for (int column = 1; column <= kScreenColumns; ++column)
        putCell(column, kScreenRows, before.cells[kScreenRows - 1][column - 1]);
}

// The picked file as the listings' headings name it: a file the list shows under an alias by
// its own name, any other one as the list shows it, with the extension of its kind.
std::string pickedTitle(const std::string& extension) {
    const std::string& name = pickedFileName();
    return name == shell.selectedFile ? name + extension : name;
}

// The cells a TS-10 file's name may take in the title, so that the sequence behind it
// ("  Sequence 60: " and its 11 letters) and the measures shown keep their place.
constexpr size_t kTs10TitleNameCells = 30;

}  // namespace

void showPicturePages(SongPicture picture) {
    ViewState& v = viewState;
    v.picture = std::move(picture);
    v.background = static_cast<uint8_t>((console.attribute >> 4) & 0x07);
    const bool cursorWasShown = cursorShown();
    hideCursor();
    startOverview();
    runPage(drawOverview, kOverviewHelp, overviewOrRollKey);
    v.picture = SongPicture{};
    if (cursorWasShown) showCursor();
    setColour(kTextColour);
    clearWindow();
    lastKey = kKeyBlank;
}

void viewTs10Selection() {
    const ScreenImage before = screenImage();
    showPicturePages(pictureOfTs10Entry(cutFileText(pickedTitle(settings.ts10Extension), kTs10TitleNameCells), menuReporter));
    restoreStatusRow(before);
}

void viewMidiFile() {
    const ScreenImage before = screenImage();
    showPicturePages(pictureOfMidiFile(pickedTitle(settings.midiExtension), menuReporter));
    restoreStatusRow(before);
    // Nothing of the file is left on the screen to be read before the pick page comes back.
    smfListing.lineCounter = 0;
}
