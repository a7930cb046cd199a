#pragma once

// Output to the printer. Lines end in CR LF.
//
// A printer that cannot be opened or written does not end the program: it stops the listing
// that prints. The failure is told once, through `tellFailure` (in the menus the message
// " Error - Can't write LPT1: reason"), the listing ends as by an Esc and goes back to its
// page, and what it would still print is dropped until the next listing starts.

#include <string_view>

#include "platform/file_io.h"

// The menus' word on a failed printer.
void showPrinterFailure(const FileFailure& failure);

struct PrinterListingState {
    bool stopped = false;  // the printer failed during this listing
    void (*tellFailure)(const FileFailure& failure) = showPrinterFailure;
};
inline PrinterListingState printerListing;

// A listing to the printer begins: a printer that failed before is tried again.
void startPrinterListing();
// A text printed here may hold text from a file, so it is printed as printableText makes it.
void printText(std::string_view text);
void printLine(std::string_view text = "");
void printFormFeed();
// Lines a listing has gathered itself, each made printable (appendPrintable) and ended in
// CR LF as it was gathered: printed as they are.
void printGathered(std::string_view lines);

void resetPrinterListing();
