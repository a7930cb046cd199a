#include <algorithm>

#include "console/editor.h"
#include "console/keys.h"
#include "console/listing_sink.h"
#include "console/screen.h"
#include "platform/pc_keys.h"
#include "tsfile/browser.h"
#include "tsfile/container.h"
#include "tsfile/name_pages.h"
#include "tsfile/ts10_format.h"
#include "tsfile/ts10_pages.h"

namespace {

// How a program file lays out its programs, and which number prints the name list.
struct ProgramFileLayout {
    int count;
    ProgramLayout layout;
    NamePageLayout page;
    int fieldWidth;
    int printNumber;  // 0: no name list to print
};

ProgramFileLayout layoutOf(uint8_t fileType) {
    switch (fileType) {
        case 11: return {6, ProgramLayout::Single, NamePageLayout::Six, 1, 0};
        case 12: return {30, ProgramLayout::Single, NamePageLayout::Thirty, 2, 31};
        default: return {60, ProgramLayout::Pair, NamePageLayout::Sixty, 2, 61};
    }
}

bool isEsc() { return lastKey == kKeyEsc && !lastKeyExtended; }
bool isPgUpOrPgDn() { return lastKeyExtended && (lastKey == kScanPgUp || lastKey == kScanPgDn); }

int32_t enterProgramNumber(int fieldWidth, int32_t number) {
    writeNamePrompt(" Enter Program Number: ");
    return enterNumber(fieldWidth, std::max(number, int32_t{1}));
}

// The program record (single layout) or pair holding program n, and which half of it.
void listProgramNumber(const ProgramFileLayout& file, int32_t n) {
    if (programListing == nullptr) return;
    if (file.layout == ProgramLayout::Single) {
        programListing(1, 1, kTs10HeaderSize + static_cast<uint32_t>(n - 1) * kProgramRecordSize);
    } else if (n <= kPairsPerBank) {
        programListing(1, 2, kTs10HeaderSize + static_cast<uint32_t>(n - 1) * kProgramPairSize);
    } else {
        programListing(2, 2, kTs10HeaderSize + static_cast<uint32_t>(n - 31) * kProgramPairSize);
    }
}

// The number prompt of a programs page; false when it ended with Esc.
bool pickProgram(const ProgramFileLayout& file, int32_t& number) {
    for (;;) {
        number = enterProgramNumber(file.fieldWidth, number);
        if (file.printNumber != 0 && number == file.printNumber)
            printNameList(seqFile.programNames, file.count);
        if (number > file.count) number = 0;
        // On the pair pages the page keys leave the page.
        if (file.layout == ProgramLayout::Pair && isPgUpOrPgDn()) return false;
        if (isEsc()) return false;
        if (seqFile.programNames[number] != kBlankName) return true;
    }
}

}  // namespace

void showProgramsPage(uint8_t fileType) {
    const ProgramFileLayout file = layoutOf(fileType);
    readProgramNames(file.layout, file.count, 0, seqFile.programNames);
    int32_t number = 1;
    for (;;) {
        drawNamePage(file.page, seqFile.programNames, file.count);
        if (!pickProgram(file, number)) break;
        newLine();
        askListingSink();
        clearWindow();
        newLine();
        // The program display is always on the screen, whatever the answer; Esc refuses it.
        if (!isEsc()) listProgramNumber(file, number);
        lastKey = kKeyBlank;
    }
    // Back to the file pick page, not to the menu.
    lastKey = kKeyBlank;
}

void showHundredTwentyProgramsPage() {
    readProgramNames(ProgramLayout::Pair, kMaxNames, 0, seqFile.programNames);
    readProgramNames(ProgramLayout::Pair, kMaxNames, kSecondBankOffset, seqFile.secondBankNames);
    int bank = 0;
    drawNamePage(NamePageLayout::Sixty, seqFile.programNames, kMaxNames);
    int32_t number = 1;
    for (;;) {
        number = enterProgramNumber(2, number);
        if (number == 61) {
            printNameList(seqFile.programNames, kMaxNames);
            printNameList(seqFile.secondBankNames, kMaxNames);
        }
        if (number > kMaxNames) number = 0;
        if (isPgUpOrPgDn()) {
            bank = 1 - bank;
            drawNamePage(NamePageLayout::Sixty,
                         bank == 0 ? seqFile.programNames : seqFile.secondBankNames, kMaxNames);
            continue;
        }
        if (isEsc() || seqFile.programNames[number] != kBlankName) break;
    }
    lastKey = kKeyBlank;
}
