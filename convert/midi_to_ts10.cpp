#include "convert/midi_to_ts10.h"

#include <algorithm>
#include <string>

#include "app/services/app_state.h"
#include "app/services/batch_run.h"
#include "app/services/file_name_text.h"
#include "app/services/input_trouble.h"
#include "app/services/output_name_check.h"
#include "app/services/settings.h"
#include "app/services/write_trouble.h"
#include "console/colours.h"
#include "console/editor.h"
#include "console/file_text.h"
#include "console/keys.h"
#include "console/line_breaking.h"
#include "console/prompts.h"
#include "console/screen.h"
#include "convert/conversion_choices.h"
#include "convert/conversion_state.h"
#include "convert/drum_map.h"
#include "convert/map_loading.h"
#include "convert/part_choices.h"
#include "convert/patch_map.h"
#include "convert/track_config.h"
#include "convert/track_selection.h"
#include "convert/track_to_ts10.h"
#include "convert/ts10_writer.h"
#include "core/byte_reader.h"
#include "core/byte_writer.h"
#include "core/midi_format.h"
#include "core/reporter.h"
#include "platform/dir_search.h"
#include "platform/dos_names.h"
#include "platform/file_io.h"
#include "platform/output_target.h"
#include "platform/pc_keys.h"
#include "smf/event_class.h"
#include "smf/midi_listing.h"
#include "smf/reader.h"
#include "smf/scan.h"
#include "smf/scan_results.h"
#include "tsfile/ts10_format.h"

