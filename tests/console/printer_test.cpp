#include "console/printer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include "platform/printer_device.h"
#include "support/fatal_trap.h"
#include "support/temp_dir.h"

namespace {

class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        trapFatalFileErrors();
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
    EXPECT_EQ(dir.read("printer.txt"), "earlier\r\nSequence 1\r\nA\r\n\f");
}

TEST_F(PrinterTest, TheDefaultPrinterIsAFileLpt1) {
    unsetenv("TS10_PRINTER");
    EXPECT_EQ(printerPath(), "LPT1");
}

TEST_F(PrinterTest, APrinterThatCannotBeOpenedIsAFatalFileError) {
    setenv("TS10_PRINTER", dir.path("no such dir/LPT1").c_str(), 1);
    try {
        printLine("x");
        FAIL() << "printing to a missing directory succeeded";
    } catch (const FatalFileErrorThrown& e) {
        EXPECT_EQ(e.errorNumber, ENOENT);
    }
}

TEST_F(PrinterTest, APrinterThatRefusesOutputIsAFatalFileError) {
    setenv("TS10_PRINTER", "/dev/full", 1);
    try {
        printLine("x");
        FAIL() << "printing to a full device succeeded";
    } catch (const FatalFileErrorThrown& e) {
        EXPECT_EQ(e.errorNumber, ENOSPC);
    }
}

}  // namespace
