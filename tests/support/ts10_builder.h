#pragma once

// Builds TS-10 files for tests, byte by byte as the instrument lays them out: the 512-byte DOS
// header, the thirty- or sixty-entry directory (or the one entry of a one-sequence file), the
// program area of each memory configuration, event blocks with their track pointer tables,
// tracks in the TS-10 event encoding, song steps, program records and presets. Damaged forms
// are made with the overrides (pointers, lengths, raw bytes) and with truncate().
//
//   Ts10FileBuilder file = Ts10FileBuilder::thirty(0);
//   file.entry(1, SequenceEntry().name("INTRO").measures(2),
//              EventBlock().track(0, TrackBuilder().longDelay(1).endOfTrack())
//                          .track(1, TrackBuilder().longDelay(1).note(39, 100, 96, 96)
//                                                  .endOfTrack()));
//   dir.write("DEMO.EFT", file.bytes());
//
// Everything is big-endian, as on the instrument. Offsets called "data offset" count from the
// end of the 512-byte header.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ts10 {

constexpr uint32_t kHeaderBytes = 512;
constexpr uint32_t kEntryBytes = 338;
constexpr uint32_t kWindowBytes = 21;
constexpr uint32_t kProgramBytes = 616;
constexpr uint32_t kProgramPairBytes = 1232;
constexpr uint32_t kProgramNameAt = 552;
constexpr uint32_t kPresetBytes = 48;

// File type codes (header byte 50).
constexpr uint8_t kTypeOneProgram = 10;
constexpr uint8_t kTypeSixPrograms = 11;
constexpr uint8_t kTypeThirtyPrograms = 12;
constexpr uint8_t kTypeSixtyPrograms = 13;
constexpr uint8_t kTypeHundredTwentyPrograms = 37;
constexpr uint8_t kTypeOnePreset = 14;
constexpr uint8_t kTypeTenPresets = 15;
constexpr uint8_t kTypeTwentyPresets = 16;
constexpr uint8_t kTypeOneSequence = 41;
constexpr uint8_t kTypeThirtySequences = 18;
constexpr uint8_t kTypeSixtySequences = 19;

// Event type codes (byte 1 of an event).
constexpr uint8_t kEvPitchBend = 0xB0;
constexpr uint8_t kEvModWheel = 0xB1;
constexpr uint8_t kEvPatchSelect = 0xB2;
constexpr uint8_t kEvSustain = 0xB5;
constexpr uint8_t kEvPatchChange = 0xD9;
constexpr uint8_t kEvTempoChange = 0xDD;
constexpr uint8_t kEvLongDelay = 0xE6;
constexpr uint8_t kEvOverdub = 0xE8;
constexpr uint8_t kEvEndOfTrack = 0xE9;

void putBig16(std::vector<uint8_t>& bytes, size_t at, uint32_t value);
void putBig32(std::vector<uint8_t>& bytes, size_t at, uint32_t value);
void appendBig32(std::vector<uint8_t>& bytes, uint32_t value);

// One track: a 32-bit length, then its events. Nothing is added behind the caller's back: a
// sound track starts with longDelay(1) and ends with endOfTrack(); leaving either out makes
// the damaged forms.
class TrackBuilder {
public:
    // 0x80 0xE6 and the 16-bit count; the count replaces the event's own delay.
    TrackBuilder& longDelay(uint16_t clocks);
    // A note on key 0..87 (0 = A0). Durations of 1024 clocks and more take the long form
    // (bytes 2 and 3 carry duration 0, bytes 4 and 5 the duration); a duration of 0 gives the
    // short form with duration 0, which the next event follows directly.
    TrackBuilder& note(uint8_t key, uint8_t velocity, uint16_t duration, uint8_t delay = 0);
    // Any 4-byte event: controllers, pressure, patch change (byte2 = bank), unknown types.
    TrackBuilder& event(uint8_t type, uint8_t value, uint8_t delay = 0, uint8_t byte2 = 0);
    TrackBuilder& overdub(uint8_t delay = 0);
    TrackBuilder& endOfTrack(uint8_t delay = 0);
    TrackBuilder& raw(const std::vector<uint8_t>& bytes);
    // Stores this value in the length word instead of the real length.
    TrackBuilder& lengthWord(uint32_t value);

    // Length word and events.
    std::vector<uint8_t> bytes() const;

private:
    std::vector<uint8_t> events_;
    std::optional<uint32_t> lengthWord_;
};

// One song step, as the instrument stores it: ten bytes, or the two-byte end record.
struct SongStepFields {
    uint8_t sequence = 1;        // 1-based; stored as sequence - 1
    uint16_t muteMask = 0;       // bit t-1: track t muted
    uint16_t transposeMask = 0;  // bit t-1: the transposition applies to track t
    int transpose = 0;           // -16..15 semitones
    uint8_t repeats = 1;
};

