/*
 * Checks what a printed listing leaves in its output file and what the user is told when that file
 * can't be opened or written. TS10_PRINTER names the output, so a test points it at a temporary
 * file or a path that fails, prints, then reads the file back or looks at the headless screen. The
 * device and the variable outlive a test, so the fixture resets them around each one.
 */
#include "console/printer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include "console/keys.h"
#include "console/listing_sink.h"
#include "console/screen.h"
#include "platform/printer_device.h"
#include "support/console/headless.h"
#include "platform/file_io.h"
#include "support/temp_dir.h"

namespace {

class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        closePrinterDevice();
    }
    void TearDown() override {
        closePrinterDevice();
        unsetenv("TS10_PRINTER");
    }
    TempDir dir;
};

TEST_F(PrinterTest, ListingsAreAppendedWithCrLfLineEnds) {
    dir.write("printer.txt", "earlier\r\n");
    setenv("TS10_PRINTER", dir.path("printer.txt").c_str(), 1);
    printLine("Sequence 1");
    printText("A");
    printLine();
    printFormFeed();
    // The text already in the file stays in front, and the form feed gets no line end of its own.
    EXPECT_EQ(dir.read("printer.txt"), "earlier\r\nSequence 1\r\nA\r\n\f");
}

TEST_F(PrinterTest, TheDefaultPrinterIsAFileLpt1) {
    unsetenv("TS10_PRINTER");
    EXPECT_EQ(printerPath(), "LPT1");
}

TEST_F(PrinterTest, AFailedPrinterStopsTheListingWithAWordAndIsTriedAgainByTheNext) {
    const struct {
        const char* printer;
        const char* message;
    } cases[] = {
        {"/nonexistent/x.txt", "Error - Can't write /nonexistent/x.txt: No such file or directory"},
        {"/dev/full", "Error - Can't write /dev/full: No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printer);
        closePrinterDevice();
        setenv("TS10_PRINTER", c.printer, 1);
        // One Enter for each message: the first listing's failure takes one, the dropped "y" takes
        // none, and the second listing takes the other.
        startHeadless("{Enter}{Enter}");
        setWorkWindow();
        startPrinterListing();
        printLine("x");
        EXPECT_TRUE(messageSeen(c.message));
        EXPECT_EQ(lastKey, kKeyEsc);  // every listing stops at an Esc
        printLine("y");
        EXPECT_EQ(headless().seenAtRead.size(), 1u);  // told once, the rest dropped
        // Starting a listing ends the silence after a failure, so the form feed is tried and its
        // failure is told again.
        startPrinterListing();
        printFormFeed();
        EXPECT_EQ(headless().seenAtRead.size(), 2u);
    }
}

TEST_F(PrinterTest, WhatWasPrintedBeforeTheFailureStaysAndNothingAfterIt) {
    setenv("TS10_PRINTER", dir.path("printer.txt").c_str(), 1);
    startHeadless("{Enter}");
    setWorkWindow();
    startPrinterListing();
    // The fault hits the second write, which is all of "two"; "three" is then dropped although a
    // write would succeed again.
    injectFault(FaultPoint::Write, 2, ENOSPC);  // a line and its end are one write
    for (const char* line : {"one", "two", "three"}) printLine(line);
    clearInjectedFaults();
    EXPECT_EQ(dir.read("printer.txt"), "one\r\n");
    EXPECT_TRUE(messageSeen("No space left on device"));
}

TEST_F(PrinterTest, APrinterThatCannotBeOpenedRefusesTheListingWithAWord) {
    setenv("TS10_PRINTER", "/nonexistent/x.txt", 1);
    // The "y" accepts the printer and the "x" closes the error message, hence two reads with the
    // message at index 1.
    startHeadless("yx");
    setWorkWindow();
    askListingSink();
    EXPECT_EQ(lastKey, kKeyEsc);  // as if the listing were refused
    EXPECT_EQ(listingSink, ListingSink::Screen);
    ASSERT_EQ(headless().seenAtRead.size(), 2u);
    const std::string shown = messageAtRead(1);
    EXPECT_NE(shown.find("Error - Can't open /nonexistent/x.txt: No such file or directory"), std::string::npos)
        << shown;

    // A printer that can be opened takes the listing.
    setenv("TS10_PRINTER", dir.path("printer.txt").c_str(), 1);
    pressKeys("y");
    askListingSink();
    // The key is kept in upper case although "y" was typed.
    EXPECT_EQ(lastKey, 'Y');
    EXPECT_EQ(listingSink, ListingSink::Printer);
}

}  // namespace
