/*
 * Runs the page of a sequence file with thirty or sixty entries: it draws the names, takes a
 * number, and lists the picked entry or hands it to the caller's conversion. showSequencesPage
 * reads the sequence names and the first program bank into seqFile before it draws, then repeats
 * draw, prompt, pick and work until Esc or a failed read. The steps tell each other how they ended
 * through the shared lastKey and lastKeyExtended, so a step whose Esc must not close the page sets
 * lastKey to a blank.
 */
#include <algorithm>
#include <cstring>

#include "app/services/app_state.h"
#include "app/services/input_trouble.h"
#include "app/services/pick_page.h"
#include "console/colours.h"
#include "console/editor.h"
#include "console/keys.h"
#include "console/listing_sink.h"
#include "console/messages.h"
#include "console/prompts.h"
#include "console/screen.h"
#include "core/byte_reader.h"
#include "platform/pc_keys.h"
#include "tsfile/browser.h"
#include "tsfile/browser_state.h"
#include "tsfile/container.h"
#include "tsfile/entry_pick.h"
#include "tsfile/name_pages.h"
#include "tsfile/param_block.h"
#include "tsfile/sequence_listing.h"
#include "tsfile/track_listing.h"
#include "tsfile/ts10_format.h"
#include "tsfile/ts10_pages.h"
#include "tsfile/ts10_text.h"
#include "tsfile/user_programs.h"

namespace {

constexpr int kLayoutTextOffset = 31;  // where the header line names the memory layout
constexpr int kViewColumn = 58;
constexpr int kViewRow = 2;
constexpr int kPickedNameRow = 9;

// Overwrites part of the header text held in memory, without a terminating zero. The longest
// layout text, "60 Seqs 120 Progs", has 17 characters and fills bytes 31 to 47, short of the file
// type at byte 50; a longer text must stay below that too.
void writeLayoutIntoHeader(const ProgramView& view) {
    if (view.layoutText == nullptr) return;
    const size_t length = std::strlen(view.layoutText);
    std::copy(view.layoutText, view.layoutText + length, seqFile.header.begin() + kLayoutTextOffset);
}

const char* sequencesText(int count) { return count == 30 ? "30 Seqs " : "60 Seqs "; }
const char* programsText(const ProgramView& view) { return view.programs == 60 ? "60 Progs" : "120 Progs"; }

// On the sequences page the programs are the dim half of the layout text.
void writeProgramViewHint(int count, const ProgramView& view) {
    gotoXY(kViewColumn, kViewRow);
    setColour(kHeadingColour);
    writeText(sequencesText(count));
    lowVideo();
    writeText(programsText(view));
    setColour(kTextColour);
    showStatusWithPickedFile(FileKind::Ts10, "Press PageDn to View Programs");
}

// The extended flag has to be tested as well, because a scan code can equal the code of an
// ordinary character.
bool isPgUpOrPgDn() { return lastKeyExtended && (lastKey == kScanPgUp || lastKey == kScanPgDn); }

// The programs of a sequence file, bank by bank where it has two; nothing can be picked.
void showProgramView(int count, const ProgramView& view) {
    showStatusWithPickedFile(FileKind::Ts10, view.programs == 60
                       ? "Press ESC to return to Sequences"
                       : "Press ESC to return to Sequences  Page Up/Dn - Programs");
    // Bank 0 is already in seqFile.programNames here, read by showSequencesPage or put back at the
    // end of an earlier visit.
    int bank = 0;
    for (;;) {
        drawNamePage(NamePageLayout::Sixty, seqFile.programNames, kMaxNames);
        gotoXY(kViewColumn, kViewRow);
        setColour(kHeadingColour);
        lowVideo();
        writeText(sequencesText(count));
        highVideo();
        writeText(programsText(view));
        setColour(kTextColour);
        std::string bankText = view.programs == 120 ? (bank == 1 ? " 1" : " 0") : "";
        writeNamePrompt(" User Bank" + bankText + " Programs ");
        do {
            readKey();
        } while (lastKey != kKeyEsc && !isPgUpOrPgDn());
        // With 60 programs there is no second bank, so a page key returns to the sequences just as
        // Esc does; with 120, either page key swaps the banks.
        if (view.programs == 60 || (lastKey == kKeyEsc && !lastKeyExtended)) break;
        bank = 1 - bank;
        readProgramBank(view, bank);
    }
    // The next visit draws bank 0 without reading it, so its names must be back in place.
    if (bank == 1) readProgramBank(view, 0);
    lastKey = kKeyBlank;
}

bool isEsc() { return lastKey == kKeyEsc && !lastKeyExtended; }

// The number prompt of the sequences page; false when it ended with Esc.
bool pickSequence(int count, const ProgramView& view, int32_t& number) {
    const NamePageLayout layout = count == 30 ? NamePageLayout::Thirty : NamePageLayout::Sixty;
    for (;;) {
        writeNamePrompt(" Enter Seq/Song Number to " + promptWord());
        // A 0 left by the program view or by a number out of range is offered as 1.
        number = std::max(number, int32_t{1});
        number = enterNumber(2, number);
        if (lastKeyExtended && lastKey == kScanPgDn && view.programs > 0) {
            showStatusWithPickedFile(FileKind::Ts10, "Press PageUp to View Sequences");
            showProgramView(count, view);
            drawNamePage(layout, seqFile.sequenceNames, count);
            number = 0;
            lastKey = kKeyBlank;
            writeProgramViewHint(count, view);
            continue;
        }
        // Set to 0 before it serves as an index: 45 entered on a thirty-entry page must not reach
        // sequenceNames[45].
        if (number > count) number = 0;
        if (isEsc()) return false;
        // Enter on a blank name, or another key that ended the entry, brings the prompt back.
        if (lastKey == kKeyEnter && seqFile.sequenceNames[number] != kBlankName) return true;
    }
}

void showPickedName(int32_t number) {
    clearWindow();
    gotoXY(1, kPickedNameRow);
    setColour(kHeadingColour);
    writeText(" " + std::to_string(number) + ": ");
    setColour(kTextColour);
    writeText(seqFile.sequenceNames[number]);
}

void showDamagedData() {
    setColour(kWarningColour);
    writeText("  Error in Sequencer Data");
    newLine();
    setColour(kTextColour);
    pressAnyKeyOrEsc();
}

}  // namespace

