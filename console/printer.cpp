#include "console/printer.h"

#include "console/keys.h"
#include "console/messages.h"
#include "platform/pc_keys.h"
#include "platform/printer_device.h"

void showPrinterFailure(const FileFailure& failure) { showMessage("Error - " + fileFailureText(failure)); }

void startPrinterListing() { printerListing.stopped = false; }

void printText(std::string_view text) {
    if (printerListing.stopped) return;
    const int error = tryPrinterWrite(text);
    if (error == 0) return;
    printerListing.stopped = true;
    printerListing.tellFailure(FileFailure{printerPath(), FileOperation::Write, error});
    // Every listing stops at an Esc, and leaves lastKey a blank when it has stopped.
    lastKey = kKeyEsc;
    lastKeyExtended = false;
}

void printLine(std::string_view text) {
    printText(text);
    printText("\r\n");
}

void printFormFeed() { printText("\f"); }

void resetPrinterListing() { printerListing = PrinterListingState{}; }
