#pragma once

// The fixture of the F7 setup screens' tests: a clean setup, a scratch folder as the current
// directory, and a work window on the headless terminal.

#include <gtest/gtest.h>

#include <string>

#include "convert/setup/setup_reset.h"
#include "support/console/headless.h"
#include "support/console/work_window.h"
#include "support/temp_dir.h"

class SetupScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetConvertSetup();
    }
    // The screen's keys are `keys`; the work window stands as the setup menu leaves it.
    void start(const std::string& keys) {
        startHeadless(keys);
        setWorkWindow();
    }
    TempDir dir;
    ScopedCurrentDir here{dir.path()};
};
