#include "smf/to_midi/sequence_to_midi.h"

#include <string>

#include "app/services/input_trouble.h"
#include "app/services/output_name_check.h"
#include "app/services/pick_page.h"
#include "app/services/write_trouble.h"
#include "console/colours.h"
#include "console/editor.h"
#include "console/keys.h"
#include "console/listing_sink.h"
#include "console/messages.h"
#include "console/prompts.h"
#include "console/screen.h"
#include "core/byte_reader.h"
#include "core/byte_writer.h"
#include "core/meter.h"
#include "platform/file_io.h"
#include "platform/pc_keys.h"
#include "smf/to_midi/event_to_midi.h"
#include "smf/to_midi/midi_file_dialogue.h"
#include "smf/to_midi/smf_writer.h"
#include "smf/to_midi/song_to_midi.h"
#include "smf/to_midi/track_to_midi.h"
#include "tsfile/container.h"
#include "tsfile/listing_context.h"
#include "tsfile/sequence_listing.h"
#include "tsfile/ts10_format.h"

namespace {

// Decided by the entry count that the file type allows, not by how many sequences are stored.
bool inOneSequenceFile() { return sequenceEntryCount(ts10FileType()) == 1; }

// Uses the same test as the loop in writeSequenceMidiFile, so the count in the header agrees with
// the tracks transferred.
uint8_t tracksWithData() {
    uint8_t count = 0;
    for (int t = 1; t <= kTrackCount; ++t)
        if (trackPointer(t) != 0) ++count;
    return count;
}

// The menus' question in the middle of a conversion with "TD+".
std::string askTrackDescription(int) {
    writeText(" Enter Track Description: ");
    std::string text;
    editLine(kDescriptionWidth, text);
    return text;
}

}  // namespace

std::string offeredMidiName() {
    std::string name = listingContext.name;
    // Only a single leading "$" of a song goes: "$$A" is offered as "$A".
    if (listingContext.isSong && !name.empty() && name.front() == '$') name.erase(0, 1);  // the mark of a song
    return name;
}

Ts10Conversion startTs10Conversion() {
    gotoXY(1, kListingTopRow);
    clearToBottom();
    transfer.transposition = 0;
    // The header must be loaded before the choice below, since the reports and the later steps
    // work from it.
    loadSequenceHeader();
    if (!listingContext.isSong) {
        showSequenceConversion();
        return Ts10Conversion::Sequence;
    }
    // Returns before a conversion report is drawn, because convertSelection shows a listing
    // instead.
    if (inOneSequenceFile()) return Ts10Conversion::ListedSong;
    showSongConversion();
    return Ts10Conversion::Song;
}

DoorResult writeSequenceMidiFile(const MidiFileChoice& file, TrackDescriber describe, Reporter& reporter) {
    // A sequence of no measures has nothing to write.
    if (listingContext.measures == 0) return {};
    createOutputFile(file.path, file.replacing);
    return writeSequenceMidi(describe, reporter);
}

DoorResult writeSequenceMidi(TrackDescriber describe, Reporter& reporter) {
    writerStart(0);
    resetSmfWriter();
    transfer.droppedTempoChanges = 0;
    const uint8_t tracks = tracksWithData();
    writeTempoTrack(static_cast<uint8_t>(tracks + 1));
    for (int t = 1; t <= kTrackCount; ++t)
        if (trackPointer(t) != 0) transferTrack(t, describe, reporter);
    countTempoChangesOfTrack(kConductorTrack);
    if (const DoorResult unread = giveUpOnUnreadInput(reporter); unread.outcome == DoorOutcome::Failed) return unread;
    tellDroppedTempoChanges("Tempo " + std::to_string(listingContext.tempo), reporter);
    return closeOutputFor(reporter, false, tracks + 1);
}

DoorResult giveUpOnUnreadInput(Reporter& reporter) {
    // Written is only provisional here: it tells the caller to carry on, and no file has been
    // closed yet.
    if (!inputFailed()) return {DoorOutcome::Written, 0, {}};
    discardOutputFile();
    reporter.failure(inputFailure());
    return {DoorOutcome::Failed, 0, inputFailure()};
}

void showMidiFileWritten(const DoorResult& result, const std::string& path) {
    // A TS-10 file that could not be read through, or a MIDI file that could not be written,
    // gives no MIDI file; the message names it and the program goes on.
    if (failedOnInput(result)) {
        tellInputFailure();
        return;
    }
    if (result.outcome == DoorOutcome::Failed && tellWriteFailure(result.failure)) return;
    if (result.outcome != DoorOutcome::Written && result.outcome != DoorOutcome::NameTaken) return;
    newLine();
    const std::string taken = nameTakenMessage(path, result.outcome == DoorOutcome::NameTaken);
    writeText(taken.empty() ? " File Transfer Complete." : taken);
    newLine();
}

void convertSelection() {
    switch (startTs10Conversion()) {
    case Ts10Conversion::Sequence: {
        // A sequence of no measures has nothing to write; it is said before a name is asked.
        if (listingContext.measures == 0) {
            newLine();
            writeText(" Error - " + withoutBlanksAround(listingContext.name) + " has no measures to convert.");
            newLine();
            ++transfer.lineCounter;
            conversionPause();
            break;
        }
        const MidiFileChoice file = askMidiFilePath(offeredMidiName());
        if (file.path.empty()) break;
        showMidiFileWritten(writeSequenceMidiFile(file, askTrackDescription, menuReporter), file.path);
        conversionPause();
        break;
    }
    case Ts10Conversion::Song: {
        const MidiFileChoice file = askMidiFilePath(offeredMidiName());
        if (file.path.empty()) break;
        showMidiFileWritten(writeSongMidiFile(file, askTrackDescription, menuReporter), file.path);
        conversionPause();
        break;
    }
    case Ts10Conversion::ListedSong:
        // A one-sequence file holds none of the sequences a song plays: the song is listed
        // instead, always on the screen, whatever the last listing was sent to.
        listTs10Entry(ListingSink::Screen, menuReporter);
        break;
    }
    lastKey = kKeyBlank;
}

void showSequenceConversion() {
    setColour(kTextColour);
    clearWindow();
    // The file being converted stays in view, under its own name.
    showStatusWithPickedFile(FileKind::Ts10, "Converting Sequence");
    gotoXY(1, 3);
    showSequenceHeader();
    transfer.clock = -1;
    transfer.lineCounter = kSequenceHeaderLines;
}

void writeTempoTrack(uint8_t trackCount) {
    const ListingContext& c = listingContext;
    writeSmfHeader(trackCount);
    beginTrackChunk();
    writeTimeSignatureMeta(0, c.numerator, c.denominatorCode);
    writeTempoMeta(0, tempoMicroseconds(c.tempo));
    // Widened to 64 bits before multiplying, so a long sequence cannot overflow. At 384 clocks per
    // measure, 4 measures give 4 * 384 - 1 = 1535. The two events before it stand at delta 0, so
    // this delta alone sets the track's length.
    writeDeltaTime(int64_t{c.measures} * meterTiming.clocksPerMeasure - 1);
    endTrackChunk();
}

void conversionPause() {
    // Esc has already answered the question this pause would ask, and a line count of 0 means
    // there is no report to hold on the screen.
    if (lastKey == kKeyEsc || transfer.lineCounter <= 0) return;
    pressAnyKeyOrEsc();
    newLine();
}
