#include "platform/key_decoding.h"

#include <gtest/gtest.h>

#include "platform/pc_keys.h"

namespace {

PcKey plain(uint8_t code) { return PcKey{code, 0}; }
PcKey ext(uint8_t scan) { return PcKey{0, scan}; }

struct SequenceCase {
    std::u32string sequence;
    PcKey key;
};

// What xterm, tmux, rxvt and the Linux console send, and the PC key it stands for.
const SequenceCase kSequences[] = {
    {U"\x1b", plain(kKeyEsc)},
    // Function keys: VT100 (F1-F4) and VT220 forms, Linux console forms.
    {U"\x1bOP", ext(59)}, {U"\x1bOQ", ext(60)}, {U"\x1bOR", ext(61)}, {U"\x1bOS", ext(62)},
    {U"\x1b[11~", ext(59)}, {U"\x1b[12~", ext(60)}, {U"\x1b[13~", ext(61)}, {U"\x1b[14~", ext(62)},
    {U"\x1b[15~", ext(63)}, {U"\x1b[17~", ext(64)}, {U"\x1b[18~", ext(65)}, {U"\x1b[19~", ext(66)},
    {U"\x1b[20~", ext(67)}, {U"\x1b[21~", ext(68)}, {U"\x1b[23~", ext(133)}, {U"\x1b[24~", ext(134)},
    {U"\x1b[[A", ext(59)}, {U"\x1b[[E", ext(63)},
    // Shifted, control and alternate function keys (xterm modifiers 2, 5, 3).
    {U"\x1b[1;2P", ext(84)}, {U"\x1b[1;2S", ext(87)}, {U"\x1b[15;2~", ext(88)}, {U"\x1b[21;2~", ext(93)},
    {U"\x1b[1;5P", ext(94)}, {U"\x1b[17;5~", ext(99)}, {U"\x1b[21;5~", ext(103)},
    {U"\x1b[1;3P", ext(104)}, {U"\x1b[21;3~", ext(113)}, {U"\x1bO2P", ext(84)},
    {U"\x1b[23;2~", ext(135)}, {U"\x1b[24;5~", ext(138)}, {U"\x1b[1;7P", ext(104)},
    // Cursor and editing keys, normal and application cursor mode.
    {U"\x1b[A", ext(72)}, {U"\x1b[B", ext(80)}, {U"\x1b[C", ext(77)}, {U"\x1b[D", ext(75)},
    {U"\x1bOA", ext(72)}, {U"\x1bOD", ext(75)}, {U"\x1b[H", ext(71)}, {U"\x1b[F", ext(79)},
    {U"\x1bOH", ext(71)}, {U"\x1bOF", ext(79)}, {U"\x1b[1~", ext(71)}, {U"\x1b[4~", ext(79)},
    {U"\x1b[7~", ext(71)}, {U"\x1b[8~", ext(79)}, {U"\x1b[2~", ext(82)}, {U"\x1b[3~", ext(83)},
    {U"\x1b[5~", ext(73)}, {U"\x1b[6~", ext(81)},
    {U"\x1b[1;5D", ext(115)}, {U"\x1b[1;5C", ext(116)}, {U"\x1b[5;5~", ext(132)}, {U"\x1b[6;5~", ext(118)},
    {U"\x1b[1;2A", ext(72)}, {U"\x1b[1;3B", ext(160)}, {U"\x1b[3;5~", ext(147)},
    {U"\x1b[Z", ext(kScanShiftTab)}, {U"\x1bOM", plain(kKeyEnter)},
};

TEST(KeyDecoding, EscapeSequencesGiveThePcKeys) {
    for (const SequenceCase& c : kSequences) {
        std::string shown;
        for (char32_t ch : c.sequence) shown += ch == 0x1b ? std::string("ESC") : std::string(1, static_cast<char>(ch));
        SCOPED_TRACE(shown);
        std::optional<PcKey> key = decodeEscapeSequence(c.sequence);
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(key->code, c.key.code);
        EXPECT_EQ(key->scan, c.key.scan);
    }
}

TEST(KeyDecoding, SequencesOfNoInterestGiveNoKey) {
    for (std::u32string s : {U"\x1b[200~", U"\x1b[9;5~", U"\x1b[1;2;3A", U"\x1b[?1h", U"\x1b[1x", U"\x1bO"})
        EXPECT_FALSE(decodeEscapeSequence(s).has_value());
}

TEST(KeyDecoding, CharactersGiveThePcCodes) {
    struct {
        char32_t character;
        uint8_t code;
    } cases[] = {
        {U'a', 'a'},  {U'Z', 'Z'},  {U' ', kKeyBlank},   {0x7f, kKeyBackspace}, {0x08, kKeyControlBackspace},
        {U'\t', kKeyTab}, {U'\r', kKeyEnter}, {U'\n', kKeyEnter}, {0x03, 3}, {U'\u00FC', 129}, {U'\u00E9', 130},
    };
    for (auto c : cases) {
        std::optional<PcKey> key = decodeCharacter(c.character);
        ASSERT_TRUE(key.has_value()) << static_cast<uint32_t>(c.character);
        EXPECT_EQ(*key, plain(c.code)) << static_cast<uint32_t>(c.character);
    }
    // Code 0 would be taken for the start of an extended key; the PC pictures below 32 are
    // not keys.
    EXPECT_FALSE(decodeCharacter(0).has_value());
    EXPECT_FALSE(decodeCharacter(kRepaintCharacter).has_value());   // Control-L repaints
    EXPECT_FALSE(decodeCharacter(U'\u263A').has_value());
    EXPECT_FALSE(decodeCharacter(U'\u4E00').has_value());
}

// The terminal driver's erase character is Backspace and the other one of ^H and ^? is
// Control-Backspace; an erase setting that is neither (none, or "#") keeps ^? as Backspace.
TEST(KeyDecoding, TheDriversEraseCharacterIsBackspace) {
    struct {
        unsigned char driverErase;
        char32_t character;
        uint8_t code;
    } cases[] = {
        {0x7f, 0x7f, kKeyBackspace}, {0x7f, 0x08, kKeyControlBackspace},   // xterm, tmux, Linux console
        {0x08, 0x08, kKeyBackspace}, {0x08, 0x7f, kKeyControlBackspace},   // stty erase ^H (PuTTY)
        {0x00, 0x7f, kKeyBackspace}, {0x00, 0x08, kKeyControlBackspace},   // erase disabled
        {'#', 0x7f, kKeyBackspace},  {'#', 0x08, kKeyControlBackspace}, {'#', '#', '#'},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "erase " << int(c.driverErase) << ", key " << uint32_t(c.character));
        char32_t erase = eraseCharacterFromDriver(c.driverErase);
        EXPECT_EQ(decodeCharacter(c.character, erase), plain(c.code));
        EXPECT_EQ(splitKey(std::u32string(1, c.character), false, erase).key, plain(c.code));
    }
}