std::string promptWord() { return functionWord(FileKind::Ts10); }

void showSequencesPage(int count, SelectionHandler convertSelection) {
    const ProgramView view = programViewOf(count, ts10Configuration());
    const NamePageLayout layout = count == 30 ? NamePageLayout::Thirty : NamePageLayout::Sixty;
    writeLayoutIntoHeader(view);
    readSequenceNames(count);
    if (view.programs > 0) readProgramBank(view, 0);
    // A file that cannot be read gives no page: the file pick page comes back.
    if (tellInputFailure()) {
        lastKey = kKeyBlank;
        return;
    }
    // Functions 3 and 5 hand the pick on; function 1 lists it.
    const bool listing = shell.mainFunction == kFunctionListTs10;

    // Kept outside the loop, so the next prompt starts from the entry picked last.
    int32_t number = 1;
    do {
        drawNamePage(layout, seqFile.sequenceNames, count);
        if (view.programs > 0) writeProgramViewHint(count, view);
        if (!pickSequence(count, view, number)) break;
        newLine();
        if (listing) {
            askListingSink();
            // Esc at the question refuses the listing; the page comes back.
            if (isEsc()) {
                // In a do-while loop, continue still tests the condition, so the Esc has to be
                // cleared or the page would close.
                lastKey = kKeyBlank;
                continue;
            }
        }
        const EntryPick pick = pickTs10Entry(number, count);
        showPickedName(number);
        if (pick.damaged) {
            showDamagedData();
            // lastKey is not cleared here, so an Esc left in it by the damage message closes the
            // page.
            continue;
        }
        if (listing)
            listSelection();
        else if (convertSelection != nullptr)
            convertSelection();
        // Nothing more can be read of a file whose reading failed.
        if (tellInputFailure()) break;
    } while (!isEsc());
    lastKey = kKeyBlank;
    showStatusLine("");
}
