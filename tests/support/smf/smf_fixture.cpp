/*
 * Puts built MIDI files on the byte reader, which is shared state: opening leaves it behind the
 * header, and each track is then entered from wherever it stands. The fixtures reset it before and
 * after a test.
 */
#include "support/smf/smf_fixture.h"

#include <cstdlib>

#include "app/services/settings.h"
#include "console/screen.h"
#include "core/byte_reader.h"
#include "core/meter.h"
#include "core/midi_format.h"
#include "platform/printer_device.h"
#include "platform/speaker.h"
#include "smf/event_statistics.h"
#include "smf/midi_listing.h"
#include "smf/reader.h"
#include "smf/scan.h"
#include "smf/scan_results.h"
#include "smf/smf_reset.h"
#include "support/console/headless.h"

void resetSmfModules() {
    resetSmf();
}

bool openSmf(const TempDir& dir, const SmfBuilder& file, const std::string& name) {
    file.save(dir.path(name));
    if (!openInputFile(dir.path(name))) return false;
    std::array<uint8_t, kSmfHeaderSize> header{};
    for (uint8_t& b : header) b = readByte();
    return checkSmfHeader(header);
}

long long enterTrack(int t) {
    // The search runs only when no track chunk is found at the current position.
    if (!checkTrackChunk(t) && !searchTrackChunk(t)) return -1;
    const uint32_t length = readTrackLength();
    startTrackRead(length);
    return length;
}

void SmfListingFixture::SetUp() {
    resetSmfModules();
    startHeadless();
    setWorkWindow();
    setenv("TS10_PRINTER", dir.path("printer.txt").c_str(), 1);
}

void SmfListingFixture::TearDown() {
    closePrinterDevice();
    // Later tests in this process must not inherit a path into the removed directory.
    unsetenv("TS10_PRINTER");
    resetByteReader();
}

std::string SmfListingFixture::printed() {
    // Closing comes before reading the file; a missing file counts as nothing printed.
    closePrinterDevice();
    return dir.exists("printer.txt") ? dir.read("printer.txt") : "";
}

void SmfScanFixture::SetUp() {
    resetSmf();
    startHeadless();
    setWorkWindow();
}

void SmfScanFixture::TearDown() { resetByteReader(); }

void SmfScanFixture::scan(const SmfBuilder& file) {
    // A failed assertion leaves only this function, so the calling test carries on without a scan.
    ASSERT_TRUE(openSmf(dir, file));
    scanSmfTracks();
}
