#include "smf/to_midi/sequence_to_midi.h"

#include <string>

#include "console/colours.h"
#include "console/keys.h"
#include "console/listing_sink.h"
#include "console/messages.h"
#include "console/prompts.h"
#include "console/screen.h"
#include "core/byte_writer.h"
#include "core/meter.h"
#include "platform/pc_keys.h"
#include "smf/to_midi/event_to_midi.h"
#include "smf/to_midi/midi_file_dialogue.h"
#include "smf/to_midi/song_to_midi.h"
#include "smf/to_midi/track_to_midi.h"
#include "smf/to_midi/smf_writer.h"
#include "tsfile/container.h"
#include "tsfile/sequence_listing.h"
#include "tsfile/listing_context.h"
#include "tsfile/ts10_format.h"

namespace {

bool inOneSequenceFile() { return sequenceEntryCount(ts10FileType()) == 1; }

uint8_t tracksWithData() {
    uint8_t count = 0;
    for (int t = 1; t <= kTrackCount; ++t)
        if (trackPointer(t) != 0) ++count;
    return count;
}

void writeSequenceFile(const std::string& path) {
    createOutputFile(path);
    writerStart(0);
    resetSmfWriter();
    writeTempoTrack(static_cast<uint8_t>(tracksWithData() + 1));
    for (int t = 1; t <= kTrackCount; ++t)
        if (trackPointer(t) != 0) transferTrack(t);
    writerClose(false);
    newLine();
    writeText(" File Transfer Complete.");
    newLine();
}

}  // namespace

void convertSelection() {
    gotoXY(1, kListingTopRow);
    clearToBottom();
    transfer.transposition = 0;
    loadSequenceHeader();
    if (listingContext.isSong) {
        // A one-sequence file holds none of the sequences a song plays: the song is listed
        // instead, always on the screen, whatever the last listing was sent to.
        if (inOneSequenceFile()) {
            listingSink = ListingSink::Screen;
            listSong();
        }
        else convertSong();
    } else {
        convertSequence();
    }
    lastKey = kKeyBlank;
}

void convertSequence() {
    setColour(kTextColour);
    clearWindow();
    showStatusLine("Converting Sequence");
    gotoXY(1, 3);
    showSequenceHeader();
    transfer.clock = -1;
    transfer.lineCounter = kSequenceHeaderLines;

    const std::string path = askMidiFilePath(listingContext.name);
    if (path.empty()) return;
    // A sequence of no measures has nothing to write, but its header stays until read.
    if (listingContext.measures > 0) writeSequenceFile(path);
    conversionPause();
}

void writeTempoTrack(uint8_t trackCount) {
    const ListingContext& c = listingContext;
    writeSmfHeader(trackCount);
    beginTrackChunk();
    writeTimeSignatureMeta(0, c.numerator, c.denominatorCode);
    writeTempoMeta(0, tempoMicroseconds(c.tempo));
    writeDeltaTime(int64_t{c.measures} * meterTiming.clocksPerMeasure - 1);
    endTrackChunk();
}

void conversionPause() {
    if (lastKey == kKeyEsc || transfer.lineCounter <= 0) return;
    pressAnyKeyOrEsc();
    newLine();
}
