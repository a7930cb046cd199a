/*
 * Turns argv into a CliRequest, or into one error text. The first argument picks the command;
 * after that kOptions drives the work, since readOption looks a word up there, checks that the
 * command accepts it and calls the row's function to store the value. These functions return an
 * empty string on success and the error text otherwise, and the first error ends the loop. The
 * command must be set before any option is read, because readOption tests against it. Rules that
 * span several options wait for checkWhole, which runs once all words are in.
 */
#include "cli/arguments.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "app/services/file_name_text.h"
#include "app/services/settings.h"
#include "convert/conversion_state.h"  // kDrumEveryTrack
#include "smf/scan_results.h"  // kMaxScanTracks
#include "smf/to_midi/track_to_midi.h"  // kDescriptionWidth
#include "tsfile/ts10_format.h"  // kMaxSequences, kTrackCount

namespace {

// The commands an option belongs to, as a set of bits.
using CommandSet = unsigned;
// Each command has one bit of its own, so that sets join with | and are tested with &. A further
// command takes the next free power of two and must also enter kForAll, bitOf, commandName and the
// list in commandOf.
constexpr CommandSet kForList = 1;
constexpr CommandSet kForToMidi = 2;
constexpr CommandSet kForToTs10 = 4;
constexpr CommandSet kForTracks = 8;
constexpr CommandSet kForRoll = 16;
constexpr CommandSet kForConversions = kForToMidi | kForToTs10;
constexpr CommandSet kForOutputs = kForConversions | kForRoll;
constexpr CommandSet kForParts = kForToTs10 | kForTracks | kForRoll;
constexpr CommandSet kForAll = kForList | kForOutputs | kForTracks;

constexpr int kFilterFirst = 1;
// Five digits stay far inside an int, so numberIn cannot overflow. Leading zeros count as digits:
// "00007" is 7, but "000007" is refused.
constexpr int kMaxNumberDigits = 5;

CommandSet bitOf(CliCommand command) {
    switch (command) {
        case CliCommand::List: return kForList;
        case CliCommand::ToMidi: return kForToMidi;
        case CliCommand::ToTs10: return kForToTs10;
        case CliCommand::Tracks: return kForTracks;
        case CliCommand::Roll: return kForRoll;
        // None has no bit, so no row of kOptions can match it.
        default: return 0;
    }
}

// A whole number of plain digits within low..high.
std::optional<int> numberIn(std::string_view text, int low, int high) {
    if (text.empty() || text.size() > kMaxNumberDigits) return std::nullopt;
    int value = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so "12x" leaves `end` short of the
    // text's end and is refused. It does read a minus sign; "-5" falls to the test against `low`,
    // which is 1 or more in the calls here.
    if (problem != std::errc{} || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// Numbers separated by commas, each within low..high, appended to `into`.
bool numberListIn(std::string_view text, int low, int high, std::vector<int>& into) {
    for (;;) {
        const size_t comma = text.find(',');
        // Without a comma, substr takes the whole rest. An empty piece, as in "3,,5" or "3,", is
        // refused by numberIn.
        const std::optional<int> n = numberIn(text.substr(0, comma), low, high);
        // Numbers read before the bad one stay in `into`: "3,x" leaves the 3 there. Callers that
        // must not keep such a partial list pass a local vector.
        if (!n) return false;
        into.push_back(*n);
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

std::string range(int low, int high) { return " from " + std::to_string(low) + " to " + std::to_string(high); }

using Applier = std::string (*)(CliRequest&, const std::string&);

// Appends the numbers not yet in the list: a sequence or a track asked for twice is done once.
void addOnce(const std::vector<int>& numbers, std::vector<int>& into) {
    // The order of first mention is kept: "3,1,3" gives 3, 1. As `into` grows during the loop,
    // doubles within one list are caught as well as doubles between repeated options.
    for (int n : numbers)
        if (std::find(into.begin(), into.end(), n) == into.end()) into.push_back(n);
}

std::string applySequences(CliRequest& r, const std::string& v) {
    std::vector<int> sequences;
    if (!numberListIn(v, 1, kMaxSequences, sequences))
        return "--seq: '" + v + "' is not a sequence number" + range(1, kMaxSequences);
    addOnce(sequences, r.sequences);
    return "";
}

// An option without a value that switches on one field of the request.
template <bool CliRequest::*field>
std::string applySwitch(CliRequest& r, const std::string&) {
    // The field is a template argument, so each switch gets a plain function that fits the Applier
    // pointer in the table.
    r.*field = true;
    return "";
}

std::string applyOutput(CliRequest& r, const std::string& v) {
    if (v.empty()) return "-o: the output directory is empty";
    r.outputDirectory = v;
    return "";
}

std::string applyFilters(CliRequest& r, const std::string& v) {
    std::vector<int> classes;
    // "none" and an empty value skip the number parser and leave the list empty.
    if (v != "none" && !v.empty() && !numberListIn(v, kFilterFirst, kFilterCount, classes))
        return "--filters: '" + v + "' is not a list of filter numbers" + range(kFilterFirst, kFilterCount) +
               ", or none";
    // Assigning even an empty list gives the optional a value, which tells "filter nothing" apart
    // from no --filters at all. A repeated --filters replaces the earlier list.
    r.filtered = classes;
    return "";
}

std::string applyNoFilter(CliRequest& r, const std::string& v) {
    // Appends to the request itself, so repeated options add up, and a list such as "3,7" is taken
    // too.
    if (numberListIn(v, kFilterFirst, kFilterCount, r.unfiltered)) return "";
    return "--no-filter: '" + v + "' is not a filter number" + range(kFilterFirst, kFilterCount);
}

std::string applyMerge(CliRequest& r, const std::string&) {
    r.mergeRepeatedNotes = true;
    return "";
}

std::string applyNoMerge(CliRequest& r, const std::string&) {
    // Shares its field with applyMerge: the later of the two options wins, and the field stays
    // unset when neither is given.
    r.mergeRepeatedNotes = false;
    return "";
}

// A description is typed into the conversion's field of 50 cells, which takes the printable
// characters of plain ASCII only.
std::string applyDescription(CliRequest& r, const std::string& v) {
    if (v.size() > static_cast<size_t>(kDescriptionWidth))
        return "--describe: a description has at most " + std::to_string(kDescriptionWidth) + " characters";
    // Bytes of non-ASCII characters fail here whether char is signed or not: they lie either below
    // the blank or above "~". This also makes the byte count tested before equal to the count of
    // characters.
    if (!std::all_of(v.begin(), v.end(), [](char c) { return c >= ' ' && c <= '~'; }))
        return "--describe: a description holds printable ASCII characters only";
    r.descriptions.push_back(v);
    return "";
}

// A map is named as in the settings: a DOS file name stem without its extension.
std::optional<std::string> mapName(const std::string& v) {
    std::string upper = v;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // A name that fileNameFromText would alter is refused instead of being changed silently. The
    // comparison needs the capitals made above, and the capitals are what is returned: "drums"
    // comes back as "DRUMS".
    if (upper.empty() || upper.size() > kMaxMapNameLength || fileNameFromText(upper) != upper) return std::nullopt;
    return upper;
}

std::string applyPatchMap(CliRequest& r, const std::string& v) {
    const std::optional<std::string> name = mapName(v);
    if (!name) return "--patch-map: '" + v + "' is not a map name (up to 8 letters and digits, no extension)";
    r.patchMap = *name;
    return "";
}

std::string applyDrumMap(CliRequest& r, const std::string& v) {
    const std::optional<std::string> name = mapName(v);
    if (!name) return "--drum-map: '" + v + "' is not a map name (up to 8 letters and digits, no extension)";
    r.drumMap = *name;
    return "";
}

std::string applyDrumChannel(CliRequest& r, const std::string& v) {
    const std::optional<int> n = numberIn(v, 1, 16);
    if (!n) return "--drum-channel: '" + v + "' is not a MIDI channel" + range(1, 16);
    r.drumChannel = static_cast<uint16_t>(*n);
    return "";
}

std::string applyDrumTrack(CliRequest& r, const std::string& v) {
    const std::optional<int> n = numberIn(v, 1, kDrumEveryTrack);
    // numberIn lets 1 to 99 through, so the gap between the last track and 99 is closed here: 70
    // is above 64 and is not 99, hence refused. The 99 in the message is typed by hand and must
    // follow kDrumEveryTrack.
    if (!n || (*n > kMaxScanTracks && *n != kDrumEveryTrack))
        return "--drum-track: '" + v + "' is not a track number" + range(1, kMaxScanTracks) + ", or 99 for every track";
    r.drumTrack = static_cast<uint16_t>(*n);
    return "";
}

std::string applyTracks(CliRequest& r, const std::string& v) {
    std::vector<int> tracks;
    if (!numberListIn(v, 1, kMaxScanTracks, tracks))
        return "--tracks: '" + v + "' is not a list of track numbers" + range(1, kMaxScanTracks);
    // Each part becomes one TS-10 track: one named twice is a slip of the script's author.
    for (int t : tracks) {
        // Searches the request and not just this list, so a track repeated in a second --tracks is
        // found too.
        if (std::find(r.tracks.begin(), r.tracks.end(), t) != r.tracks.end())
            return "--tracks: track " + std::to_string(t) + " is named twice";
        r.tracks.push_back(t);
    }
    // Tested on the total after appending, since the option may be repeated: lists of seven and
    // six tracks make 13 and are refused.
    if (r.tracks.size() > static_cast<size_t>(kTrackCount))
        return "--tracks: a TS-10 sequence takes at most " + std::to_string(kTrackCount) + " tracks";
    return "";
}

std::string applyAgainst(CliRequest& r, const std::string& v) {
    if (v.empty()) return "--against: no file named";
    r.against = v;
    return "";
}

struct OptionRule {
    const char* name;
    const char* shortName;  // nullptr when there is none
    // Decides whether readOption may use up the next argument, so a wrong flag here would shift
    // the reading of the words that follow.
    bool takesValue;
    CommandSet commands;
    Applier apply;
};

// The order of the rows has no effect as long as names are unique, because optionNamed takes the
// first match. The usage texts in cli/help.cpp list these options by hand and must be changed
// along with a row.
constexpr OptionRule kOptions[] = {
    {"--help", "-h", false, kForAll, applySwitch<&CliRequest::help>},
    {"--output", "-o", true, kForOutputs, applyOutput},
    {"--force", nullptr, false, kForOutputs, applySwitch<&CliRequest::force>},
    {"--seq", nullptr, true, kForToMidi | kForList | kForRoll, applySequences},
    {"--prefix", nullptr, false, kForToMidi, applySwitch<&CliRequest::prefix>},
    {"--plain", nullptr, false, kForList, applySwitch<&CliRequest::plain>},
    {"--json", nullptr, false, kForTracks, applySwitch<&CliRequest::json>},
    {"--dos-names", nullptr, false, kForToTs10, applySwitch<&CliRequest::dosNames>},
    {"--merge-repeats", nullptr, false, kForToMidi | kForRoll, applyMerge},
    {"--no-merge-repeats", nullptr, false, kForToMidi | kForRoll, applyNoMerge},
    {"--describe", nullptr, true, kForToMidi, applyDescription},
    {"--filters", nullptr, true, kForOutputs | kForTracks, applyFilters},
    {"--no-filter", nullptr, true, kForOutputs | kForTracks, applyNoFilter},
    {"--no-split-channels", nullptr, false, kForParts, applySwitch<&CliRequest::noSplitChannels>},
    {"--patch-map", nullptr, true, kForToTs10, applyPatchMap},
    {"--drum-map", nullptr, true, kForToTs10, applyDrumMap},
    {"--drum-channel", nullptr, true, kForParts, applyDrumChannel},
    {"--drum-track", nullptr, true, kForParts, applyDrumTrack},
    {"--tracks", nullptr, true, kForToTs10, applyTracks},
    {"--against", nullptr, true, kForRoll, applyAgainst},
};

const OptionRule* optionNamed(std::string_view name) {
    // Names must match in full; there are no abbreviations. The nullptr test has to come first, as
    // comparing with a null C string is undefined. The pointer returned leads into the constant
    // table and stays valid.
    for (const OptionRule& rule : kOptions)
        if (name == rule.name || (rule.shortName != nullptr && name == rule.shortName)) return &rule;
    return nullptr;
}

const char* commandName(CliCommand command) {
    switch (command) {
        case CliCommand::List: return "list";
        case CliCommand::ToMidi: return "to-midi";
        case CliCommand::ToTs10: return "to-ts10";
        case CliCommand::Tracks: return "tracks";
        case CliCommand::Roll: return "roll";
        default: return "";
    }
}

CliCommand commandOf(std::string_view word) {
    // None is left out of the list because its name is "", which would otherwise match an empty
    // first argument.
    for (CliCommand c : {CliCommand::List, CliCommand::ToMidi, CliCommand::ToTs10, CliCommand::Tracks, CliCommand::Roll})
        if (word == commandName(c)) return c;
    return CliCommand::None;
}

// One option at argv[i], with its value from "--name=value" or from the next argument;
// i is left on the last argument used.
std::string readOption(CliRequest& r, int argc, const char* const argv[], int& i) {
    const std::string word = argv[i];
    // Only the first "=" splits: "--describe=a=b" gives the value "a=b". Without one, substr(0,
    // npos) takes the whole word as the name.
    const size_t equals = word.find('=');
    const std::string name = word.substr(0, equals);
    const OptionRule* rule = optionNamed(name);
    // An option of another command counts as unknown too: --json is refused for list, where the
    // bits 8 and 1 share nothing.
    if (rule == nullptr || (rule->commands & bitOf(r.command)) == 0)
        return "unknown option '" + name + "' for " + commandName(r.command);
    if (!rule->takesValue) {
        if (equals != std::string::npos) return "'" + name + "' takes no value";
        return rule->apply(r, "");
    }
    if (equals != std::string::npos) return rule->apply(r, word.substr(equals + 1));
    if (i + 1 >= argc) return "'" + name + "' needs a value";
    // Moving i makes the caller's loop skip the value. The next argument is taken whatever it
    // looks like, so "--describe --force" stores "--force" as the description.
    return rule->apply(r, argv[++i]);
}

std::string checkWhole(const CliRequest& r) {
    // Must come first: "list --help" names no file and would fail the next test.
    if (r.help) return "";
    if (r.files.empty()) return std::string(commandName(r.command)) + ": no file named";
    if (!r.sequences.empty() && r.files.size() > 1) return "--seq: one TS-10 file at a time";
    if (r.drumChannel && r.drumTrack) return "--drum-channel and --drum-track exclude each other";
    return "";
}

}  // namespace

CliParse parseCliArguments(int argc, const char* const argv[]) {
    CliParse parse;
    CliRequest& r = parse.request;
    if (argc < 2) {
        parse.error = "no command given";
        return parse;
    }
    const std::string first = argv[1];
    if (first == "--help" || first == "-h") {
        // The command stays None, for which usageText gives the usage of the whole program.
        // Further arguments are not looked at.
        r.help = true;
        return parse;
    }
    if (first == "--version") {
        r.version = true;
        return parse;
    }
    r.command = commandOf(first);
    if (r.command == CliCommand::None) {
        parse.error = "unknown command '" + first + "'";
        return parse;
    }
    bool onlyFiles = false;
    // Stops at the first error, so a later word cannot overwrite it.
    for (int i = 2; i < argc && parse.error.empty(); ++i) {
        const std::string word = argv[i];
        // The first "--" is dropped and ends the options; words after it are files even when they
        // begin with "-". A lone "-" is a file name as well, by the length test below.
        if (!onlyFiles && word == "--") onlyFiles = true;
        else if (!onlyFiles && word.size() > 1 && word[0] == '-') parse.error = readOption(r, argc, argv, i);
        else r.files.push_back(word);
    }
    if (parse.error.empty()) parse.error = checkWhole(r);
    return parse;
}
