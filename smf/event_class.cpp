/*
 * Looks up a class's report name and filter switch; a number outside 1 to kFilterCount has an
 * empty name and is not allowed.
 */
#include "smf/event_class.h"

#include <array>

#include "app/services/settings.h"

namespace {

// Indexed by class number, so the order must follow EventClass; the empty first entry fills the
// place of class 0.
constexpr std::array<const char*, kFilterCount + 1> kReportNames{
    "",           "ProgChng  ", "VolPed  ",  "SusPed  ",   "SostPed  ", "ModWhl  ",
    "ChanPres  ", "Others  ",   "ExtCtrlr  ", "PtchBend  ", "FootPed  ", "Timbre  ",
    "Release  ",  "MixVol  ",   "MixPan  ",  "PatSel  ",   "KeyPres  ", "Attack  ",
    "Bright  ",   "Rate  ",     "FxSwtch  ",
};

bool validClass(int eventClass) { return eventClass >= 1 && eventClass <= kFilterCount; }

}  // namespace

const char* classReportName(int eventClass) {
    return validClass(eventClass) ? kReportNames[eventClass] : "";
}

bool classAllowed(int eventClass) {
    return validClass(eventClass) && settings.filters.allowed[eventClass];
}
