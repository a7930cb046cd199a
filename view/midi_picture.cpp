#include "view/midi_picture.h"

#include <algorithm>
#include <vector>

#include "convert/gm_names.h"
#include "convert/part_choices.h"
#include "convert/track_selection.h"
#include "smf/parts.h"
#include "smf/scan_results.h"
#include "view/picture_notes.h"

namespace {

PictureTrack partTrack(int p) {
    const SmfPart& part = smfParts.parts[static_cast<size_t>(p)];
    PictureTrack track;
    track.label = std::to_string(p);
    track.channel = part.channel;
    // A part without a Program Change of its own plays the program of its channel.
    track.program = partStart(p).program;
    track.drums = isDrumPart(p);
    // The track's names, without the channel mark that tells the parts of a split track apart
    // in the conversion's messages: the picture shows the channel beside the name.
    track.name = pictureTrackName(smfTracks[static_cast<size_t>(part.track)].name, track.program, track.drums);
    return track;
}

// The scan collects a track's names as "'Piano' 'Grand' "; the picture shows "Piano Grand".
std::string unquotedNames(const std::string& collection) {
    std::string text;
    size_t at = 0;
    while (at < collection.size() && collection[at] == '\'') {
        size_t end = collection.find("' ", at + 1);
        if (end == std::string::npos) end = collection.back() == '\'' ? collection.size() - 1 : collection.size();
        if (!text.empty()) text += ' ';
        text += collection.substr(at + 1, end - at - 1);
        at = std::min(end + 1, collection.size());
        // The blank between two names.
        if (at + 1 < collection.size() && collection[at] == ' ' && collection[at + 1] == '\'') ++at;
    }
    return text + collection.substr(at);
}

}  // namespace

std::string pictureTrackName(const std::string& name, uint8_t program, bool drums) {
    std::string text = unquotedNames(name);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (!text.empty()) return text;
    if (drums) return "Drums";
    return program == kNoProgram ? "" : gmPatchName(program);
}

SongPicture pictureOfMidiFile(const std::string& title, Reporter& reporter) {
    SongPicture picture;
    picture.title = title;
    PictureReporter told(picture, reporter);
    scanPartsAsSettingsSay(told);
    std::vector<TrackRows> rows(static_cast<size_t>(smfScan.scannedTracks) + 1);
    for (int p = firstTransferTrack(); p <= lastTransferTrack(); ++p) {
        const SmfPart& part = smfParts.parts[static_cast<size_t>(p)];
        const int row = static_cast<int>(picture.tracks.size());
        picture.tracks.push_back(partTrack(p));
        TrackRows& r = rows[static_cast<size_t>(part.track)];
        if (part.wholeTrack) r.byChannel.fill(row);
        else r.byChannel[part.channel] = row;
        if (part.takesStrayNotes) r.strayNotes = row;
    }
    readPictureNotes(picture, rows);
    finishPicture(picture, told);
    return picture;
}
