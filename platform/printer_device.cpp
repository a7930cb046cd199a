/*
 * Sends listings through one shared descriptor in printerDevice, opened by the first write or an
 * earlier tryOpenPrinter. After printToDescriptor the open step finds a descriptor already set and
 * leaves the printer path alone, until closePrinterDevice restores the start values.
 */
#include "platform/printer_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "platform/dos_folders.h"
#include "platform/file_io.h"

std::string printerPath() {
    const char* configured = std::getenv("TS10_PRINTER");
    if (configured != nullptr && *configured != '\0') return configured;
    return "LPT1";
}

int tryOpenPrinter() {
    if (printerDevice.fd >= 0) return 0;
    printerDevice.fd = ::open(printerPath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // The descriptor stays negative after a failure, so the next call tries to open again.
    if (printerDevice.fd < 0) return errno;
    // A printer file made here is a new entry of its folder.
    noteEntryPlaced(printerPath());
    return 0;
}

std::string plainPrinterText(std::string_view bytes) {
    std::string plain;
    plain.reserve(bytes.size());
    for (char c : bytes)
        if (c != '\r' && c != '\f') plain += c;
    return plain;
}

int tryPrinterWrite(std::string_view text) {
    const std::string plain = printerDevice.plain ? plainPrinterText(text) : std::string();
    const std::string_view bytes = printerDevice.plain ? std::string_view(plain) : text;
    // Judged on the filtered bytes: "\n\f" ends a line in plain mode but not otherwise. Text that
    // filters to nothing leaves the flag alone.
    if (!bytes.empty()) printerDevice.atLineStart = bytes.back() == '\n';
    if (const int error = tryOpenPrinter(); error != 0) return error;
    PlatformFile printer{printerDevice.fd};
    return tryWriteBlock(printer, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void closePrinterDevice() {
    if (printerDevice.fd >= 0 && printerDevice.ownsDescriptor) ::close(printerDevice.fd);
    printerDevice = PrinterDeviceState{};
}

void printToDescriptor(int fd, bool plain) {
    // Must come first, since it resets the fields set below.
    closePrinterDevice();
    printerDevice.fd = fd;
    printerDevice.ownsDescriptor = false;
    printerDevice.plain = plain;
}
