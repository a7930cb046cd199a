#include "convert/part_choices.h"

#include <string>
#include <vector>

#include "app/services/settings.h"
#include "convert/conversion_state.h"
#include "convert/track_config.h"
#include "convert/track_selection.h"
#include "core/midi_format.h"
#include "smf/parts.h"
#include "smf/scan_results.h"
#include "tsfile/ts10_format.h"

namespace {

SmfTrackChoice& choice(int p) { return conversion.tracks[static_cast<size_t>(p)]; }
const SmfPart& part(int p) { return smfParts.parts[static_cast<size_t>(p)]; }

bool qualifies(int p) { return part(p).noteCount >= 1 || part(p).otherCount >= 1; }

std::string partText(int p) {
    const SmfPart& sp = part(p);
    std::string text = "Part " + std::to_string(p) + " (Track " + std::to_string(sp.track) + " ch " +
                       std::to_string(sp.channel + 1);
    const std::string& trackName = smfTracks[static_cast<size_t>(sp.track)].name;
    if (!trackName.empty()) text += " " + trackName;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text + "), " + std::to_string(sp.noteCount) + (sp.noteCount == 1 ? " note" : " notes");
}

}  // namespace

void markDrumParts() {
    const uint16_t n = conversion.drumSelection;
    for (int p = 1; p <= lastTransferTrack(); ++p) {
        bool drum = false;
        if (n == 0) drum = settings.splitChannels && part(p).channel == kGmDrumChannel;
        else if (settings.drumSelectorIsChannel) drum = part(p).channel == n - 1;
        else drum = n <= kMaxScanTracks && part(p).track == n;
        if (drum) choice(p).drumTrack = true;
    }
}

TsTrackStart partStart(int p) {
    TsTrackStart start{part(p).channel, part(p).firstProgram, part(p).bank};
    start.drumPatch = settings.splitChannels && choice(p).drumTrack;
    if (settings.splitChannels && !settings.drumSelectorIsChannel && conversion.drumSelection == kDrumEveryTrack)
        start.drumPatch = true;
    return start;
}

void collectConversionWarnings(int keptTempo) {
    std::vector<std::string>& w = conversion.warnings;
    w.clear();
    if (smfScan.tempoChanges > 0)
        w.push_back(" " + std::to_string(smfScan.tempoChanges) +
                    (smfScan.tempoChanges == 1 ? " Tempo change" : " Tempo changes") +
                    " dropped: the sequence keeps Tempo " + std::to_string(keptTempo));
    int qualifying = 0;
    for (int p = firstTransferTrack(); p <= lastTransferTrack(); ++p)
        if (qualifies(p)) ++qualifying;
    if (qualifying <= kTrackCount) return;
    // More than the sequence takes: every qualifying part that is not transferred is named.
    int transferred = 0;
    for (int p = firstTransferTrack(); p <= lastTransferTrack(); ++p) {
        const bool transfers = choice(p).selected && transferred < kTrackCount;
        if (transfers) ++transferred;
        else if (qualifies(p)) w.push_back(" Left out: " + partText(p));
    }
}
