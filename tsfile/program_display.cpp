/*
 * Draws the pages of one program from programDisplay.record, the shared record that
 * readProgramRecord fills. showProgram reads the record first and then steps through two voice
 * pages and the summary, waiting for a key after each. The voice pages are built from showVoice
 * and showEnvelopes at fixed rows; the summary makes one text per voice and joins them into
 * columns. showProgramSummary does not read the file, so it shows whatever program was read last.
 */
#include "tsfile/program_display.h"

#include <string>
#include <vector>

#include "console/colours.h"
#include "console/keys.h"
#include "console/prompts.h"
#include "console/screen.h"
#include "tsfile/param_block.h"
#include "tsfile/param_text.h"
#include "tsfile/program_text.h"
#include "tsfile/sound_names.h"
#include "tsfile/ts10_text.h"

namespace {

constexpr int kEffectColumn = 32;
constexpr int kVoicesPerPage = 3;
// A voice takes four rows, its heading row and three envelopes, so steps of five leave one blank
// row between voices.
constexpr int kVoiceTopRows[kVoicesPerPage] = {6, 11, 16};
constexpr int kVoiceColumn = 2;
constexpr int kEnvelopeColumn = 16;
// The labels are five characters long and PK has three places after them, so an indent of 6 puts
// the two-letter heading over the last two places.
constexpr int kHeadingIndent = 6;
constexpr int kPtchTblPlaces = 3;      // a byte has at most three digits
constexpr size_t kLineLimit = 80;
constexpr int kFirstColumnPlaces = 6;  // the summary's voice 1 column
constexpr int kOtherColumnPlaces = 11; // voices 2 to 6

const char* const kEnvelopeHeading = "PK  B1  B2  SL  VL  ATK  D1  D2  D3  REL  TRK VATK VREL";
const char* const kEnvelopeLabels[kEnvelopesPerVoice] = {"Env1:", "Env2:", "Env3:"};

const ProgramRecord& program() { return programDisplay.record; }

std::string voiceWaveName(const VoiceBlock& voice) {
    return waveName(voice.waveClass, voice.waveNumber);
}

// One text per voice, voices 1 to 6.
template <typename Text>
std::vector<std::string> perVoice(Text text) {
    std::vector<std::string> texts;
    for (const VoiceBlock& voice : program().voices) texts.push_back(text(voice));
    return texts;
}

// The separator goes only between texts, so the line has no trailing blanks from it.
std::string joined(const std::vector<std::string>& texts, const std::string& separator) {
    std::string line;
    for (size_t i = 0; i < texts.size(); ++i) line += (i == 0 ? "" : separator) + texts[i];
    return line;
}

// Voice 1 right-aligned in 6 places, voices 2 to 6 in 11, so each stands under its heading.
template <typename Number>
std::string voiceColumns(Number number) {
    std::string line;
    for (int v = 0; v < kVoiceCount; ++v)
        line += numberText(number(program().voices[v]), v == 0 ? kFirstColumnPlaces : kOtherColumnPlaces);
    return line;
}

// The columns follow the heading, not the byte order of the record. Widths here and in
// kEnvelopeHeading belong together: TRK and VREL are three-character texts behind two blanks,
// which makes five places each.
std::string envelopeRow(int n, const Envelope& e) {
    return std::string(kEnvelopeLabels[n]) + levelText(e.pk, 3) + levelText(e.b1, 4) +
           levelText(e.b2, 4) + levelText(e.sl, 4) + levelText(e.vl, 4) + timeText(e.atk) +
           numberText(e.d1, 4) + numberText(e.d2, 4) + numberText(e.d3, 4) + timeText(e.rel) +
           "  " + signedLevelText(e.trk) + levelText(e.vatk, 4) + "  " + signedLevelText(e.vrel);
}

// The pitch table number is written without padding; the blanks behind it clear what the
// voice shown before on the same row left there, which would otherwise read as more digits.
std::string ptchTblText(uint8_t value) {
    std::string text = std::to_string(value);
    text.resize(kPtchTblPlaces, ' ');
    return text;
}

// The heading colour is set again for each voice because showEnvelopes leaves the text colour in
// force. Root and Fine appear here as unsigned stored bytes, while the summary shows the same
// bytes signed: a root of 255 is "-0  -01" there.
void showVoice(const VoiceBlock& voice, int top) {
    setColour(kHeadingColour);
    gotoXY(kVoiceColumn, top);
    writeText(voiceWaveName(voice));
    gotoXY(kVoiceColumn, top + 1);
    writeText("Root: " + numberText(voice.root, 4));
    gotoXY(kVoiceColumn, top + 2);
    writeText("Fine: " + numberText(voice.fine, 4));
    gotoXY(kVoiceColumn, top + 3);
    writeText("PtchTbl: " + ptchTblText(voice.ptchTbl));
    showEnvelopes(kEnvelopeColumn, top, voice);
}

// firstVoice must be 0 or 3; a larger value would index past the sixth voice.
void showVoicePage(int firstVoice) {
    for (int i = 0; i < kVoicesPerPage; ++i) showVoice(program().voices[firstVoice + i], kVoiceTopRows[i]);
}

void writeSummaryLine(const std::string& text) {
    writeText(text);
    newLine();
}

}  // namespace

