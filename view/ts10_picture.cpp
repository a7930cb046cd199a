#include "view/ts10_picture.h"

#include <vector>

#include "convert/gm_names.h"
#include "core/byte_reader.h"
#include "core/byte_writer.h"
#include "core/midi_format.h"
#include "smf/scan.h"
#include "smf/scan_results.h"
#include "smf/selection.h"
#include "smf/to_midi/sequence_to_midi.h"
#include "smf/to_midi/song_to_midi.h"
#include "tsfile/browser_state.h"
#include "tsfile/container.h"
#include "tsfile/entry_pick.h"
#include "tsfile/listing_context.h"
#include "tsfile/ts10_format.h"
#include "tsfile/user_programs.h"
#include "view/picture_notes.h"

namespace {

const std::string kConductorLabel = "0";

// What a MIDI track of the converted file plays: a TS-10 track of the picked entry (a
// sequence's, or a song's own), or one built from the song's steps; none for the tempo track.
struct ChunkSource {
    std::string label;
    bool hasSound = false;  // a track of the entry itself, whose sound its parameters name
    int track = 0;
};

std::vector<ChunkSource> sequenceChunks(const char* prefix) {
    std::vector<ChunkSource> chunks;
    for (int t = 1; t <= kTrackCount; ++t)
        if (trackPointer(t) != 0) chunks.push_back({prefix + std::to_string(t), true, t});
    return chunks;
}

// The MIDI tracks in the order the conversion wrote them; called after it, with the picked
// entry loaded again.
std::vector<ChunkSource> chunkSources(Ts10Conversion kind) {
    if (kind == Ts10Conversion::Sequence) {
        std::vector<ChunkSource> chunks{{"", false, 0}};  // the tempo track
        for (const ChunkSource& c : sequenceChunks("")) chunks.push_back(c);
        return chunks;
    }
    std::vector<ChunkSource> chunks;
    for (size_t i = 0; i < songConversion.midiTracks && i < songConversion.stepTrackOfChunk.size(); ++i)
        chunks.push_back({std::to_string(songConversion.stepTrackOfChunk[i]), false, 0});
    if (listingContext.measures > 0)
        for (const ChunkSource& c : sequenceChunks("S")) chunks.push_back(c);
    return chunks;
}

// What the picture has to say of an entry that gives no MIDI file; false when it gives one.
bool nothingConverted(Ts10Conversion kind, Reporter& reporter) {
    if (kind == Ts10Conversion::ListedSong) {
        reporter.warning("a song in a one-sequence file plays none of its sequences");
        return true;
    }
    if (kind == Ts10Conversion::Sequence && listingContext.measures == 0) {
        reporter.warning("the sequence has no measures");
        return true;
    }
    return false;
}

// The tracks of the converted file, from the scratch file open on the reader.
void readConvertedFile(SongPicture& picture, const std::vector<ChunkSource>& chunks,
                       const std::vector<std::string>& sounds, Reporter& reporter) {
    if (!readMidiFileHeader()) return;
    readyAcceptedMidiFile();
    scanSmfTracksTo(reporter);
    std::vector<TrackRows> rows(chunks.size() + 1);
    for (size_t c = 0; c < chunks.size() && c < static_cast<size_t>(smfScan.scannedTracks); ++c) {
        if (chunks[c].label.empty()) continue;
        const SmfTrackInfo& info = smfTracks[c + 1];
        PictureTrack track;
        track.label = chunks[c].label;
        track.channel = info.firstChannel;
        track.program = info.firstProgram;
        // A TS-10 track plays drums where a conversion of it back takes it for drums: on the
        // drum channel of General MIDI.
        track.drums = info.firstChannel == kGmDrumChannel;
        track.name = sounds[c];
        rows[c + 1].byChannel.fill(static_cast<int>(picture.tracks.size()));
        rows[c + 1].strayNotes = static_cast<int>(picture.tracks.size());
        picture.tracks.push_back(track);
    }
    readPictureNotes(picture, rows);
    // A song's conductor track carries the steps' meters and tempos; it gets a row only when
    // it plays notes.
    std::erase_if(picture.tracks, [](const PictureTrack& t) { return t.label == kConductorLabel && t.notes.empty(); });
}

// "Sequence 3: NAME" of the picked entry, whose header is loaded.
std::string entryTitle() {
    std::string name = listingContext.name;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    const uint32_t number = ts10Browser.selectedEntryOffset / kEntrySize + 1;
    return (listingContext.isSong ? "Song " : "Sequence ") + std::to_string(number) + ": " + name;
}

}  // namespace

std::string ts10SoundText(uint8_t bank, uint8_t program) {
    const std::string text = bankLabel(bank) + " " + std::to_string(program);
    const std::string name = keptProgramName(bank, program);
    return name.empty() ? text : text + " " + name;
}

SongPicture pictureOfTs10Entry(const std::string& title, Reporter& reporter) {
    SongPicture picture;
    picture.title = title;
    PictureReporter told(picture, reporter);
    const Ts10Conversion kind = startTs10Conversion();
    picture.title += "  " + entryTitle();
    if (nothingConverted(kind, told)) {
        finishPicture(picture, told);
        return picture;
    }
    createScratchOutput();
    const DoorResult result =
        kind == Ts10Conversion::Song ? writeSongMidi(nullptr, told) : writeSequenceMidi(nullptr, told);
    if (result.outcome == DoorOutcome::NothingToDo) told.warning("the song's steps hold no sequences");
    if (result.outcome == DoorOutcome::Written) {
        const std::vector<ChunkSource> chunks = chunkSources(kind);
        std::vector<std::string> sounds;
        for (const ChunkSource& c : chunks) {
            const TrackParams& params = seqFile.trackParams[static_cast<size_t>(c.track)];
            sounds.push_back(c.hasSound ? ts10SoundText(params.bank, params.program) : "");
        }
        const ByteReader ts10File = putInputAside();
        openScratchInput(takeScratchOutput());
        readConvertedFile(picture, chunks, sounds, told);
        takeInputBack(ts10File);
        // TS-10 data records no meter changes: its listings count in the entry's own meter.
        readyTs10Timing();
    }
    discardOutputFile();
    finishPicture(picture, told);
    return picture;
}
