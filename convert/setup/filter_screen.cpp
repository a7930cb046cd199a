/*
 * Shows the twenty event classes in two columns and switches one between allowed and filtered for
 * each valid number entered. A switch goes straight into settings.filters; the settings file
 * follows only on leaving. A copy of the set made on entry then decides whether saving is needed.
 */
#include "convert/setup/filter_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "app/services/settings.h"
#include "app/services/write_trouble.h"
#include "console/colours.h"
#include "console/editor.h"
#include "console/keys.h"
#include "console/screen.h"
#include "platform/pc_keys.h"

namespace {

constexpr char kLeaderDot = '\xF9';

struct FilterLine {
    std::string_view caption;
    int dots;   // the dotted leader behind the caption, towards the status word
};

// Classes 1 to 20; entry 0 is unused.
constexpr std::array<FilterLine, kFilterCount + 1> kFilterLines = {{
    {"", 0},
    {"1) Patch Changes", 10},   {"2) Volume Pedal", 11},        {"3) Sustain Pedal", 10},
    {"4) Sostenuto Pedal", 8},  {"5) Modulation Wheel", 7},     {"6) Channel Pressure", 7},
    {"7) Other Controllers", 6}, {"8) External Controller", 4}, {"9) Pitch Bend", 12},
    {"10) Foot Pedal", 12},     {"11) Timbre", 9},              {"12) Release", 8},
    {"13) Mix Volume", 6},      {"14) Mix Panning", 5},         {"15) Patch Select", 4},
    {"16) Key Pressure", 4},    {"17) Attack (73)", 5},         {"18) Brightness", 6},
    {"19) Rate (75)", 7},       {"20) Effect Switch", 3},
}};

constexpr int kLeftColumnClasses = 10;
constexpr int kPromptRow = 23;

// Every other row from 3 to 21 in both columns: classes 1 and 11 share row 3, classes 10 and 20
// row 21.
int filterRow(int n) { return n <= kLeftColumnClasses ? 2 * n + 1 : 2 * (n - kLeftColumnClasses) + 1; }

int captionColumn(int n) {
    if (n <= 9) return 7;
    return n == kLeftColumnClasses ? 6 : 45;   // "10)" takes one column more than "9)"
}

int statusColumn(int n) { return n <= kLeftColumnClasses ? 32 : 64; }

void drawCaption(int n) {
    gotoXY(captionColumn(n), filterRow(n));
    writeText(kFilterLines[static_cast<size_t>(n)].caption);
    const int x = whereX();
    // The low video is for the dots only; the next caption needs the old attribute back.
    const uint8_t attribute = console.attribute;
    lowVideo();
    writeText(std::string(static_cast<size_t>(kFilterLines[static_cast<size_t>(n)].dots), kLeaderDot));
    console.attribute = attribute;
    gotoColumn(x);
}

void drawFilterStatus(int n) {
    const uint8_t attribute = console.attribute;
    gotoXY(statusColumn(n), filterRow(n));
    const bool allowed = settings.filters.allowed[static_cast<size_t>(n)];
    setColour(allowed ? kTextColour : kHighlightColour);
    // Both words fill eight places, so either one covers the other completely.
    writeText(allowed ? "Allowed " : "FILTERED");
    console.attribute = attribute;
}

void drawFilterScreen() {
    clearWindow();
    setColour(kHeadingColour);
    gotoXY(25, 1);
    writeText("S E T   M I D I   F I L T E R S");
    setColour(kTextColour);
    for (int n = 1; n <= kFilterCount; ++n) drawCaption(n);
    // The status words must come second: the dots of some left captions reach column 32, where the
    // status begins. "1) Patch Changes" takes columns 7 to 22 and its ten dots 23 to 32.
    for (int n = 1; n <= kFilterCount; ++n) drawFilterStatus(n);
}

}  // namespace

void editFilters() {
    const FilterSet before = settings.filters;
    drawFilterScreen();
    int n = 1;
    for (;;) {
        setColour(kTextColour);
        gotoXY(3, kPromptRow);
        writeText("Enter Filter Number to Change (1-20): ");
        const int32_t entered = enterNumber(2, n);
        // Tested before the number, so that Escape switches nothing.
        if (lastKey == kKeyEsc) break;
        if (entered < 1 || entered > kFilterCount) {
            // A number out of range switches nothing and puts the offered number back to 1.
            n = 1;
            continue;
        }
        n = entered;
        // Entering a number twice restores its class, which the comparison at the end then sees as
        // unchanged.
        settings.filters.allowed[static_cast<size_t>(n)] = !settings.filters.allowed[static_cast<size_t>(n)];
        drawFilterStatus(n);
    }
    // A blank, because the setup menu ends on an Escape left in lastKey.
    lastKey = kKeyBlank;
    // Written only after a real change: a look at the filters in a read-only folder is no error.
    // One that cannot be written is named; the filters stay in force for this run.
    if (settings.filters.allowed != before.allowed) tellWriteFailure(saveSettings());
}
