#include "console/listing_sink.h"

#include "console/keys.h"
#include "console/messages.h"
#include "console/printer.h"
#include "console/prompts.h"
#include "console/screen.h"
#include "platform/file_io.h"
#include "platform/printer_device.h"

void askListingSink() {
    newLine();
    writeText(" Send Listing to Printer? ");
    askYesNoDefault('N');
    listingSink = lastKey == 'Y' ? ListingSink::Printer : ListingSink::Screen;
    if (listingSink != ListingSink::Printer) return;
    // A printer that cannot be opened refuses the listing, as an Esc would, after a word.
    if (const int error = tryOpenPrinter(); error != 0) {
        showMessage("Error - " + fileFailureText(FileFailure{printerPath(), FileOperation::Open, error}));
        listingSink = ListingSink::Screen;
        lastKey = kKeyEsc;
        lastKeyExtended = false;
        return;
    }
    startPrinterListing();
}
