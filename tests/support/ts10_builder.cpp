/*
 * Builds TS-10 files from the inside out. TrackBuilder gathers event bytes behind a length word,
 * EventBlock sets tracks and song steps behind a table of pointers, SequenceEntry holds one
 * directory entry, and Ts10FileBuilder places entries, blocks, programs and presets behind a file
 * header. A track is turned into bytes when it is handed to the block, so later changes to its
 * builder have no effect there. Lengths, pointers and offsets are computed when bytes are asked
 * for; explicit values and patches replace them, which allows inconsistent files.
 */
#include "support/ts10_builder.h"

#include <algorithm>
#include <stdexcept>

namespace ts10 {

namespace {

constexpr uint32_t kBlockBytes = 512;
constexpr uint32_t kSecondBankOffset = 60 * kProgramBytes;  // 36960

// 512 stays 512, 513 becomes 1024 and 0 stays 0.
uint32_t roundUpToBlock(size_t n) {
    return static_cast<uint32_t>((n + kBlockBytes - 1) / kBlockBytes * kBlockBytes);
}

// Overwrites what lies at the target and grows the data with zeros when needed, so pieces can be
// placed in any order; it never shortens the data.
void place(std::vector<uint8_t>& data, size_t at, const std::vector<uint8_t>& bytes) {
    if (data.size() < at + bytes.size()) data.resize(at + bytes.size(), 0);
    std::copy(bytes.begin(), bytes.end(), data.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

// Writes into existing bytes only: at() throws when the vector is too short. Bits of the value
// above the 16th are dropped.
void putBig16(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    bytes.at(at) = static_cast<uint8_t>(value >> 8);
    bytes.at(at + 1) = static_cast<uint8_t>(value);
}

void putBig32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    putBig16(bytes, at, value >> 16);
    putBig16(bytes, at + 2, value & 0xFFFF);
}

void appendBig32(std::vector<uint8_t>& bytes, uint32_t value) {
    // The room has to be made first, because putBig32 does not grow the vector.
    bytes.resize(bytes.size() + 4);
    putBig32(bytes, bytes.size() - 4, value);
}

// ---- TrackBuilder

TrackBuilder& TrackBuilder::longDelay(uint16_t clocks) {
    // The clocks are stored high byte first: 300 (0x012C) ends in 01 2C. The leading 0x80 is an
    // event start with a delay of 0.
    return raw({0x80, kEvLongDelay, static_cast<uint8_t>(clocks >> 8),
                static_cast<uint8_t>(clocks)});
}

TrackBuilder& TrackBuilder::note(uint8_t key, uint8_t velocity, uint16_t duration,
                                 uint8_t delay) {
    // The top bit is set on the first byte of every event made here, which leaves seven bits,
    // 0..127, for the delay.
    const uint8_t first = static_cast<uint8_t>(0x80 | (delay & 0x7F));
    // The two low bits of the velocity are given up, because the short form keeps bits 8 and 9 of
    // the duration there. Velocity 100 with duration 300 gives 0x64 | 1 = 0x65, then 0x2C.
    const uint8_t vel = velocity & 0xFC;
    // 1023 is the longest duration that fits ten bits. From 1024 on, a zero byte and the full
    // 16-bit duration follow the velocity: 1024 ends in 00 04 00.
    if (duration >= 1024)
        return raw({first, key, vel, 0, static_cast<uint8_t>(duration >> 8),
                    static_cast<uint8_t>(duration)});
    return raw({first, key, static_cast<uint8_t>(vel | (duration >> 8)),
                static_cast<uint8_t>(duration)});
}

TrackBuilder& TrackBuilder::event(uint8_t type, uint8_t value, uint8_t delay, uint8_t byte2) {
    // The stored order differs from the parameters: byte2 comes before value.
    return raw({static_cast<uint8_t>(0x80 | (delay & 0x7F)), type, byte2, value});
}

TrackBuilder& TrackBuilder::overdub(uint8_t delay) {
    return raw({static_cast<uint8_t>(0x80 | (delay & 0x7F)), kEvOverdub});
}

TrackBuilder& TrackBuilder::endOfTrack(uint8_t delay) {
    return raw({static_cast<uint8_t>(0x80 | (delay & 0x7F)), kEvEndOfTrack});
}

TrackBuilder& TrackBuilder::raw(const std::vector<uint8_t>& bytes) {
    events_.insert(events_.end(), bytes.begin(), bytes.end());
    return *this;
}

TrackBuilder& TrackBuilder::lengthWord(uint32_t value) {
    lengthWord_ = value;
    return *this;
}

std::vector<uint8_t> TrackBuilder::bytes() const {
    std::vector<uint8_t> out;
    // The length word counts its own four bytes, so a track without events has length 4.
    appendBig32(out, lengthWord_.value_or(static_cast<uint32_t>(4 + events_.size())));
    out.insert(out.end(), events_.begin(), events_.end());
    return out;
}

// ---- EventBlock

EventBlock& EventBlock::track(int t, const TrackBuilder& track) {
    // Stores the finished bytes, replacing an earlier track of that number. Numbers 0..12 are
    // valid; at() throws for others.
    tracks_.at(static_cast<size_t>(t)) = track.bytes();
    return *this;
}

EventBlock& EventBlock::step(const SongStepFields& s) {
    if (s.transpose < -16 || s.transpose > 15) throw std::logic_error("step transpose range");
    // The transposition is a five-bit two's complement number, later shifted above two zero bits:
    // -1 becomes 31 and is stored as 124, while 3 is stored as 12. The sequence number is counted
    // from 1 here and from 0 in the file.
    const int v = s.transpose < 0 ? s.transpose + 32 : s.transpose;
    return rawStep({0x00, 0x00, 0x00, static_cast<uint8_t>(s.sequence - 1),
                    static_cast<uint8_t>(s.muteMask >> 8), static_cast<uint8_t>(s.muteMask),
                    static_cast<uint8_t>(s.transposeMask >> 8),
                    static_cast<uint8_t>(s.transposeMask), static_cast<uint8_t>(v << 2),
                    s.repeats});
}

EventBlock& EventBlock::rawStep(const std::array<uint8_t, 10>& bytes) {
    steps_.insert(steps_.end(), bytes.begin(), bytes.end());
    return *this;
}

// bytes() does not add this mark by itself; a song without this call has none.
EventBlock& EventBlock::endOfSong() {
    steps_.push_back(0x00);
    steps_.push_back(kEvEndOfTrack);
    return *this;
}

EventBlock& EventBlock::pointer(int t, uint32_t value) {
    pointers_.at(static_cast<size_t>(t)) = value;
    return *this;
}

EventBlock& EventBlock::lengthWord(uint32_t value) {
    lengthWord_ = value;
    return *this;
}

// Repeats the layout of bytes(): tracks follow one another in number order, and missing ones take
// no room. Gives 0 for a track that is not set, and takes no account of a value set with
// pointer().
uint32_t EventBlock::trackOffset(int t) const {
    uint32_t at = isSong() ? kStepsAt + static_cast<uint32_t>(steps_.size()) : kTableBytes;
    for (int k = 0; k < 13; ++k) {
        const auto& track = tracks_[static_cast<size_t>(k)];
        if (!track) continue;
        if (k == t) return at;
        at += static_cast<uint32_t>(track->size());
    }
    return 0;
}

std::vector<uint8_t> EventBlock::bytes() const {
    std::vector<uint8_t> out(kTableBytes, 0);
    if (isSong()) {
        out.resize(kStepsAt, 0);
        out.insert(out.end(), steps_.begin(), steps_.end());
    }
    for (int t = 0; t < 13; ++t) {
        const auto& track = tracks_[static_cast<size_t>(t)];
        if (track) {
            // The pointer is written before the track is appended, while out.size() is still the
            // track's start. Missing tracks keep pointer 0.
            putBig32(out, 4 + 4 * static_cast<size_t>(t), static_cast<uint32_t>(out.size()));
            out.insert(out.end(), track->begin(), track->end());
        }
        // Comes after the computed pointer so that it wins, and works for a track that is not set
        // as well.
        if (pointers_[static_cast<size_t>(t)])
            putBig32(out, 4 + 4 * static_cast<size_t>(t), *pointers_[static_cast<size_t>(t)]);
    }
    // Written last, since the total size is known only now; it includes the table itself.
    putBig32(out, 0, lengthWord_.value_or(static_cast<uint32_t>(out.size())));
    return out;
}

// ---- SequenceEntry

SequenceEntry::SequenceEntry() {
    e_[0] = 1;
    e_[1] = 0xF8;
    // Must come before name(), which keeps the top bits it finds in bytes 2..12.
    for (int j = 2; j <= 13; ++j) e_[static_cast<size_t>(j)] = 0x80;  // all tracks play
    name("SEQUENCE");
    meter(4, 2);
    tempo(120);
    e_[27] = 255;  // a sequence, not a song
    selectedTrack(1);
}

SequenceEntry& SequenceEntry::name(const std::string& text) {
    for (size_t i = 0; i < 11; ++i) {
        const uint8_t c = i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
        // Name characters share their bytes with the play flags: seven bits of character below,
        // the flag of one track on top. Renaming therefore does not change which tracks are muted.
        e_[2 + i] = static_cast<uint8_t>((e_[2 + i] & 0x80) | (c & 0x7F));
    }
    return *this;
}

SequenceEntry& SequenceEntry::mute(int t) {
    // Track t has its flag in byte t + 1: track 1 in byte 2, track 12 in byte 13, which holds no
    // name character.
    e_.at(static_cast<size_t>(t + 1)) &= 0x7F;
    return *this;
}

SequenceEntry& SequenceEntry::measures(uint16_t count) {
    e_[14] = static_cast<uint8_t>(count >> 8);
    e_[15] = static_cast<uint8_t>(count);
    return *this;
}

SequenceEntry& SequenceEntry::meter(uint8_t numerator, uint8_t denominatorCode) {
    e_[16] = numerator;
    e_[17] = denominatorCode;
    return *this;
}

static void putEntry32(std::array<uint8_t, 338>& e, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) e[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

SequenceEntry& SequenceEntry::punchIn(uint32_t clock) {
    putEntry32(e_, 18, clock);
    return *this;
}

SequenceEntry& SequenceEntry::punchOut(uint32_t clock) {
    putEntry32(e_, 22, clock);
    return *this;
}

SequenceEntry& SequenceEntry::tempo(uint8_t value) {
    e_[26] = value;
    return *this;
}

SequenceEntry& SequenceEntry::songSteps(uint8_t count) {
    // Replaces the 255 set by the constructor, which marks a sequence.
    e_[27] = count;
    return *this;
}

SequenceEntry& SequenceEntry::effect(uint8_t storedByte) {
    // Byte 172 is also index 18 of track 7's window (21 * 7 + 7 + 18), so of effect() and
    // window(7, ...) the later call decides it.
    e_[172] = storedByte;
    return *this;
}

SequenceEntry& SequenceEntry::selectedTrack(uint8_t track) {
    e_[280] = track;
    return *this;
}

SequenceEntry& SequenceEntry::layered(const std::vector<uint8_t>& tracks) {
    // The list runs from byte 281 to the end of the entry, 57 bytes at most, and a zero closes it
    // when there is room. An empty list is just that zero.
    size_t j = 281;
    for (uint8_t t : tracks) e_.at(j++) = t;
    if (j < e_.size()) e_[j] = 0;
    return *this;
}

SequenceEntry& SequenceEntry::window(int t, const std::array<uint8_t, 21>& bytes) {
    for (int i = 0; i < 21; ++i) windowByte(t, i, bytes[static_cast<size_t>(i)]);
    return *this;
}

SequenceEntry& SequenceEntry::windowByte(int t, int index, uint8_t value) {
    if (t < 1 || t > 12 || index < 0 || index > 20) throw std::logic_error("window index");
    // Track 1 starts at byte 28, and the last byte of track 12 is 21 * 12 + 7 + 20 = 279, just
    // before the selected track at 280.
    e_[static_cast<size_t>(21 * t + 7 + index)] = value;
    return *this;
}

SequenceEntry& SequenceEntry::byte(int index, uint8_t value) {
    e_.at(static_cast<size_t>(index)) = value;
    return *this;
}

// ---- Ts10FileBuilder

Ts10FileBuilder::Ts10FileBuilder(uint8_t fileType, uint8_t configuration)
    : type_(fileType), configuration_(configuration) {
    headerText_ = "TS-10 File:     TESTFILE    ";
    // Depends on type_, which the initialiser list has already set.
    if (isSequenceFile())
        headerText_ += entryCount() == 1 ? "1 Sequence" : std::to_string(entryCount()) + " Seqs";
    else
        headerText_ += "Type " + std::to_string(fileType);
    headerText(headerText_);
}

Ts10FileBuilder Ts10FileBuilder::thirty(uint8_t configuration) {
    return Ts10FileBuilder(kTypeThirtySequences, configuration);
}
Ts10FileBuilder Ts10FileBuilder::sixty(uint8_t configuration) {
    return Ts10FileBuilder(kTypeSixtySequences, configuration);
}
Ts10FileBuilder Ts10FileBuilder::oneSequence() {
    Ts10FileBuilder b(kTypeOneSequence, 0);
    b.headerText("TS-10 File:     MIDISEQUENCE    1 Sequence   ");
    return b;
}
Ts10FileBuilder Ts10FileBuilder::programs(uint8_t fileType) { return Ts10FileBuilder(fileType, 0); }
Ts10FileBuilder Ts10FileBuilder::presets(uint8_t fileType) { return Ts10FileBuilder(fileType, 0); }

Ts10FileBuilder& Ts10FileBuilder::headerText(const std::string& text) {
    // Exactly 45 characters are kept because bytes() copies them to file bytes 2..46, with the
    // line end following at 47.
    headerText_ = text.substr(0, 45);
    headerText_.resize(45, ' ');
    return *this;
}

Ts10FileBuilder& Ts10FileBuilder::entry(int k, const SequenceEntry& entry, const EventBlock& block) {
    // Files without sequences have an entry count of 0, so every number is refused for them.
    if (k < 1 || k > entryCount()) throw std::logic_error("entry number out of range");
    entries_[k] = entry;
    blocks_[k] = block;
    return *this;
}

Ts10FileBuilder& Ts10FileBuilder::programName(int n, const std::string& name) {
    // Starts a zero-filled record or renames an existing one. A later program() call for the same
    // number replaces the name along with the rest. The number itself is checked only in
    // placePrograms().
    std::vector<uint8_t>& record = programs_[n];
    record.resize(kProgramBytes, 0);
    for (size_t i = 0; i < 11; ++i)
        record[kProgramNameAt + i] = i < name.size() ? static_cast<uint8_t>(name[i]) : ' ';
    return *this;
}

Ts10FileBuilder& Ts10FileBuilder::program(int n, const std::vector<uint8_t>& record616) {
    if (record616.size() != kProgramBytes) throw std::logic_error("a program has 616 bytes");
    programs_[n] = record616;
    return *this;
}

Ts10FileBuilder& Ts10FileBuilder::preset(int k, const std::vector<uint8_t>& bytes48) {
    if (bytes48.size() != kPresetBytes) throw std::logic_error("a preset has 48 bytes");
    presets_[k] = bytes48;
    return *this;
}

Ts10FileBuilder& Ts10FileBuilder::patch(uint32_t dataOffset, const std::vector<uint8_t>& bytes) {
    patches_.emplace_back(dataOffset, bytes);
    return *this;
}

Ts10FileBuilder& Ts10FileBuilder::truncate(size_t fileBytes) {
    truncateTo_ = fileBytes;
    return *this;
}

bool Ts10FileBuilder::isSequenceFile() const {
    switch (type_) {
        case 17: case 41: case 18: case 42: case 19: case 43: return true;
        default: return false;
    }
}

int Ts10FileBuilder::entryCount() const {
    switch (type_) {
        case 17: case 41: return 1;
        case 18: case 42: return 30;
        case 19: case 43: return 60;
        default: return 0;
    }
}

uint32_t Ts10FileBuilder::directoryBytes() const {
    // The directory is its 338-byte entries rounded up to whole blocks: 30 take 10140 bytes, hence
    // 10240; 60 take 20280, hence 20480.
    return entryCount() == 60 ? 20480 : entryCount() == 30 ? 10240 : kBlockBytes;
}

// The instrument's memory configurations: thirty-entry files keep 30 or 60 program pairs
// (60 or 120 programs) behind the directory; sixty-entry files of configuration 32 and 33
// keep 60 pairs. Odd configurations of sixty-entry files move the blocks by three more
// 512-byte blocks.
uint32_t Ts10FileBuilder::base() const {
    const uint8_t c = configuration_;
    switch (entryCount()) {
        case 1: return kBlockBytes;
        case 30:
            if (c <= 1) return 10240;
            // The directory's 10240 plus 60 programs, 36960 bytes rounded up to 37376, gives
            // 47616. With 120 programs it is 10240 + 74240 = 84480.
            if (c == 16 || c == 17) return 47616;
            return 84480;
        case 60: return (c <= 15 ? 20480u : 94720u) + (c % 2 == 1 ? 1536u : 0u);
        default: return 0;
    }
}

std::optional<uint32_t> Ts10FileBuilder::programArea() const {
    // Here 0 is a real offset, the start of the data; nullopt means that the file has no room for
    // programs.
    if (!isSequenceFile()) return 0;
    const uint8_t c = configuration_;
    if (entryCount() == 30 && (c == 16 || c == 17 || c == 32 || c == 33)) return 10240;
    if (entryCount() == 60 && (c == 32 || c == 33)) return 20480;
    return std::nullopt;
}

int Ts10FileBuilder::programCount() const {
    if (isSequenceFile()) {
        if (!programArea()) return 0;
        return (entryCount() == 30 && configuration_ < 32) ? 60 : 120;
    }
    switch (type_) {
        case 10: case 34: return 1;
        case 11: return 6;
        case 12: return 30;
        case 13: case 36: return 60;
        case 37: return 120;
        default: return 0;
    }
}

bool Ts10FileBuilder::programsInPairs() const { return programCount() >= 60; }

uint32_t Ts10FileBuilder::blockOffset(int k) const {
    uint32_t offset = base();
    // Relies on blocks_ giving its keys in ascending order. Each earlier block takes whole
    // 512-byte units: after a 600-byte block at 10240 the next one starts at 11264. Entries that
    // are not set take no room.
    for (const auto& [j, block] : blocks_) {
        if (j == k) return offset;
        if (j > k) break;
        offset += roundUpToBlock(block.bytes().size());
    }
    return offset;
}

// Programs 1..60 lie in pairs i = 1..30 (program i in the even bytes, i + 30 in the odd
// ones); programs 61..120 in the same pairing behind the first 60 pairs.
void Ts10FileBuilder::placePrograms(std::vector<uint8_t>& data) const {
    if (programs_.empty()) return;
    if (programCount() == 0) throw std::logic_error("this file stores no programs");
    const uint32_t area = programArea().value_or(0);
    for (const auto& [n, record] : programs_) {
        if (n < 1 || n > programCount()) throw std::logic_error("program number out of range");
        if (!programsInPairs()) {
            place(data, area + static_cast<uint32_t>(n - 1) * kProgramBytes, record);
            continue;
        }
        // Program 95 has inBank 34 in the second bank: pair 4, odd bytes, so its first byte lies
        // at area + 36960 + 4 * 1232 + 1.
        const int inBank = (n - 1) % 60;
        const uint32_t bank = static_cast<uint32_t>((n - 1) / 60) * kSecondBankOffset;
        const uint32_t pair = area + bank + static_cast<uint32_t>(inBank % 30) * kProgramPairBytes;
        const uint32_t half = inBank < 30 ? 0 : 1;
        // Room is made for the whole pair, so a partner that is not set reads as zeros.
        if (data.size() < pair + kProgramPairBytes) data.resize(pair + kProgramPairBytes, 0);
        for (uint32_t i = 0; i < kProgramBytes; ++i) data[pair + 2 * i + half] = record[i];
    }
}

void Ts10FileBuilder::placePresets(std::vector<uint8_t>& data) const {
    for (const auto& [k, preset] : presets_) {
        if (type_ == kTypeTwentyPresets) {
            // Presets are counted from 0. Numbers 0..9 take the even bytes and 10..19 the odd
            // ones: preset 12 begins at 2 * 96 + 1 = 193 of the 960 bytes.
            const uint32_t half = k < 10 ? 0 : 1;
            const uint32_t at = static_cast<uint32_t>(k % 10) * kPresetBytes;
            if (data.size() < 960) data.resize(960, 0);
            for (uint32_t i = 0; i < kPresetBytes; ++i) data[2 * (at + i) + half] = preset[i];
        } else {
            place(data, static_cast<uint32_t>(k) * kPresetBytes, preset);
        }
    }
}

std::vector<uint8_t> Ts10FileBuilder::bytes() const {
    std::vector<uint8_t> data;
    uint32_t storedObject = 0;
    if (isSequenceFile()) {
        data.resize(base(), 0);
        for (int k = 1; k <= entryCount(); ++k) {
            const uint32_t at = static_cast<uint32_t>(k - 1) * kEntryBytes;
            auto found = entries_.find(k);
            if (found == entries_.end()) {
                data[at] = 255;  // an empty slot
                continue;
            }
            // Works on a copy, so the stored entry stays as the caller set it. The length comes
            // from the block's own first word, so a value given with lengthWord() reaches the
            // entry too.
            std::vector<uint8_t> e(found->second.bytes().begin(), found->second.bytes().end());
            const std::vector<uint8_t> block = blocks_.at(k).bytes();
            // Entry bytes 334..336 repeat the block length: bits 8-15, 0-7, 16-23.
            e[334] = block[2];
            e[335] = block[3];
            e[336] = block[1];
            place(data, at, e);
            place(data, blockOffset(k), block);
            storedObject = kEntryBytes + static_cast<uint32_t>(block.size());
        }
    }
    placePrograms(data);
    placePresets(data);
    data.resize(roundUpToBlock(data.size()), 0);
    // Patches come after the padding and can overwrite anything placed before. One that reaches
    // past the end lengthens the data without padding it again.
    for (const auto& [at, bytes] : patches_) place(data, at, bytes);
    // Only a one-sequence file keeps the exact size of entry plus block; the others record the
    // size of all data.
    if (entryCount() != 1) storedObject = static_cast<uint32_t>(data.size());

    std::vector<uint8_t> file(kHeaderBytes, 0);
    file[0] = 0x0D;
    file[1] = 0x0A;
    std::copy(headerText_.begin(), headerText_.end(), file.begin() + 2);
    file[47] = 0x0D;
    file[48] = 0x0A;
    file[49] = 0x1A;
    file[50] = type_;
    file[51] = configuration_;
    // Counts the header along with the data; the same number goes into both fields.
    const uint32_t blocks = static_cast<uint32_t>((kHeaderBytes + data.size()) / kBlockBytes);
    putBig16(file, 52, blocks);
    putBig16(file, 54, blocks);
    putBig32(file, 60, storedObject);
    file.insert(file.end(), data.begin(), data.end());
    // Cutting last leaves the header describing the complete file.
    if (truncateTo_ && *truncateTo_ < file.size()) file.resize(*truncateTo_);
    return file;
}

}  // namespace ts10
