/*
 * Checks the key reader on a headless terminal that is fed scripted key presses. pressKeys queues
 * the script, readKey or readKeyMapped takes the next key from it, and the outcome is left in the
 * globals lastKey and lastKeyExtended. SetUp starts the terminal anew, so a test that wants
 * letters unchanged switches editor.upcaseKeys off itself.
 */
#include "console/keys.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "console/screen.h"
#include "support/console/headless.h"

namespace {

class KeysTest : public ::testing::Test {
protected:
    void SetUp() override { startHeadless(); }
};

TEST_F(KeysTest, ReadKeyUpcasesOnlyWhenAsked) {
    pressKeys("a{F1}a1");
    readKey();
    EXPECT_EQ(lastKey, 'A');
    EXPECT_FALSE(lastKeyExtended);
    readKey();
    EXPECT_EQ(lastKey, kScanF1);
    EXPECT_TRUE(lastKeyExtended);
    editor.upcaseKeys = false;
    readKey();
    EXPECT_EQ(lastKey, 'a');
    EXPECT_FALSE(lastKeyExtended);
    readKey();
    EXPECT_EQ(lastKey, '1');
}

TEST_F(KeysTest, ReadKeyMappedRaisesExtendedCodesBelow112) {
    // Extended codes below 112 are raised by 112 and higher ones stay: F1 has scan code 59 and
    // gives 59 + 112 = 171, while AltF9 is 112 already and F11 is 133.
    struct {
        const char* key;
        uint8_t code;
        bool extended;
    } cases[] = {
        {"{F1}", 171, true}, {"{F8}", 178, true},    {"{Up}", 184, true},   {"{PgUp}", 185, true},
        {"{PgDn}", 193, true}, {"{AltF8}", 223, true}, {"{AltF9}", 112, true}, {"{AltF10}", 113, true}, {"{F11}", 133, true},
        {"q", 'Q', false},   {"{Esc}", 27, false},
    };
    editor.upcaseKeys = false;   // readKeyMapped upcases regardless
    for (auto c : cases) {
        pressKeys(c.key);
        readKeyMapped();
        EXPECT_EQ(lastKey, c.code) << c.key;
        EXPECT_EQ(lastKeyExtended, c.extended) << c.key;
    }
}

TEST_F(KeysTest, DropWaitingKeysForgetsOnlyWhatWasPressedSoFar) {
    pressKeys("ab{wait 100}c");
    // A marker that shows that dropping keys does not store one of them in lastKey.
    lastKey = 'Z';
    dropWaitingKeys();
    EXPECT_EQ(lastKey, 'Z');
    readKey();
    EXPECT_EQ(lastKey, 'C');
    EXPECT_EQ(headless().now, 100);   // the read waited until "c" was pressed
}

TEST_F(KeysTest, AScreenWaitingPastTheScriptFailsWithTheScreenShown) {
    writeText("Select a Function: ");
    try {
        readKey();
        FAIL() << "a key was read from an empty script";
    } catch (const std::runtime_error& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("key script is used up"), std::string::npos);
        EXPECT_NE(message.find("Select a Function:"), std::string::npos);
    }
}

}  // namespace
