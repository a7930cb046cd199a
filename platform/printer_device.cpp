/*
 * Opens the printer on first use and writes listings to it. All functions share printerDevice,
 * where a descriptor of 0 or more means ready, whether opened here or lent through
 * printToDescriptor.
 */
#include "platform/printer_device.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "platform/fatal.h"

std::string printerPath() {
    const char* configured = std::getenv("TS10_PRINTER");
    if (configured != nullptr && *configured != '\0') return configured;
    return "LPT1";
}

int tryOpenPrinter() {
    if (printerDevice.fd >= 0) return 0;
    printerDevice.fd = ::open(printerPath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    return printerDevice.fd < 0 ? errno : 0;
}

void printerWrite(std::string_view bytes) {
    if (const int error = tryOpenPrinter(); error != 0)
        fatalFileFailure(FileFailure{printerPath(), FileOperation::Open, error});
    while (!bytes.empty()) {
        // A write may take only part of the bytes, so the rest goes round again; one that takes
        // nothing is reported as EIO instead of looping forever.
        ssize_t written = ::write(printerDevice.fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) fatalFileFailure(FileFailure{printerPath(), FileOperation::Write, written < 0 ? errno : EIO});
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

void closePrinterDevice() {
    if (printerDevice.fd >= 0 && printerDevice.ownsDescriptor) ::close(printerDevice.fd);
    printerDevice = PrinterDeviceState{};
}

void printToDescriptor(int fd) {
    // Closing first keeps an owned descriptor from leaking when it is overwritten.
    closePrinterDevice();
    printerDevice.fd = fd;
    printerDevice.ownsDescriptor = false;
}
