/*
 * Hands text to printerWrite, adding only line ends and form feeds.
 */
#include "console/printer.h"

#include "platform/printer_device.h"

void printText(std::string_view text) { printerWrite(text); }

void printLine(std::string_view text) {
    printerWrite(text);
    printerWrite("\r\n");
}

void printFormFeed() { printerWrite("\f"); }
