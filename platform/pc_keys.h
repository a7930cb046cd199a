/*
 * Names the numbers a PcKey carries: kKey values in its code, kScan values in its scan with code
 * 0. Test the code first, since the ranges overlap: 71 is the character 'G' but Home as a scan
 * code. The decoder adds to the first code of a function-key run, so the runs must stay without
 * gaps.
 */
#pragma once

#include <cstdint>

// Codes of the PC keyboard. A plain key arrives as its character code; an extended key arrives
// as a zero byte followed by the scan code below.
constexpr uint8_t kKeyBackspace = 8;
constexpr uint8_t kKeyTab = 9;
constexpr uint8_t kKeyEnter = 13;
constexpr uint8_t kKeyEsc = 27;
constexpr uint8_t kKeyBlank = 32;
constexpr uint8_t kKeyControlBackspace = 127;

constexpr uint8_t kScanShiftTab = 15;
constexpr uint8_t kScanF1 = 59;        // F1..F10 are 59..68
constexpr uint8_t kScanF10 = 68;
constexpr uint8_t kScanHome = 71;
constexpr uint8_t kScanUp = 72;
constexpr uint8_t kScanPgUp = 73;
constexpr uint8_t kScanLeft = 75;
constexpr uint8_t kScanRight = 77;
constexpr uint8_t kScanEnd = 79;
constexpr uint8_t kScanDown = 80;
constexpr uint8_t kScanPgDn = 81;
constexpr uint8_t kScanIns = 82;
constexpr uint8_t kScanDel = 83;
constexpr uint8_t kScanShiftF1 = 84;   // Shift-F1..F10 are 84..93
constexpr uint8_t kScanControlF1 = 94; // Control-F1..F10 are 94..103
constexpr uint8_t kScanAltF1 = 104;    // Alt-F1..F10 are 104..113
constexpr uint8_t kScanAltF10 = 113;
// Control codes have no fixed distance from the plain ones (Left 75 to 115, Home 71 to 119), hence
// the decoder's table.
constexpr uint8_t kScanControlLeft = 115;
constexpr uint8_t kScanControlRight = 116;
constexpr uint8_t kScanControlEnd = 117;
constexpr uint8_t kScanControlPgDn = 118;
constexpr uint8_t kScanControlHome = 119;
constexpr uint8_t kScanControlPgUp = 132;
constexpr uint8_t kScanF11 = 133;
constexpr uint8_t kScanF12 = 134;
// F12 is one above F11: functionKey gives Shift-F12 as 135 + 12 - 11 = 136.
constexpr uint8_t kScanShiftF11 = 135;
constexpr uint8_t kScanControlF11 = 137;
constexpr uint8_t kScanAltF11 = 139;
constexpr uint8_t kScanControlUp = 141;
constexpr uint8_t kScanControlDown = 145;
constexpr uint8_t kScanControlIns = 146;
constexpr uint8_t kScanControlDel = 147;
// Each Alt code from here on is the plain code plus 80: Home 71 gives 151.
constexpr uint8_t kScanAltHome = 151;
constexpr uint8_t kScanAltUp = 152;
constexpr uint8_t kScanAltPgUp = 153;
constexpr uint8_t kScanAltLeft = 155;
constexpr uint8_t kScanAltRight = 157;
constexpr uint8_t kScanAltEnd = 159;
constexpr uint8_t kScanAltDown = 160;
constexpr uint8_t kScanAltPgDn = 161;
constexpr uint8_t kScanAltIns = 162;
constexpr uint8_t kScanAltDel = 163;
