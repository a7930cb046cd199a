#pragma once

// Opening built MIDI files on the reader as the file selection does, for the tests of the
// reader, the listing and the scan.

#include <string>

#include "support/smf_builder.h"
#include "support/temp_dir.h"

// Every module the MIDI reader uses back to its start values (reader, statistics, note
// lengths, scan results, meter, settings, byte reader, speaker).
void resetSmfModules();
// Saves the file in `dir`, opens it on the ByteReader, reads its first 14 bytes and gives
// them to checkSmfHeader. The result is checkSmfHeader's.
bool openSmf(const TempDir& dir, const SmfBuilder& file, const std::string& name = "T.MID");
// Finds track t (checkTrackChunk, else the search), reads its length and starts the read.
// The track length, or -1 when no track was found.
long long enterTrack(int t);

#include <gtest/gtest.h>

// The surroundings of a MIDI listing: the modules at their start values, the headless screen
// with the work window, and printer output going to "printer.txt" in `dir`.
class SmfListingFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Closes the printer and gives what the listing sent to it; empty when nothing was printed.
    std::string printed();

    TempDir dir;
};

// The surroundings of a track scan: the modules at their start values and the headless screen
// with the work window, where the scan writes its report.
class SmfScanFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Saves and opens the file as the file selection does, then scans its tracks.
    void scan(const SmfBuilder& file);

    TempDir dir;
};
