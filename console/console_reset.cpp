/*
 * Runs the resets of the separate parts, platform first, then sets the remaining globals directly.
 */
#include "console/console_reset.h"

#include "console/keys.h"
#include "console/listing_sink.h"
#include "console/messages.h"
#include "console/popup.h"
#include "console/printer.h"
#include "platform/platform_reset.h"

void resetConsole() {
    resetPlatform();
    resetEditor();
    resetPopups();
    resetPrinterListing();
    // A remembered extended Left key would make the next edit start behind its text.
    lastKey = 0;
    lastKeyExtended = false;
    listingSink = ListingSink::Screen;
    messageInstead = nullptr;
}
