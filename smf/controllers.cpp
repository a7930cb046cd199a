/*
 * Turns a controller number and value into listing text and records what the event means for the
 * conversion. A table built at compile time holds one row per number, and controllerEffects and
 * appendControllerText both find theirs through controllerRow; describeController runs the one and
 * then the other. The effects go into the shared smfRead and eventStats, so the TS-10 code found
 * there belongs to the latest event and must be used before the next one.
 */
#include "smf/controllers.h"


#include "core/midi_format.h"
#include "smf/event_class.h"
#include "smf/event_statistics.h"
#include "smf/reader.h"
#include "tsfile/ts10_format.h"
#include "tsfile/ts10_text.h"

namespace {

using CT = ControllerText;

// Leaving out the last two arguments makes a row that is listed and marks its class but gives no
// TS-10 event.
constexpr ControllerRow row(CT form, const char* text, uint8_t seen, uint8_t code = kNoTs10Event,
                            uint8_t codeClass = 0) {
    return ControllerRow{form, text, seen, code, codeClass};
}

constexpr std::array<ControllerRow, kControllerCount> buildControllerTable() {
    std::array<ControllerRow, kControllerCount> t{};
    // This fill must come before the named rows, which overwrite 32 to 34 and 36 to 39. The rest
    // keep it, so 35 with value 100 lists as "L Contrlr # 35  100". Numbers never assigned here
    // keep the defaults of ControllerRow, so 3 lists as "Contrlr # 3  100".
    for (int n = 32; n < 64; ++n) t[n] = row(CT::Numbered, "L Contrlr # ", kClassOtherControllers);
    t[0] = row(CT::Value, "Bank Select MSB # ", kClassOtherControllers);
    t[1] = row(CT::Value, "Mod Wheel ", kClassModulationWheel, kEventModWheel, kClassModulationWheel);
    // Controllers 2, 5 and 34 share one TS-10 event code, and the filter that must allow it is the
    // one for other controllers, not kClassExternalController.
    t[2] = row(CT::Value, "Breath Control ", kClassOtherControllers, kEventExternalController, kClassOtherControllers);
    t[4] = row(CT::Value, "Foot Pedal ", kClassFootPedal, kEventFootPedal, kClassFootPedal);
    t[5] = row(CT::Value, "Portamento ", kClassOtherControllers, kEventExternalController, kClassOtherControllers);
    t[6] = row(CT::Value, "Data Entry ", kClassOtherControllers);
    t[7] = row(CT::Value, "Volume Pedal  ", kClassVolumePedal, kEventVolumePedal, kClassVolumePedal);
    t[10] = row(CT::Value, "Panning   ", kClassMixPanning, kEventPan, kClassMixPanning);
    t[12] = row(CT::Value, "EffSwtch ", kClassEffectSwitch, kEventEffectSwitch, kClassEffectSwitch);
    t[32] = row(CT::Value, "Bank Select LSB # ", kClassOtherControllers);
    t[33] = row(CT::Value, "L Mod Wheel ", kClassModulationWheel, kEventModWheel, kClassModulationWheel);
    t[34] = row(CT::Value, "L Breath Control ", kClassOtherControllers, kEventExternalController, kClassOtherControllers);
    t[36] = row(CT::Value, "L Foot Pedal ", kClassFootPedal, kEventFootPedal, kClassFootPedal);
    t[37] = row(CT::Value, "L Portamento ", kClassOtherControllers);
    t[38] = row(CT::Value, "L Data Entry ", kClassOtherControllers);
    t[39] = row(CT::Value, "L Volume Pedal  ", kNoClass);
    t[64] = row(CT::Switch, "Sustain Pedal ", kClassSustainPedal, kEventSustain, kClassSustainPedal);
    t[65] = row(CT::Switch, "Portamento ", kClassOtherControllers);
    t[66] = row(CT::Switch, "Sostenuto Ped ", kClassSostenutoPedal, kEventSostenuto, kClassSostenutoPedal);
    t[67] = row(CT::Switch, "Soft Pedal ", kClassOtherControllers, kEventSostenuto, kClassOtherControllers);
    t[70] = row(CT::Selection, "Patch Select ", kClassPatchSelect, kEventPatchSelect, kClassPatchSelect);
    t[71] = row(CT::Value, "Timbre   ", kClassTimbre, kEventTimbre, kClassTimbre);
    t[72] = row(CT::Value, "Release  ", kClassRelease, kEventRelease, kClassRelease);
    t[73] = row(CT::Value, "Attack   ", kClassAttack, kEventAttack, kClassAttack);
    t[74] = row(CT::Value, "Bright   ", kClassBrightness, kEventBrightness, kClassBrightness);
    t[75] = row(CT::Value, "Rate     ", kClassRate, kEventRate, kClassRate);
    t[96] = row(CT::Plain, "Data Entry +1", kClassOtherControllers);
    t[97] = row(CT::Plain, "Data Entry -1", kClassOtherControllers);
    return t;
}

constexpr std::array<ControllerRow, kControllerCount> kControllerTable = buildControllerTable();
constexpr ControllerRow kUnnamedController{};

std::string number3(int value) { return numberText(value, 3); }

// Any value but 0 counts as ON, even a low one such as 1; the number is listed beside it.
std::string switchText(uint8_t value) { return value == 0 ? "OFF" : "ON  (" + number3(value) + ")"; }

}  // namespace

const ControllerRow& controllerRow(int number) {
    return number >= 0 && number < kControllerCount ? kControllerTable[number] : kUnnamedController;
}

void controllerEffects(uint8_t number, uint8_t value) {
    const ControllerRow& r = controllerRow(number);
    markClassSeen(r.seenClass);
    // Set on every call, so an event without a counterpart, or one whose class is filtered out,
    // replaces the code left by the event before it.
    smfRead.ts10ControllerCode =
        r.ts10Code != kNoTs10Event && classAllowed(r.codeClass) ? r.ts10Code : kNoTs10Event;
    // Both bank selects write the same field, so the later one wins: MSB 1 and then LSB 3 leaves
    // bank 3. Once firstProgram is set, neither changes it.
    if ((number == kBankSelectMsb || number == kBankSelectLsb) && eventStats.firstProgram == kNoProgram)
        eventStats.bank = value;
}

void appendControllerText(std::string& text, uint8_t number, uint8_t value) {
    const ControllerRow& r = controllerRow(number);
    text += r.text;
    switch (r.form) {
        case CT::Value: text += number3(value); break;
        case CT::Numbered:
            text += std::to_string(number);
            text += "  ";
            text += number3(value);
            break;
        case CT::Switch: text += switchText(value); break;
        case CT::Selection: text += patchSelectText(value); break;
        case CT::Plain: break;
    }
}

std::string describeController(uint8_t number, uint8_t value) {
    controllerEffects(number, value);
    std::string text;
    appendControllerText(text, number, value);
    return text;
}