TEST(KeyDecoding, SplitKeyFramesWhatHasArrived) {
    struct {
        std::u32string pending;
        bool paused;
        size_t length;
        std::optional<PcKey> key;
    } cases[] = {
        {U"", false, 0, std::nullopt},
        {U"a\x1b[A", false, 1, plain('a')},
        {U"\x1b", false, 0, std::nullopt},                 // more may follow
        {U"\x1b", true, 1, plain(kKeyEsc)},                // it did not: Esc at once
        {U"\x1b[", false, 0, std::nullopt},
        {U"\x1b[1;5", false, 0, std::nullopt},
        {U"\x1b[A\x1b[B", false, 3, ext(kScanUp)},
        {U"\x1b[15;2~x", false, 7, ext(88)},
        {U"\x1bOP", false, 3, ext(kScanF1)},
        {U"\x1bO2Q", false, 4, ext(85)},
        {U"\x1b[[B", false, 4, ext(60)},
        {U"\x1by", false, 1, plain(kKeyEsc)},              // Esc, then "y" on its own
        {U"\x1b\x1b[A", false, 1, plain(kKeyEsc)},
        {U"\x1b[200~", false, 6, std::nullopt},            // a whole sequence, dropped
        {U"\x1b[12345678901234567", false, 19, std::nullopt},   // runaway sequence, dropped
        {U"\x1b[1;", true, 4, std::nullopt},
        {U"\x0c", false, 1, std::nullopt},                 // Control-L: a repaint, no key
        {U"\x0cy", false, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SplitKey split = splitKey(c.pending, c.paused);
        SCOPED_TRACE(c.pending.size());
        EXPECT_EQ(split.length, c.length);
        EXPECT_EQ(split.key, c.key);
        EXPECT_EQ(split.repaint, !c.pending.empty() && c.pending[0] == kRepaintCharacter);
    }
}

}  // namespace
