#pragma once

// The fixture of the view's tests: the view and everything below it at their start values,
// the headless screen with the work window, and the pictures of files built in a scratch
// folder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/byte_reader.h"
#include "core/reporter.h"
#include "smf/selection.h"
#include "support/console/headless.h"
#include "support/smf_builder.h"
#include "support/temp_dir.h"
#include "support/ts10_builder.h"
#include "console/screen.h"
#include "tsfile/container.h"
#include "tsfile/entry_pick.h"
#include "view/midi_picture.h"
#include "view/ts10_picture.h"
#include "view/view_reset.h"

// What a reading tells its reporter, kept.
class KeptReports : public Reporter {
public:
    void damage(const std::string& text) override { damage_.push_back(text); }
    void warning(const std::string& text) override { warnings.push_back(text); }
    std::vector<std::string> damage_;
    std::vector<std::string> warnings;
};

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetView();
        startHeadless();
        setWorkWindow();
    }
    void TearDown() override { resetByteReader(); }

    SongPicture midiPicture(const SmfBuilder& file) {
        dir.write("T.MID", file.bytes());
        EXPECT_TRUE(openInputFile(dir.path("T.MID")));
        EXPECT_TRUE(readMidiFileHeader());
        SongPicture picture = pictureOfMidiFile("T.MID", reports);
        closeInputFile();
        return picture;
    }
    // Entry k of the file, picked as the browser picks it; the file stays open.
    SongPicture ts10Picture(const ts10::Ts10FileBuilder& file, int k) {
        dir.write("T.EFT", file.bytes());
        EXPECT_TRUE(openTs10File(dir.path("T.EFT")));
        const int count = readyTs10Entries();
        EXPECT_TRUE(pickTs10Entry(k, count).inDirectory);
        return pictureOfTs10Entry("T.EFT", reports);
    }

    TempDir dir;
    KeptReports reports;
};
