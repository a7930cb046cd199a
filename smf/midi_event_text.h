#pragma once

// The readable text of every SMF event, with the side effects of describing it: the event
// statistics, the drum hints, the tempo and the meter changes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/file_text.h"

constexpr size_t kMaxEventText = 255;
constexpr int16_t kMaxTempo = 32767;        // beats per minute a tempo field can hold

// "C4 ", "C#4", "C-1" ... for 0 to 127, "80h" ... above; a note below 21 or above 108 sounds
// a short tone.
std::string noteName(uint8_t note);
// The key of a key signature from its sharps (1..) or flats (255 down).
std::string keyName(uint8_t sharpsOrFlats);

// Reads the data bytes of the channel or system message that starts with `eventByte` (the
// status, or a running-status data byte), counts it and returns its text.
std::string describeChannelEvent(uint8_t eventByte);
// The same, with the text appended to `text` (a listing line).
void appendChannelEvent(std::string& text, uint8_t eventByte);
// The same without any text, for a walk that shows none (the track scan): the data bytes
// read, the counts and marks made and the tones sounded as by describeChannelEvent.
void readChannelEvent(uint8_t eventByte);
// The rest of the event whose start readEventStart has read, for any status but none: a
// meta event, a system exclusive ("System Exclusive Msg") or a channel or system message.
std::string describeEvent();

// The text of the meta event in smfRead, with its effects (track names, tempo, meter).
std::string describeMetaEvent(uint8_t metaType);
// An event text as long as the limit may have been cut there inside a character of the file's
// text; the screen leaves such a piece out.
TextEnd eventTextEnd(std::string_view text);
