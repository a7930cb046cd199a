/*
 * Runs one visit to the TS-10 browser, from the file pick page to the page that suits the picked
 * file. browseTs10Files opens the file, looks its type up in kTypePages and calls the page found
 * there with the caller's handler. The sequence pages take that handler along; the program, preset
 * and header-only pages ignore it. The last key, the main function and the picked file's name are
 * shared state, and the input file stays open while a page runs because pages read from it on
 * demand.
 */
#include "tsfile/browser.h"

#include "app/services/app_state.h"
#include "app/services/file_list.h"
#include "app/services/pick_page.h"
#include "app/services/settings.h"
#include "app/services/input_trouble.h"
#include "console/keys.h"
#include "console/listing_sink.h"
#include "console/messages.h"
#include "console/screen.h"
#include "core/byte_reader.h"
#include "core/meter.h"
#include "platform/dir_search.h"
#include "platform/dos_folders.h"
#include "platform/pc_keys.h"
#include "tsfile/browser_state.h"
#include "tsfile/container.h"
#include "tsfile/entry_pick.h"
#include "tsfile/presets.h"
#include "tsfile/sequence_listing.h"
#include "tsfile/track_listing.h"
#include "tsfile/ts10_format.h"
#include "tsfile/ts10_pages.h"

namespace {

constexpr int kHeaderReadingMs = 3000;  // an unknown file shows its header this long
constexpr int kConversionStartMs = 800;

// A file type the browser has no page for: its header text stays readable for a moment.
void showHeaderOnly(SelectionHandler) {
    newLine();
    pauseMs(kHeaderReadingMs);
}

// The file has a single entry, so it is picked without a question. Only function 1 asks where the
// listing goes; function 3 pauses so that the header text can be read first.
void showOneSequence(SelectionHandler convertSelection) {
    pickTs10Entry(1, 1);
    newLine();
    const bool listing = shell.mainFunction == kFunctionListTs10;
    if (shell.mainFunction == kFunctionConvertTs10) pauseMs(kConversionStartMs);
    if (listing) askListingSink();
    if (lastKey == kKeyEsc && !lastKeyExtended) {
        // On return to the shell, Esc in lastKey means that the user left the pick page, so an Esc
        // given here is wiped.
        lastKey = kKeyBlank;
        return;
    }
    if (listing)
        listSelection();
    else if (convertSelection != nullptr)
        convertSelection();
}

void showOneProgram(SelectionHandler) {
    // The display takes a file offset, not a data offset: the single record starts right behind
    // the header.
    if (programListing != nullptr) programListing(1, 1, kTs10HeaderSize);
}

void showOnePresetFile(SelectionHandler) { showOnePreset(); }
void showTenPresets(SelectionHandler) { selectPreset(10); }
void showTwentyPresets(SelectionHandler) { selectPreset(20); }

void showThirtySequences(SelectionHandler convert) { showSequencesPage(30, convert); }
void showSixtySequences(SelectionHandler convert) { showSequencesPage(60, convert); }
// For these three pages the argument is the file type, not a number of programs. Type 36 shares
// the page of type 13 and is passed on as 13.
void showSixPrograms(SelectionHandler) { showProgramsPage(11); }
void showThirtyPrograms(SelectionHandler) { showProgramsPage(12); }
void showSixtyPrograms(SelectionHandler) { showProgramsPage(13); }
void showHundredTwentyPrograms(SelectionHandler) { showHundredTwentyProgramsPage(); }

using TypePage = void (*)(SelectionHandler);

// The page of each file type.
struct TypeEntry {
    uint8_t fileType;
    TypePage page;
};

// Sequence types must agree with sequenceEntryCount: a type it counts as 0 is turned away in
// functions 3 and 5 before its page is looked up.
constexpr TypeEntry kTypePages[] = {
    {10, showOneProgram},          {34, showOneProgram},
    {11, showSixPrograms},         {12, showThirtyPrograms},
    {13, showSixtyPrograms},       {36, showSixtyPrograms},
    {37, showHundredTwentyPrograms},
    {14, showOnePresetFile},       {15, showTenPresets},          {16, showTwentyPresets},
    {17, showOneSequence},         {41, showOneSequence},
    {18, showThirtySequences},     {42, showThirtySequences},
    {19, showSixtySequences},      {43, showSixtySequences},
};

TypePage pageOf(uint8_t fileType) {
    for (const TypeEntry& entry : kTypePages)
        if (entry.fileType == fileType) return entry.page;
    // The result is never null, so the caller can call it unchecked.
    return showHeaderOnly;
}

std::string ts10FilePath() {
    // No separator is put in, so the directory setting has to end with its own.
    return settings.otherDirectory + shell.selectedFile + settings.ts10Extension;
}

}  // namespace

void browseTs10Files(SelectionHandler convertSelection) {
    // Each folder is read once for the page and the file it opens, listing or converting.
    const FolderReadScope folders;
    openPickPage(FileKind::Ts10);
    readyTs10Timing();
    runPickPrompt(FileKind::Ts10);
    const bool picked = !(lastKey == kKeyEsc && !lastKeyExtended) && shell.pickNumber > 0;
    if (picked) showPickedFile(FileKind::Ts10);
    bool shown = picked && fileExists(ts10FilePath()) && openTs10File(ts10FilePath());
    // A file that cannot be read, and in functions 3 and 5 a file without sequences, is named
    // in a message and the pick page comes back.
    const bool needsSequences = shell.mainFunction == kFunctionConvertTs10 || shell.mainFunction == kFunctionViewTs10;
    // Asked before the entry count, because a type byte from a failed read says nothing about what
    // the file holds.
    if (shown && tellInputFailure()) {
        shown = false;
    } else if (shown && needsSequences && sequenceEntryCount(ts10FileType()) == 0) {
        showMessage("Error - " + shell.selectedFile + settings.ts10Extension + " holds no sequences");
        shown = false;
    } else if (shown) {
        writeText(ts10HeaderText());
        // showOneSequence tests lastKey for Esc even when it has asked nothing, so the page must
        // start with another key there.
        lastKey = kKeyEnter;
        readyOpenTs10File();
        pageOf(ts10FileType())(convertSelection);
        // The page itself reads from the file, so a failure can arise after the first check.
        tellInputFailure();
    } else if (picked) {
        tellInputFailure();
    }
    closeInputFile();
    rememberPickPage(FileKind::Ts10, shown);
}
