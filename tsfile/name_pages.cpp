/*
 * Draws the numbered name lists of a TS-10 file on the screen and prints them. The screen page
 * starts with the header row, which other TS-10 pages also call on its own, and dims blank slots;
 * the printed list shows them like the rest. Names count from 1, so element 0 of a list is not
 * shown.
 */
#include "tsfile/name_pages.h"

#include <string>
#include <string_view>

#include "app/services/app_state.h"
#include "app/services/pick_page.h"
#include "console/colours.h"
#include "console/keys.h"
#include "console/printer.h"
#include "console/screen.h"
#include "tsfile/param_block.h"
#include "tsfile/ts10_text.h"

namespace {

constexpr int kDosFileColumn = 3;
constexpr int kHeaderColumn = 29;
constexpr int kHeaderRow = 2;
// The ten-character label fills columns 3 to 12, which leaves 13 to 27 for the file name.
constexpr std::string_view kDosFileLabel = "Dos File: ";
// The picked file's own name fits between the label and the header text, a blank before it.
constexpr int kDosFileNameCells = kHeaderColumn - kDosFileColumn - static_cast<int>(kDosFileLabel.size()) - 1;

int namesPerRow(NamePageLayout layout) { return layout == NamePageLayout::Sixty ? 4 : 3; }

// With 11-character names a cell is 19 columns wide on the sixty page (four take 76), else 23
// (three take 69).
void writeName(NamePageLayout layout, int number, const std::string& name) {
    const bool blank = name == kBlankName;
    setColour(kHeadingColour);
    if (blank) lowVideo();
    writeText((layout == NamePageLayout::Sixty ? "  " : "      ") + numberText(number, 2) + "  ");
    setColour(kTextColour);
    if (blank) lowVideo();
    writeText(name + "  ");
    if (blank) highVideo();
}

}  // namespace

void writeTs10PageHeader() {
    gotoXY(kDosFileColumn, kHeaderRow);
    writeText(std::string(kDosFileLabel) + pickedFileName(kDosFileNameCells));
    gotoXY(kHeaderColumn, kHeaderRow);
    writeText(ts10HeaderText());
}

void drawNamePage(NamePageLayout layout, const NameList& names, int count) {
    clearWindow();
    setColour(kHeadingColour);
    writeTs10PageHeader();
    // Sixty names start on row 4 and their 15 rows end on row 18, clear of the prompt on row 20.
    const int breaks = layout == NamePageLayout::Sixty ? 2 : 3;
    for (int i = 0; i < breaks; ++i) newLine();
    for (int k = 1; k <= count && k <= kMaxNames; ++k) {
        writeName(layout, k, names[k]);
        if (k % namesPerRow(layout) == 0) newLine();
        if (layout == NamePageLayout::Thirty && k % 6 == 0) newLine();
    }
}

void printNameList(const NameList& names, int count) {
    // A printer that fails stops the list, but the page stays: its number prompt goes on.
    const uint8_t key = lastKey;
    const bool extended = lastKeyExtended;
    startPrinterListing();
    printLine("  " + std::string(kDosFileLabel) + pickedFileName() + "     " + ts10HeaderText());
    printLine();
    for (int k = 1; k <= count && k <= kMaxNames; ++k) {
        printText("  " + numberText(k, 2) + " " + names[k] + "  O L R B ");
        if (k % 3 == 0) printLine();
        if (k % 6 == 0) printLine();
    }
    printLine();
    // Callers test the key that ended their number prompt after this returns, so printing must not
    // change it.
    lastKey = key;
    lastKeyExtended = extended;
}

void writeNamePrompt(const std::string& text) {
    gotoXY(1, kNamePromptRow);
    clearToEndOfLine();
    writeText(text);
}
