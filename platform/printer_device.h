#pragma once

#include <string>
#include <string_view>

// The printer "LPT1". Listings sent to the printer go to the file named by TS10_PRINTER, or
// to a file "LPT1" in the current directory. It is opened the first time something is
// printed and appended to, so earlier listings stay; bytes go out untranslated.

struct PrinterDeviceState {
    int fd = -1;
    bool ownsDescriptor = true;  // opened here, so closed here
    bool plain = false;          // CR and form feed are left out: lines end in LF alone
    bool atLineStart = true;     // nothing written yet, or the last byte ended a line
};
inline PrinterDeviceState printerDevice;

std::string printerPath();
// Opens the printer if it is not open yet; 0 when it is open, else the system's error number.
// A listing asks this before it begins, so a printer that cannot be opened refuses it.
int tryOpenPrinter();
// Opens the printer if need be and writes the bytes; 0 when they went out, else the system's
// error number (the listing that prints decides what it means).
int tryPrinterWrite(std::string_view bytes);
void closePrinterDevice();
// Listings go to an open descriptor instead (standard output, for the command-line
// companion); it is written like the printer and never closed here. `plain` leaves out the
// printer's carriage returns and form feeds, for reading by programs.
void printToDescriptor(int fd, bool plain = false);
// The bytes of a printed text as they go out when the output is plain.
std::string plainPrinterText(std::string_view bytes);
