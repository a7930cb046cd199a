#include "smf/selection.h"

#include <array>
#include <string>

#include "app/services/app_state.h"
#include "app/services/batch_run.h"
#include "app/services/file_list.h"
#include "app/services/input_trouble.h"
#include "app/services/pick_page.h"
#include "app/services/settings.h"
#include "console/colours.h"
#include "console/editor.h"
#include "console/keys.h"
#include "console/messages.h"
#include "console/screen.h"
#include "core/byte_reader.h"
#include "core/midi_format.h"
#include "core/reporter.h"
#include "platform/dir_search.h"
#include "platform/dos_folders.h"
#include "platform/pc_keys.h"
#include "smf/event_statistics.h"
#include "smf/midi_listing.h"
#include "smf/reader.h"
#include "smf/time_division.h"

namespace {

constexpr int kOtherFormatPauseMs = 3000;

// "CM": the next file of the list, without asking; past the last one the run ends.
void pickNextFile() {
    showPickList(FileKind::Midi);
    writePickPrompt(FileKind::Midi);
    ++shell.pickNumber;
    writeText(std::to_string(shell.pickNumber));
    writeText("    ");
    dropWaitingKeys();
    lastKeyExtended = false;
    if (shell.pickNumber > shell.fileCount) {
        lastKey = kKeyEsc;
        return;
    }
    takeListedFile(shell.pickNumber);
    batchFileTaken(shell.selectedFile);
    lastKey = kKeyEnter;
}

void showHeaderLine() {
    newLine();
    newLine();
    writeText(" Standard Midi File Type: " + std::to_string(smfHeader.format) + "    " +
              std::to_string(smfHeader.trackCount) + " Tracks    Resolution: " +
              divisionText());
    newLine();
}

// The header is shown; a file of format 0 or 1 is listed or converted.
void showAcceptedFile(SmfConversion convert) {
    showHeaderLine();
    readyAcceptedMidiFile();
    const MidiFileUse use = midiFileUse();
    if (use == MidiFileUse::UnreadableTime) {
        writeLine(unreadableTimeLine());
        batchFileNotConverted(withoutBlanksAround(unreadableTimeLine()));
        smfListing.lineCounter = 1;
    } else if (use == MidiFileUse::Usable) {
        if (shell.mainFunction == kFunctionListMidi) listSmfTracks();  // 4 converts, 6 views
        else if (convert != nullptr) convert();
    } else {
        newLine();
        batchFileNotConverted("a Standard Midi File of type " + std::to_string(smfHeader.format) +
                              " is not converted");
        pauseMs(kOtherFormatPauseMs);
        smfListing.lineCounter = 1;
    }
    if (tellInputFailure()) smfListing.lineCounter = 0;
    if (smfListing.lineCounter > 0 && lastKey != kKeyEsc) {
        smfListing.lineCounter = 0;
        if (!settings.batchConvert) readKey();
    }
}

// Opens the picked file and shows it; false when there is nothing to open. A file that cannot
// be read, or that is no Standard MIDI File, is named in a message, and the page comes back.
bool openPickedFile(SmfConversion convert) {
    const std::string path = settings.midiDirectory + shell.selectedFile + settings.midiExtension;
    if (shell.pickNumber == 0) return false;
    const std::string name = shell.selectedFile + settings.midiExtension;
    // A file gone since the list was made; a batch run names it in its summary.
    if (!fileExists(path)) {
        batchFileNotConverted(name + " can't be found");
        return false;
    }
    showPickedFile(FileKind::Midi);
    if (!openInputFile(path)) {
        tellInputFailure();
        return false;
    }
    setColour(kTextColour);
    const bool accepted = readMidiFileHeader() && !inputFailed();
    if (inputFailed()) tellInputFailure();
    else if (!accepted) showMessage("Error - " + name + " is not a Standard Midi File");
    else showAcceptedFile(convert);
    closeInputFile();
    return accepted;
}

}  // namespace

bool readMidiFileHeader() {
    std::array<uint8_t, kSmfHeaderSize> header{};
    for (uint8_t& b : header) b = readByte();
    return checkSmfHeader(header);
}

MidiFileUse midiFileUse() {
    // Without clocks per tick no position or length can be worked out.
    if (smfHeader.timingFault != SmfTimingFault::None) return MidiFileUse::UnreadableTime;
    return smfHeader.format <= 1 ? MidiFileUse::Usable : MidiFileUse::OtherFormat;
}

void readyAcceptedMidiFile() {
    lastKey = kKeyEnter;
    smfListing.lineCounter = 2;
    eventStats.fileTempo = 0;
}

void selectSmfFile(SmfConversion convert) {
    // Each folder is read once for the page and the file it opens, listing or converting.
    const FolderReadScope folders;
    openPickPage(FileKind::Midi);
    if (settings.batchConvert) pickNextFile();
    else runPickPrompt(FileKind::Midi);
    const bool shown = lastKey != kKeyEsc && openPickedFile(convert);
    rememberPickPage(FileKind::Midi, shown);
}
