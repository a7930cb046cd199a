#include "console/printer.h"

#include <string>

#include "console/file_text.h"
#include "console/keys.h"
#include "console/messages.h"
#include "platform/pc_keys.h"
#include "platform/printer_device.h"

namespace {

// Every byte a listing prints goes out here, as it is.
void printBytes(std::string_view bytes) {
    if (printerListing.stopped) return;
    const int error = tryPrinterWrite(bytes);
    if (error == 0) return;
    printerListing.stopped = true;
    printerListing.tellFailure(FileFailure{printerPath(), FileOperation::Write, error});
    // Every listing stops at an Esc, and leaves lastKey a blank when it has stopped.
    lastKey = kKeyEsc;
    lastKeyExtended = false;
}

}  // namespace

void showPrinterFailure(const FileFailure& failure) { showMessage("Error - " + fileFailureText(failure)); }

void startPrinterListing() { printerListing.stopped = false; }

void printText(std::string_view text) { printBytes(printableText(text)); }

// One write for the line and its end, gathered in one allocation.
void printLine(std::string_view text) {
    std::string line;
    line.reserve(text.size() + 2);
    appendPrintable(line, text);
    line += "\r\n";
    printBytes(line);
}

void printFormFeed() { printBytes("\f"); }

void printGathered(std::string_view lines) { printBytes(lines); }

void resetPrinterListing() { printerListing = PrinterListingState{}; }
