/*
 * Each module restores its own state, and a printer descriptor owned here is closed.
 */
#include "platform/platform_reset.h"

#include "platform/dos_folders.h"
#include "platform/printer_device.h"
#include "platform/speaker.h"
#include "platform/termination.h"

void resetPlatform() {
    resetTermination();
    resetSpeaker();
    closePrinterDevice();
    resetDosFolders();
}
