/*
 * Formats one track's parameters as five lines of label and value pieces, then sends them to the
 * screen or the printer. trackParamLines does all the formatting; showTrackParams colours each
 * piece as it writes it, while printTrackParams joins the pieces of a line and ignores the label
 * flag. Both read seqFile.trackParams, so the track must have been unpacked there before either is
 * called.
 */
#include "tsfile/param_block.h"

#include "console/colours.h"
#include "console/printer.h"
#include "console/screen.h"
#include "tsfile/container.h"
#include "tsfile/param_text.h"
#include "tsfile/ts10_format.h"
#include "tsfile/ts10_text.h"

namespace {

ParamPiece label(std::string text) { return {std::move(text), true}; }
ParamPiece value(std::string text) { return {std::move(text), false}; }
ParamPiece number(int n) { return value(numberText(n, 4)); }

// Guards the index into seqFile.trackParams: both output functions return before writing anything
// when the track is 0 or above kTrackCount.
bool hasParams(int track) { return track >= 1 && track <= kTrackCount; }

}  // namespace

// The blanks in the labels and the padding of the values hold the columns, so a change in one
// width moves everything to its right. The MIDI channel counts from 0 in the data and from 1 here.
// The pan byte serves twice: its low seven bits give the offset in the fourth line, its kPanMono
// flag the word that opens the fifth.
std::vector<ParamLine> trackParamLines(const TrackParams& p) {
    const uint8_t s = p.switches;
    return {
        {label(" Prg"), number(p.program), label("   MidiProg"), number(p.midiProgram),
         label("   PatSel "), value(patchSelectModeText(p.patchSelect)), label("   Atk "),
         value(signedOffsetText(p.attack)), label("   Sus "), value(switchText(s, kSwitchSustain)),
         label("   Range  "), value(rangeText(p.rangeLow)), label("/ "),
         value(rangeText(p.rangeHigh))},
        {label(" Bnk"), number(p.bank), label("   MidiBank"), number(p.midiBank),
         label("   Press  "), value(pressureModeText(p.pressure)), label("   Rel "),
         value(signedOffsetText(p.release)), label("   Sos "),
         value(switchText(s, kSwitchSostenuto)), label("   Trans  "),
         value(octaveSemitoneText(p.transpose))},
        {label(" Vol"), number(p.volume), label("   MidiChan"), number(p.midiChannel + 1),
         label("   Pedal  "), value(pedalText(p.pedal)), label("   Brt "),
         value(signedOffsetText(p.brightness)), label("   Bnd "),
         value(switchText(s, kSwitchBend)), label("   Detune     "),
         value(signedLevelText(p.detune))},
        {label(" Pan "), value(signedOffsetText(p.pan)), label("   "),
         value(midiStatusText(p.midiStatus)), label("   VelSen "),
         value(signedOffsetText(p.velocitySense)), label("    Tmb"), number(p.timbre),
         label("   Mod "), value(switchText(s, kSwitchMod)), label("   Veloc "),
         number(p.velocityLow), label("/"), value(std::to_string(p.velocityHigh))},
        {value((p.pan & kPanMono) != 0 ? " MONO    " : " Stereo "), label("   EffBus "),
         value(effectBusText(p.effectBus)), label("   ExtCtl"), number(p.externalController),
         label("    Rat "), value(signedOffsetText(p.rate)), label("   Rst "),
         value(switchText(s, kSwitchReset)), label("   AllOff "),
         value(switchText(s, kSwitchAllOff))},
    };
}

void showTrackParams(int track) {
    if (!hasParams(track)) return;
    for (const ParamLine& line : trackParamLines(seqFile.trackParams[track])) {
        for (const ParamPiece& piece : line) {
            // Each of the five lines ends with a value, so the text colour is left in force after
            // the block.
            setColour(piece.isLabel ? kHeadingColour : kTextColour);
            writeText(piece.text);
        }
        newLine();
    }
}

void printTrackParams(int track) {
    if (!hasParams(track)) return;
    for (const ParamLine& line : trackParamLines(seqFile.trackParams[track])) {
        std::string text;
        for (const ParamPiece& piece : line) text += piece.text;
        printLine(text);
    }
}
