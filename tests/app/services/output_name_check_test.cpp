#include "app/services/output_name_check.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "app/services/services_reset.h"
#include "support/console/headless.h"
#include "support/temp_dir.h"

namespace {

// True when some row of the screen, as it was at the first key read, holds the text.
bool shownAtFirstKey(const std::string& text) {
    for (int row = 1; row <= 25; ++row)
        if (seenRow(0, row).find(text) != std::string::npos) return true;
    return false;
}

TEST(OutputNameCheckTest, QuestionOnlyForWhatMayBeReplaced) {
    TempDir dir;
    dir.write("OLD.MID", "x");
    std::filesystem::create_symlink(dir.path("NOWHERE"), dir.path("LINK.MID"));
    ASSERT_EQ(::mkfifo(dir.path("PIPE.MID").c_str(), 0644), 0);
    ScopedCurrentDir here{dir.path()};
    const struct {
        const char* name;
        OutputNameCheck check;
    } cases[] = {
        {"NEW.MID", OutputNameCheck::Free},
        {"old.mid", OutputNameCheck::AskToReplace},
        {"LINK.MID", OutputNameCheck::AskToReplace},  // a link that points nowhere exists too
    };
    for (const auto& c : cases) {
        resetAppServices();
        startHeadless();
        EXPECT_EQ(checkOutputName(c.name), c.check) << c.name;
    }
    // A FIFO is never replaced: the message says what stands there and waits for a key.
    resetAppServices();
    startHeadless("{Enter}");
    EXPECT_EQ(checkOutputName("PIPE.MID"), OutputNameCheck::Refused);
    EXPECT_TRUE(shownAtFirstKey("Error - PIPE.MID is a FIFO; not replaced"));
}

}  // namespace
