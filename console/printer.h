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
void printText(std::string_view text);
void printLine(std::string_view text = "");
void printFormFeed();

void resetPrinterListing();
