#pragma once

// The fixture of the tests that convert TS-10 sequences and songs into MIDI files: the
// conversion and the browser at their start values, and the MIDI files written into a
// scratch folder.

#include <gtest/gtest.h>

#include "app/services/settings.h"
#include "smf/to_midi/event_to_midi.h"
#include "smf/to_midi/to_midi_reset.h"
#include "support/temp_dir.h"
#include "tsfile/browser_state.h"

class ToMidiTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSmfToMidi();
        resetTs10Browser();
        transfer = TrackTransferState{};
        settings.midiDirectory = dir.path();
    }
    void TearDown() override { resetSmfToMidi(); }

    TempDir dir;
};
