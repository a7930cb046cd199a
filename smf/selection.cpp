#include "smf/selection.h"

#include <array>
#include <string>

#include "app/services/app_state.h"
#include "app/services/file_list.h"
#include "app/services/pick_page.h"
#include "app/services/settings.h"
#include "console/colours.h"
#include "console/editor.h"
#include "console/keys.h"
#include "console/screen.h"
#include "core/byte_reader.h"
#include "core/midi_format.h"
#include "platform/dir_search.h"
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
    shell.selectedFile = fileList.names[shell.pickNumber];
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
        smfListing.lineCounter = 1;
    } else if (use == MidiFileUse::Usable) {
        if (shell.mainFunction == kFunctionListMidi) listSmfTracks();
        else if (convert != nullptr) convert();
    } else {
        newLine();
        pauseMs(kOtherFormatPauseMs);
        smfListing.lineCounter = 1;
    }
    if (smfListing.lineCounter > 0 && lastKey != kKeyEsc) {
        smfListing.lineCounter = 0;
        if (!settings.batchConvert) readKey();
    }
}

// Opens the picked file and shows it; false when there is nothing to open.
bool openPickedFile(SmfConversion convert) {
    const std::string path = settings.midiDirectory + shell.selectedFile + settings.midiExtension;
    if (shell.pickNumber == 0 || !fileExists(path) || !openInputFile(path)) return false;
    setColour(kTextColour);
    if (readMidiFileHeader()) showAcceptedFile(convert);
    closeInputFile();
    return true;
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
    openPickPage(FileKind::Midi);
    if (settings.batchConvert) pickNextFile();
    else runPickPrompt(FileKind::Midi);
    const bool shown = lastKey != kKeyEsc && openPickedFile(convert);
    rememberPickPage(FileKind::Midi, shown);
}
