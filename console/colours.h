#pragma once

// The colours of the screens, by number and by role: the one place a screen takes a colour
// from. A colour number is one of the 16 PC text colours, 8 and above the bright ones; a
// colour code, as setColour takes it, adds kBlink to make the text blink. On a monochrome
// display setColour keeps only the brightness and the blink of a code, so every role below
// stays readable there.

#include <cstdint>

// The PC text palette.
constexpr uint8_t kBlack = 0;
constexpr uint8_t kBlue = 1;
constexpr uint8_t kGreen = 2;
constexpr uint8_t kCyan = 3;
constexpr uint8_t kRed = 4;
constexpr uint8_t kMagenta = 5;
constexpr uint8_t kBrown = 6;
constexpr uint8_t kLightGrey = 7;
constexpr uint8_t kDarkGrey = 8;
constexpr uint8_t kLightBlue = 9;
constexpr uint8_t kLightGreen = 10;
constexpr uint8_t kLightCyan = 11;
constexpr uint8_t kLightRed = 12;
constexpr uint8_t kLightMagenta = 13;
constexpr uint8_t kYellow = 14;
constexpr uint8_t kWhite = 15;
constexpr uint8_t kBlink = 128;

// The work window.
constexpr uint8_t kTextColour = kLightGreen;           // normal text, and the values of a listing
constexpr uint8_t kHeadingColour = kLightCyan;         // headings, labels and numbers
constexpr uint8_t kWarningColour = kYellow + kBlink;   // 142: warnings blink in yellow
constexpr uint8_t kHighlightColour = kYellow;          // what stands out without alarm: a filtered
                                                       // event class, a map entry moved from its
                                                       // default, a configuration file being read
// The low-intensity forms of text and headings: reserved menu entries and the setup menu's
// boxes; the half of a patch map cell that is not being edited, and the drum settings.
constexpr uint8_t kDimTextColour = kGreen;
constexpr uint8_t kDimHeadingColour = kCyan;
constexpr uint8_t kWorkBackground = kBlue;             // on a colour display; black on a monochrome one

// The view of F5 and F6: each track in a colour of its own, taken in turn; the dim form of a
// track colour (8 less) shows its soft notes.
constexpr uint8_t kTrackColours[] = {kLightGreen, kLightCyan, kYellow, kLightMagenta, kLightRed, kWhite};
constexpr uint8_t kDimFormOffset = 8;

// The frame around the work window: the title row, the half-block borders and the status row.
constexpr uint8_t kFrameColour = kLightGrey;           // the borders, and double frames at start
constexpr uint8_t kBarBackground = kLightGrey;         // the title row and the status row
constexpr uint8_t kBarTextColour = kBlack;             // " Press ESC to Exit  ", the file mask
constexpr uint8_t kBarNoteColour = kMagenta;           // the version and the status row's context
constexpr uint8_t kTitleColour = kBlue;                // the program's name in the title row

// The message popup and the exit question.
constexpr uint8_t kPopupBackground = kLightGrey;
constexpr uint8_t kPopupTextColour = kRed;
constexpr uint8_t kPopupFrameColour = kBlack;
