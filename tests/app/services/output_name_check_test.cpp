#include "app/services/output_name_check.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "app/services/services_reset.h"
#include "support/console/headless.h"
#include "support/temp_dir.h"

namespace {

TEST(OutputNameCheckTest, QuestionOnlyForWhatMayBeReplaced) {
    TempDir dir;
    dir.write("OLD.MID", "x");
    std::filesystem::create_symlink(dir.path("NOWHERE"), dir.path("LINK.MID"));
    ASSERT_EQ(::mkfifo(dir.path("PIPE.MID").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo(dir.path("blues.eft").c_str(), 0644), 0);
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
        SeenTarget seen;
        EXPECT_EQ(checkOutputName(c.name, seen), c.check) << c.name;
        // What the question is about: the very file, for the replacement.
        EXPECT_EQ(seen.inode, c.check == OutputNameCheck::Free ? 0u : seenTargetAt(seen.path).inode) << c.name;
    }
    // A FIFO is never replaced: the message says what stands there and waits for a key. A
    // DOS name is taken by one whose name differs only in case.
    for (const char* name : {"PIPE.MID", "BLUES.EFT"}) {
        resetAppServices();
        startHeadless("{Enter}");
        SeenTarget seen;
        EXPECT_EQ(checkOutputName(name, seen), OutputNameCheck::Refused) << name;
        EXPECT_TRUE(messageSeen("Error - " + std::string(name) + " is a FIFO; not replaced")) << name;
    }
}

}  // namespace
