#include "convert/setup/setup_menu.h"

#include <array>
#include <string_view>

#include "console/colours.h"
#include "console/frames.h"
#include "console/keys.h"
#include "console/messages.h"
#include "console/screen.h"
#include "convert/setup/directories_screen.h"
#include "convert/setup/drum_map_editor.h"
#include "convert/setup/filter_screen.h"
#include "convert/setup/patch_map_editor.h"
#include "convert/setup/track_config_screen.h"
#include "platform/pc_keys.h"

namespace {

constexpr std::array<std::string_view, 5> kMenuLabels = {
    " F1 = Setup Midi Filters   ", " F2 = Setup Drum Notes     ", " F3 = Setup Patch Changes  ",
    " F4 = Setup Configuration  ", " F5 = Setup Directories    ",
};

void drawSetupMenu() {
    setWorkWindow();
    setColour(kDimTextColour);
    clearWindow();
    newLine();
    showStatusLine("");
    setColour(kHeadingColour);
    gotoXY(31, 3);
    writeText("S E T U P   M E N U");
    setColour(kDimTextColour);
    for (size_t i = 0; i < kMenuLabels.size(); ++i) {
        gotoXY(26, 5 + 3 * static_cast<int>(i));
        drawBoxedLabel(kTextColour, kMenuLabels[i]);
    }
    gotoXY(31, 21);
    setColour(kTextColour);
    clearToBottom();
    writeText("Select a Function: ");
}

// The digit and the function key of an entry choose it alike.
void runSetupFunction(uint8_t key) {
    switch (key) {
    case '1': case kMappedF1: editFilters(); break;
    case '2': case kMappedF2: editDrumMap(); break;
    case '3': case kMappedF3: editPatchMap(); break;
    case '4': case kMappedF4: createTrackConfig(); break;
    case '5': case kMappedF5: editDirectories(); break;
    default: break;   // any other key draws the menu again
    }
}

}  // namespace

void setupMenu() {
    // The configuration screen may end with the Escape of its removal question still in
    // `lastKey`, and that Escape leaves this menu too.
    do {
        drawSetupMenu();
        readKeyMapped();
        runSetupFunction(lastKey);
    } while (lastKey != kKeyEsc);
    lastKey = kKeyBlank;
}