namespace {

Reporter* conversionReporter = &menuReporter;  // the door's caller

bool escaped() { return lastKey == kKeyEsc; }

// Asks for a map file name until one exists or none is given; loads it through `load`.
// False on Escape.
bool askMapName(const char* question, std::string& name, const char* extension, void (*load)(const std::string&)) {
    for (;;) {
        newLine();
        writeText(question);
        editLine(kMaxMapNameLength, name);
        newLine();
        if (escaped()) return false;
        name = fileNameFromText(name);
        if (name.empty()) return true;
        if (fileExists(settings.otherDirectory + name + extension)) {
            load(name);
            return true;
        }
        beep();
        newLine();
        writeText(" Can't find " + name);
        newLine();
    }
}

// A map file that is refused (too short, unreadable) leaves the conversion without a map.
void loadChosenPatchMap(const std::string& name) { settings.patchMapActive = loadPatchMap(true, name); }

void loadChosenDrumMap(const std::string&) { loadDrumMap(true); }

// " Convert Program Changes? ", asked only when programs are allowed and the file has them.
bool askPatchMap() {
    if (!classAllowed(kClassPatchChange) || !smfScan.classSeen[kClassPatchChange]) return true;
    newLine();
    writeText(" Convert Program Changes? ");
    askYesNoDefault('N');
    newLine();
    if (escaped()) return false;
    if (lastKey != 'Y') return true;
    resetPatchMap();
    return askMapName(" Enter Program Conversion File Name: ", settings.patchMapName, kPatchMapExtension,
                      loadChosenPatchMap);
}

// The drum questions; false on Escape. A format 0 file gets them only with the split, which
// makes its parts what the tracks of a format 1 file are.
bool askDrumTracks() {
    if (smfHeader.format != 1 && !settings.splitChannels) return true;
    conversion.drumSelection = askDrumSelection(smfHeader.format);
    if (escaped()) return false;
    if (conversion.drumSelection == 0) return true;
    resetDrumMap();
    return askMapName(" Enter Drum Conversion File Name: ", settings.drumMapName, kDrumMapExtension,
                      loadChosenDrumMap);
}

// " Enter Destination File Name: " and " Overwrite Existing File? "; false when the
// conversion ends here.
bool askDestination() {
    newLine();
    writeText(" Enter Destination File Name: ");
    // The name offered is the one that would be written: the MIDI file's stem as a file name.
    conversion.destinationName = fileNameFromText(conversion.destinationName);
    editLine(kDosStemLength, conversion.destinationName);
    newLine();
    if (escaped()) return false;
    conversion.destinationName = fileNameFromText(conversion.destinationName);
    // A name that leaves nothing of a DOS file name gives up, like an Escape.
    if (conversion.destinationName.empty()) return false;
    SeenTarget seen;
    const std::string path = ts10DestinationPath(conversion.destinationName);
    const OutputNameCheck check = checkOutputName(path, seen);
    if (check != OutputNameCheck::AskToReplace) return check == OutputNameCheck::Free;
    beep();
    nameTheFileToReplace(path, seen);
    newLine();
    writeText(" Overwrite Existing File? ");
    askYesNo();
    newLine();
    if (lastKey != 'Y') return false;
    conversion.replacing = seen;
    return true;
}

// Batch mode never replaces a file: neither one that was there before the run nor one it
// wrote itself for another MIDI file of the same stem. Such a file is left as it is, and the
// run goes on with the next.
bool batchNameFree() {
    const std::string path = ts10DestinationPath(conversion.destinationName);
    if (seenOutputName(path).kind == OutputTarget::Free) return true;
    const std::string reason = path + (writtenInThisRun(resolveDosPath(path))
                                           ? " was written earlier in this run; not replaced"
                                           : " exists; not replaced");
    newLine();
    writeText(" " + reason);
    newLine();
    batchFileNotConverted(reason);
    return false;
}

// The whole dialogue, or the choices of the options in batch mode; false when it ended.
bool decideConversion() {
    if (settings.batchConvert) return decideUnattended() && batchNameFree();
    if (!askPatchMap() || !askDrumTracks() || !askDestination()) return false;
    return decideUnattended();
}

// The selected parts in file order, at most twelve, with the TS-10 track each becomes.
template <typename Action>
void forEachTransferredTrack(Action action) {
    int j = 0;
    for (int t = firstTransferTrack(); t <= lastTransferTrack() && j < kTrackCount; ++t)
        if (conversion.tracks[static_cast<size_t>(t)].selected) action(t, ++j);
}

void assignTs10Tracks() {
    forEachTransferredTrack([](int p, int j) { tsTrackSetup.tracks[static_cast<size_t>(j)] = partStart(p); });
}

PresetSource presetSource() {
    PresetSource source;
    source.name = sequenceNameOf(conversion.destinationName);
    source.measures = smfScan.ts10Measures;
    source.meterNumerator = smfScan.ts10Numerator;
    source.meterDenominator = smfScan.ts10DenominatorCode;
    source.tempo = smfScan.tempo;
    source.programsAllowed = classAllowed(kClassPatchChange);
    source.patchMapActive = settings.patchMapActive;
    return source;
}

// Writes the file; GaveUp when the event block grew past what the file can describe.
DoorResult writeSequenceFile() {
    const int64_t sequenceLength = int64_t{smfScan.ts10Measures} * smfScan.ts10ClocksPerMeasure;
    const std::string path = ts10DestinationPath(conversion.destinationName);
    if (conversionChoices.linuxNames) createOutputFileAt(path, conversion.replacing);
    else createOutputFile(path, conversion.replacing);
    resetTs10Writer();
    writeFileHeader(sequenceNameOf(conversion.destinationName));
    writeSequenceEntry(trackConfig.bytes, sequenceLength);
    writeConductorTrack();
    bool fits = !eventBlockTooLarge();
    int tracks = 0;
    forEachTransferredTrack([&fits, &tracks](int p, int j) {
        if (!fits) return;
        transferSmfPart(p, j);
        fits = !eventBlockTooLarge();
        tracks = j;
    });
    if (!fits) {
        discardOutputFile();
        return {DoorOutcome::GaveUp, 0, {}};
    }
    // A MIDI file that could not be read to its end gives no file: the old one stays.
    if (inputFailed()) {
        discardOutputFile();
        conversionReporter->failure(inputFailure());
        return {DoorOutcome::Failed, 0, inputFailure()};
    }
    return closeOutputFor(*conversionReporter, true, tracks);
}

// A warning line in the report. It may name a track as the file does: its characters as the
// screen shows a text from a file, and its control characters as "?". One too long for the
// window is broken at blanks, each row indented as the first, never inside a word at the edge.
void showWarning(const std::string& line) {
    setColour(kWarningColour);
    const std::string cells = screenTextOf(printableText(line)).cells;
    const size_t indent = std::min(cells.find_first_not_of(' '), cells.size());
    const size_t width = static_cast<size_t>(kWorkWindow.right - kWorkWindow.left + 1) - indent;
    for (const std::string& row : breakAtBlanks(std::string_view(cells).substr(indent), width)) {
        writeCharacters(std::string(indent, ' ') + row);
        newLine();
    }
    setColour(kTextColour);
}

// Where it stays in view at the end: the damage the scan found, whose lines the transfer
// cleared with the rest of the report (the reporter was told by the scan), and what the
// sequence leaves out, also to the reporter.
void reportWarnings() {
    if (!smfScan.damage.empty() || !conversion.warnings.empty()) newLine();
    for (const std::string& line : smfScan.damage) showWarning(line);
    for (const std::string& line : conversion.warnings) {
        showWarning(line);
        conversionReporter->warning(withoutBlanksAround(line));
    }
}

void startConversion(const std::string& destinationName) {
    resetConversionState();
    resetTsTrackSetup();
    conversion.destinationName = destinationName;
    if (!settings.batchConvert) {
        resetPatchMap();
        resetDrumMap();
        settings.patchMapActive = false;
        patchMap.entries[kDrumChannelEntry] = kNoDrumChannel;
    } else if (settings.drumSelector < kFirstUnusedSelector) {
        conversion.drumSelection = settings.drumSelector;
    }
}

// The end of a conversion that read its MIDI file through, on the screen and for a batch run.
void showConversionOutcome(const DoorResult& result) {
    const bool fits = result.outcome != DoorOutcome::GaveUp;
    const std::string taken = nameTakenMessage(ts10DestinationPath(conversion.destinationName),
                                               result.outcome == DoorOutcome::NameTaken);
    const std::string outcome = !fits           ? " Error - The Sequence is too large for a TS-10 File."
                                : taken.empty() ? " File Transfer Complete."
                                                : taken;
    newLine();
    writeText(outcome);
    newLine();
    if (result.outcome == DoorOutcome::Written)
        batchFileConverted(resolveDosPath(ts10DestinationPath(conversion.destinationName)));
    else batchFileNotConverted(withoutBlanksAround(outcome));
    if (!settings.batchConvert) pressAnyKeyToExit();
}

}  // namespace

