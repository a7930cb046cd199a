#pragma once

// The twenty event classes that the MIDI filters switch, one filter (1 to kFilterCount) for
// each. Every SMF event that the conversion can carry over belongs to one; the scan report
// names the classes a file uses.

#include <cstdint>

#include "app/services/settings.h"  // kFilterCount

enum EventClass : uint8_t {
    kClassPatchChange = 1,
    kClassVolumePedal = 2,
    kClassSustainPedal = 3,
    kClassSostenutoPedal = 4,
    kClassModulationWheel = 5,
    kClassChannelPressure = 6,
    kClassOtherControllers = 7,
    kClassExternalController = 8,  // no SMF event belongs to it
    kClassPitchBend = 9,
    kClassFootPedal = 10,
    kClassTimbre = 11,
    kClassRelease = 12,
    kClassMixVolume = 13,          // no SMF event belongs to it
    kClassMixPanning = 14,
    kClassPatchSelect = 15,
    kClassKeyPressure = 16,
    kClassAttack = 17,
    kClassBrightness = 18,
    kClassRate = 19,
    kClassEffectSwitch = 20,
};

constexpr uint8_t kNoClass = 0;

// The short name of a class in the scan report, blanks included ("ProgChng  ").
const char* classReportName(int eventClass);
// The class's switch in the MIDI filters stands on Allow.
bool classAllowed(int eventClass);