void showEnvelopes(int x, int y, const VoiceBlock& voice) {
    gotoXY(x + kHeadingIndent, y);
    setColour(kHeadingColour);
    writeText(kEnvelopeHeading);
    newLine();
    setColour(kTextColour);
    for (int n = 0; n < kEnvelopesPerVoice; ++n) {
        gotoXY(x, y + 1 + n);
        writeText(envelopeRow(n, voice.envelopes[n]));
    }
    newLine();
}

void showProgram(int start, int step, uint32_t filePosition) {
    clearWindow();
    gotoXY(1, 2);
    // Must come before the first use of program(), or the page would show the program read
    // earlier.
    readProgramRecord(start, step, filePosition);
    writeText(" Program Name: " + program().name);
    gotoColumn(kEffectColumn);
    writeText(" Effect: " + programEffectName(program().effect()));
    newLine();
    newLine();
    writeText(" Waves: " + joined(perVoice(voiceWaveName), "  "));
    newLine();
    newLine();
    showVoicePage(0);
    readKey();
    // Voices 4 to 6 are written over voices 1 to 3 without clearing the window, so the name,
    // effect and wave lines above stay in place.
    showVoicePage(kVoicesPerPage);
    readKey();
    showProgramSummary();
    pressAnyKeyToExit();
}

void showProgramSummary() {
    clearWindow();
    gotoXY(1, 2);
    const std::string effect = programEffectName(program().effect());
    // The name, effect, wave and class lines are built from texts of varying origin, so each is
    // cut to 80 characters.
    writeSummaryLine((" Program Name: " + program().name + "    Effect: " + effect).substr(0, kLineLimit));
    newLine();
    writeSummaryLine("              Voice 1    Voice 2    Voice 3    Voice 4    Voice 5    Voice 6");
    writeSummaryLine("              O L R B    O L R B    O L R B    O L R B    O L R B    O L R B");
    writeSummaryLine((" Waves:      " + joined(perVoice(voiceWaveName), "  ")).substr(0, kLineLimit));
    writeSummaryLine((" Class:      " + joined(perVoice([](const VoiceBlock& v) {
                          return waveClassName(v.waveClass);
                      }), "  ")).substr(0, kLineLimit));
    // A delay has 16 bits, at most 65535, so its five digits still leave a blank in the 6-place
    // first column.
    writeSummaryLine(" Delay:      " + voiceColumns([](const VoiceBlock& v) { return v.delay; }));
    writeSummaryLine(" Shift:         " + joined(perVoice([](const VoiceBlock& v) {
                         return signedNumberText(v.shift, 2);
                     }), "        "));
    // One byte feeds this row and the next: 0x35 gives Direction 3 and ModSrc 5.
    writeSummaryLine(" Direction:  " + voiceColumns([](const VoiceBlock& v) { return v.directionModSrc >> 4; }));
    writeSummaryLine(" ModSrc:     " + voiceColumns([](const VoiceBlock& v) { return v.directionModSrc & 0x0F; }));
    // Three characters and eight blanks make the same 11-place step as voiceColumns, and the three
    // extra blanks in front bring voice 1 to the right edge of its 6-place column.
    writeSummaryLine(" ModAmt:     " + std::string("   ") + joined(perVoice([](const VoiceBlock& v) {
                         return signedLevelText(v.modAmt);
                     }), "        "));
    // Built by its own loop because voiceColumns writes plain numbers, while this value goes
    // through levelText.
    std::string sampStrt = " SampStrt:   ";
    for (int v = 0; v < kVoiceCount; ++v)
        sampStrt += levelText(program().voices[v].sampStrt, v == 0 ? kFirstColumnPlaces : kOtherColumnPlaces);
    writeSummaryLine(sampStrt);
    // The text has seven characters for up to 119 semitones either way, so four blanks complete
    // the step of 11.
    writeSummaryLine(" Oct/Semi:  " + joined(perVoice([](const VoiceBlock& v) {
                         return octaveSemitoneText(v.root);
                     }), "    "));
    writeSummaryLine(" Finetune:      " + joined(perVoice([](const VoiceBlock& v) {
                         return signedNumberText(v.fine, 2);
                     }), "        "));
}