std::string ts10DestinationPath(const std::string& name) {
    return destinationDirectory() + name + kTs10FileExtension;
}

void convertMidiToTs10() {
    // In a batch run the warnings also go into the summary.
    Reporter& reporter = batchRun.active ? static_cast<Reporter&>(batchReporter) : menuReporter;
    startMidiToTs10(shell.selectedFile, reporter);
    // A file that could not be read through is not converted; the selection names it.
    if (!inputFailed() && decideConversion()) {
        const DoorResult result = writeTs10FileOfMidi(reporter);
        // A TS-10 file that could not be written is named, and a batch run notes it and goes
        // on; a MIDI file that could not be read to its end gave no file, and the selection
        // names it.
        if (result.outcome == DoorOutcome::Failed && !failedOnInput(result)) tellWriteFailure(result.failure);
        else if (!failedOnInput(result)) showConversionOutcome(result);
    }
    // Whether written, too large or given up, nothing is left to read: the file selection
    // goes straight back to its page, without a wait of its own.
    smfListing.lineCounter = 0;
    lastKey = ' ';
}

void startMidiToTs10(const std::string& destinationName, Reporter& reporter) {
    startConversion(destinationName);
    scanSmfTracksTo(reporter);
}

bool decideUnattended() {
    markDrumParts();
    // Tracks chosen before the conversion began take the place of the track selection.
    if (!conversionChoices.tracks.empty()) return selectGivenTracks(kTrackCount);
    selectTracks(kTrackCount);
    return !escaped();
}

DoorResult writeTs10FileOfMidi(Reporter& reporter) {
    conversionReporter = &reporter;
    assignTs10Tracks();
    const TrackConfigSource entry = readTrackConfig(presetSource());
    collectConversionWarnings(trackConfig);
    const std::string configPath = settings.otherDirectory + kTrackConfigFileName;
    if (entry == TrackConfigSource::Copied)
        reporter.warning("the sequence entry (name, length, meter, tempo, track setups) is copied unchanged from " +
                         configPath);
    if (entry == TrackConfigSource::DamagedCopy)
        reporter.damage(configPath + " is not a whole sequence entry; the entry is made from the MIDI file");
    const DoorResult result = writeSequenceFile();
    collectTransferWarnings();
    reportWarnings();
    conversion.fileWritten = result.outcome == DoorOutcome::Written;
    conversionReporter = &menuReporter;
    return result;
}

uint16_t askDrumSelection(int format) {
    settings.drumSelectorIsChannel = false;
    newLine();
    writeText(" Convert Drum Note Assignments? ");
    askYesNoDefault('N');
    newLine();
    if (lastKey != 'Y') return 0;
    newLine();
    writeText(" Enter Drum Midi Channel #: ");
    const int32_t channel = enterNumber(2, 0);
    if (channel >= 1 && channel <= kMidiChannelCount) {
        newLine();
        settings.drumSelectorIsChannel = true;
        return static_cast<uint16_t>(channel);
    }
    if (escaped() || format != 1) return 0;
    gotoColumn(13);
    writeText("Track #: ");
    clearToEndOfLine();
    const int32_t track = enterNumber(2, 0);
    newLine();
    return static_cast<uint16_t>(track);
}
