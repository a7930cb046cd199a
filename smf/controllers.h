#pragma once

// The MIDI controllers: how each is listed, which event class it belongs to, and which TS-10
// controller event the conversion makes of it when that class is allowed.

#include <array>
#include <cstdint>
#include <string>

constexpr int kControllerCount = 128;
constexpr uint8_t kNoTs10Event = 255;   // a MIDI message with no TS-10 counterpart

enum class ControllerText : uint8_t {
    Value,      // text, then the value in 3 places
    Numbered,   // text, the controller number, two blanks, the value in 3 places
    Switch,     // text, then "OFF" or "ON  (" value ")"
    Selection,  // text, then the patch select buttons
    Plain,      // the text alone
};

struct ControllerRow {
    ControllerText form = ControllerText::Numbered;
    const char* text = "Contrlr # ";
    uint8_t seenClass = 7;                   // class marked seen (0: none)
    uint8_t ts10Code = kNoTs10Event;    // TS-10 controller event type
    uint8_t codeClass = 0;                   // the class that must allow ts10Code
};

// Rows 0 to 127. A controller number above 127 (a damaged data byte) reads as an unnamed
// controller.
const ControllerRow& controllerRow(int number);

// The listing text of a controller event; sets smfRead.ts10ControllerCode, marks the class
// seen and applies the bank rule (a Bank Select before the track's first Program Change
// sets the track's bank).
std::string describeController(uint8_t number, uint8_t value);
// The two halves of it: what the event sets and marks, and its text appended to `text`.
void controllerEffects(uint8_t number, uint8_t value);
void appendControllerText(std::string& text, uint8_t number, uint8_t value);
