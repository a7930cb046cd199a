#include "smf/parts.h"

#include <string>

#include "app/services/settings.h"
#include "core/midi_format.h"
#include "smf/event_statistics.h"
#include "smf/reader.h"
#include "smf/scan_results.h"

namespace {

SmfChannelUse& useOf(int t, uint8_t channel) {
    SmfTrackChannels& c = smfParts.channels[static_cast<size_t>(t)];
    for (int i = 0; i < c.count; ++i)
        if (c.uses[static_cast<size_t>(i)].channel == channel) return c.uses[static_cast<size_t>(i)];
    SmfChannelUse& use = c.uses[static_cast<size_t>(c.count++)];
    use = SmfChannelUse{};
    use.channel = channel;
    return use;
}

void addPart(const SmfPart& part) {
    if (smfParts.count >= kMaxParts) {
        ++smfParts.leftOut;
        return;
    }
    smfParts.parts[static_cast<size_t>(++smfParts.count)] = part;
}

SmfPart wholeTrackPart(int t) {
    const SmfTrackInfo& info = smfTracks[static_cast<size_t>(t)];
    SmfPart part;
    part.track = t;
    part.channel = info.firstChannel;
    part.firstProgram = info.firstProgram;
    part.bank = info.bank;
    part.noteCount = info.noteCount;
    part.otherCount = info.otherCount;
    part.name = info.name;
    return part;
}

// One part per channel of a track that uses several. System messages of the track, which
// have no channel, are counted with its first part; data bytes before its first status are
// notes on channel 1 and go to that channel's part, or to the first part when it has none.
void addSplitParts(int t) {
    const SmfTrackInfo& info = smfTracks[static_cast<size_t>(t)];
    const SmfTrackChannels& c = smfParts.channels[static_cast<size_t>(t)];
    uint32_t notes = 0;
    uint32_t others = 0;
    bool hasChannel1 = false;
    for (int i = 0; i < c.count; ++i) {
        notes += c.uses[static_cast<size_t>(i)].noteCount;
        others += c.uses[static_cast<size_t>(i)].otherCount;
        hasChannel1 = hasChannel1 || c.uses[static_cast<size_t>(i)].channel == 0;
    }
    for (int i = 0; i < c.count; ++i) {
        const SmfChannelUse& use = c.uses[static_cast<size_t>(i)];
        SmfPart part;
        part.track = t;
        part.channel = use.channel;
        part.wholeTrack = false;
        part.takesStrayNotes = hasChannel1 ? use.channel == 0 : i == 0;
        part.firstProgram = use.firstProgram;
        part.bank = use.bank;
        part.noteCount = use.noteCount + (i == 0 && info.noteCount > notes ? info.noteCount - notes : 0);
        part.otherCount = use.otherCount + (i == 0 && info.otherCount > others ? info.otherCount - others : 0);
        part.name = splitPartName(info.name, use.channel);
        addPart(part);
    }
}

}  // namespace

namespace {

// The counts of the run that ends go to its channel.
void endChannelRun() {
    SmfChannelRun& run = smfParts.run;
    if (run.channel >= kMidiChannelCount || run.track < 1 || run.track > kMaxScanTracks) return;
    SmfChannelUse& use = useOf(run.track, run.channel);
    use.noteCount += eventStats.noteCount - run.notesFrom;
    use.otherCount += eventStats.otherCount - run.othersFrom;
}

}  // namespace

void startOtherChannelRun(uint8_t channel) {
    endChannelRun();
    SmfChannelRun& run = smfParts.run;
    run.channel = channel;
    run.notesFrom = eventStats.noteCount;
    run.othersFrom = eventStats.otherCount;
    // A channel appears in the order of its first message.
    if (run.track >= 1 && run.track <= kMaxScanTracks) useOf(run.track, channel);
}

void keepProgramOrBank(uint8_t status) {
    const SmfChannelRun& run = smfParts.run;
    if (run.track < 1 || run.track > kMaxScanTracks) return;
    const SmfReadState& r = smfRead;
    const bool program = (status & kStatusBits) == kStatusProgram;
    // Most controllers are neither: they are passed over without looking up their channel.
    if (!program && r.data1 != kBankSelectMsb && r.data1 != kBankSelectLsb) return;
    SmfChannelUse& use = useOf(run.track, static_cast<uint8_t>(status & kChannelBits));
    if (use.firstProgram != kNoProgram) return;
    if (program) use.firstProgram = r.data1;
    // The bank rule of the track, kept per channel: a Bank Select before the channel's first
    // Program Change.
    else use.bank = r.data2;
}

std::string splitPartName(const std::string& trackName, uint8_t channel) {
    std::string name = trackName;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    const std::string mark = (name.empty() ? "ch " : " ch ") + std::to_string(channel + 1);
    // The channel is what tells the parts of the track apart: it is never cut off.
    return name.substr(0, kMaxTrackName - mark.size()) + mark;
}

void startTrackChannels(int t) {
    if (t >= 1 && t <= kMaxScanTracks) smfParts.channels[static_cast<size_t>(t)] = SmfTrackChannels{};
    smfParts.run = SmfChannelRun{};
    smfParts.run.track = t;
}

void endTrackChannels() {
    endChannelRun();
    smfParts.run.channel = kNoChannel;
}

void buildParts() {
    smfParts.count = 0;
    smfParts.leftOut = 0;
    for (int t = 1; t <= smfScan.scannedTracks; ++t) {
        if (settings.splitChannels && smfParts.channels[static_cast<size_t>(t)].count > 1) addSplitParts(t);
        else addPart(wholeTrackPart(t));
    }
}

void resetParts() {
    static const SmfPartTable start;  // copied: a new table each time is built and then moved
    smfParts = start;
}