// An event block: length, the track pointer table of 16 words, for a song the steps from
// block offset 68, then the tracks in the order 0..12 without gaps.
class EventBlock {
public:
    EventBlock& track(int t, const TrackBuilder& track);
    EventBlock& step(const SongStepFields& step);
    // Ten raw step bytes (for the step bytes SongStepFields does not set).
    EventBlock& rawStep(const std::array<uint8_t, 10>& bytes);
    EventBlock& endOfSong();
    // Overrides the pointer of track t (for pointers past the end, or into the table).
    EventBlock& pointer(int t, uint32_t value);
    // Stores this value in the block's length word instead of the real length.
    EventBlock& lengthWord(uint32_t value);

    bool isSong() const { return !steps_.empty(); }
    // Block offset of track t's data as laid out (0 when the track is absent).
    uint32_t trackOffset(int t) const;
    // Block offset of the first song step.
    static constexpr uint32_t kStepsAt = 68;
    static constexpr uint32_t kTableBytes = 64;

    std::vector<uint8_t> bytes() const;

private:
    std::array<std::optional<std::vector<uint8_t>>, 13> tracks_;
    std::array<std::optional<uint32_t>, 13> pointers_;
    std::vector<uint8_t> steps_;
    std::optional<uint32_t> lengthWord_;
};

// The 338-byte directory entry of a sequence or song. All twelve tracks play until muted.
class SequenceEntry {
public:
    SequenceEntry();
    SequenceEntry& name(const std::string& text);  // 11 characters, blank-padded; keeps mutes
    SequenceEntry& mute(int t);                    // clears bit 7 of E[t + 1]
    SequenceEntry& measures(uint16_t count);
    SequenceEntry& meter(uint8_t numerator, uint8_t denominatorCode);
    SequenceEntry& punchIn(uint32_t clock);
    SequenceEntry& punchOut(uint32_t clock);
    SequenceEntry& tempo(uint8_t value);
    // A song: the name should begin with "$"; E[27] holds the number of steps.
    SequenceEntry& songSteps(uint8_t count);
    SequenceEntry& effect(uint8_t storedByte);
    SequenceEntry& selectedTrack(uint8_t track);
    // Layered tracks from E[281]; a 0 byte follows unless the list reaches E[337].
    SequenceEntry& layered(const std::vector<uint8_t>& tracks);
    // The 21-byte track parameter window of track t (1..12), E[21t + 7] to E[21t + 27].
    SequenceEntry& window(int t, const std::array<uint8_t, 21>& bytes);
    SequenceEntry& windowByte(int t, int index, uint8_t value);
    SequenceEntry& byte(int index, uint8_t value);

    const std::array<uint8_t, 338>& bytes() const { return e_; }

private:
    std::array<uint8_t, 338> e_{};
};

class Ts10FileBuilder {
public:
    Ts10FileBuilder(uint8_t fileType, uint8_t configuration);
    static Ts10FileBuilder thirty(uint8_t configuration = 0);
    static Ts10FileBuilder sixty(uint8_t configuration = 0);
    static Ts10FileBuilder oneSequence();
    static Ts10FileBuilder programs(uint8_t fileType);
    static Ts10FileBuilder presets(uint8_t fileType);

    // The 45-character header text (cut or blank-padded).
    Ts10FileBuilder& headerText(const std::string& text);
    // Entry k (1..30, 1..60, or 1 for a one-sequence file) with its event block.
    Ts10FileBuilder& entry(int k, const SequenceEntry& entry, const EventBlock& block);
    // Program n (1-based over the file's programs or the sequence file's program area).
    Ts10FileBuilder& programName(int n, const std::string& name);
    Ts10FileBuilder& program(int n, const std::vector<uint8_t>& record616);
    // Preset k (0-based), 48 bytes, interleaved for a twenty-preset file.
    Ts10FileBuilder& preset(int k, const std::vector<uint8_t>& bytes48);
    // Raw bytes at a data offset, written last (over everything else).
    Ts10FileBuilder& patch(uint32_t dataOffset, const std::vector<uint8_t>& bytes);
    // The whole file is cut to this many bytes at the end.
    Ts10FileBuilder& truncate(size_t fileBytes);

    // Data offset of the first event block, from the type and the memory configuration.
    uint32_t base() const;
    // Data offset of entry k's event block as laid out.
    uint32_t blockOffset(int k) const;
    // Data offset of the program area of a sequence file (0 for program files); nullopt
    // when the configuration stores no programs.
    std::optional<uint32_t> programArea() const;

    std::vector<uint8_t> bytes() const;

private:
    bool isSequenceFile() const;
    int entryCount() const;
    uint32_t directoryBytes() const;
    int programCount() const;
    bool programsInPairs() const;
    void placePrograms(std::vector<uint8_t>& data) const;
    void placePresets(std::vector<uint8_t>& data) const;

    uint8_t type_;
    uint8_t configuration_;
    std::string headerText_;
    std::map<int, SequenceEntry> entries_;
    std::map<int, EventBlock> blocks_;
    std::map<int, std::vector<uint8_t>> programs_;
    std::map<int, std::vector<uint8_t>> presets_;
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> patches_;
    std::optional<size_t> truncateTo_;
};

}  // namespace ts10
