/*
 * Builds the texts the program can give without its screens, and finds out whether the command
 * line asks for one of them. Nothing here prints or exits: each function hands back a value, and
 * the caller decides where it goes and what follows. The functions share no changing state, so
 * they can be called in any order, even before a terminal is installed.
 */
#include "app/shell/program_usage.h"

#include <string_view>

#include "app/services/program_version.h"
#include "app/shell/screen_frame.h"

namespace {

// One literal joined from its pieces, so each line needs its own "\n"; the lines are broken by
// hand to stay below 80 columns. The exit statuses are typed in as well: the 3 here has to agree
// with kNoTerminalStatus.
const char* const kUsage =
    "Usage: ts10brisane [OPTION-TEXT]...\n"
    "Lists TS-10 sequence files and Standard MIDI Files and converts between them,\n"
    "through menus, in a terminal of at least 80 x 25 characters. It works in the\n"
    "current directory, where it keeps its settings in \"TsFilter.Cfg\".\n"
    "\n"
    "Option texts (in any case; lines 24 and on of \"TsFilter.Cfg\" are some too):\n"
    "  CM              convert every MIDI file of the MIDI directory into a TS-10\n"
    "                  file without questions, then end (any text holding CM but\n"
    "                  a map name); a TS-10 file that exists is kept, and a summary\n"
    "                  below the exit screen names each file not converted or\n"
    "                  found damaged, and the first warning of each file converted\n"
    "                  with warnings\n"
    "  RD+, RD-        a note struck again while it sounds is lengthened, or ended\n"
    "                  and struck again (TS-10 to MIDI)\n"
    "  TD+, TD-        ask, or do not ask, a description for each converted track\n"
    "  MPMAP+, MPMAP-  programs 123 to 127 switch to the patch maps PATCH123.PAT\n"
    "                  to PATCH127.PAT, or do not\n"
    "  SC+, SC-        each MIDI channel of a MIDI track becomes a TS-10 track of\n"
    "                  its own, and a part on channel 10 is a drum part when no drum\n"
    "                  track or channel is chosen (the default); or each MIDI track\n"
    "                  becomes one TS-10 track on its first channel, and channel 10\n"
    "                  is no drum part by default\n"
    "  PF[NAME]        translate programs through the patch map NAME.PAT\n"
    "  DF[NAME]        translate drum notes through the drum map NAME.DRM\n"
    "  DT[N]           MIDI track N is the drum track (99: every track)\n"
    "  DC[N]           the parts on MIDI channel N are drum parts\n"
    "  CS+, CS-, DV+, DV-  kept for old settings files; no effect on a terminal\n"
    "  --help          this text; --version: the version\n"
    "\n"
    "Environment:\n"
    "  TS10_PRINTER    the file printer listings are appended to (default: LPT1\n"
    "                  in the current directory)\n"
    "  TS10_SOUND      off: no bell\n"
    "  NO_COLOR        any value but an empty one: the monochrome display\n"
    "  TERM            the terminal type; it must be able to place the cursor\n"
    "\n"
    "Without a terminal (scripts, pipes, Makefiles), ts10conv makes the same\n"
    "listings and conversions from its command line: see 'ts10conv --help'.\n"
    "\n"
    "Exit status:\n"
    "  0      a normal end, also the end of a batch run that converted every file\n"
    "  1      a batch run left a file unconverted or cut its tracks short, could\n"
    "         not use a map an option names or could not read its MIDI folder\n"
    "         (each named below the exit screen), or --help or --version could\n"
    "         not be written (a full device)\n"
    "  3      no terminal it can use\n"
    "  128+N  signal N ended it (130 for Control-C)\n";

}  // namespace

// The scan begins at 1 because argv[0] is the program's name; without parameters the loop does not
// run and the answer is None. It stops at the first match, so "CM --version --help" gives Version.
InformationRequest informationRequested(int argc, const char* const argv[]) {
    for (int i = 1; i < argc; ++i) {
        // The view makes == compare characters; on the bare pointers it would compare addresses.
        // The match is exact, so "--HELP" is not a request, although option texts may be in any
        // case.
        const std::string_view parameter = argv[i];
        if (parameter == "--help") return InformationRequest::Help;
        if (parameter == "--version") return InformationRequest::Version;
    }
    return InformationRequest::None;
}

std::string programUsageText() { return kUsage; }

std::string programVersionText() {
    // The screens show the version with a closing dot.
    std::string version(kProgramVersion);
    // The test for empty comes first because back() needs at least one character. A single dot is
    // taken off: "1.0." would become "1.0".
    if (!version.empty() && version.back() == '.') version.pop_back();
    return "ts10brisane " + version + "\n";
}

// The text goes on with a dot right after `problem`, so `problem` should be a phrase without a
// closing dot or line end.
std::string noTerminalMessage(const std::string& problem) {
    return "ts10brisane: " + problem +
           ".\n"
           "ts10brisane runs in a terminal of at least 80 x 25 characters. For work\n"
           "without one, use ts10conv, which lists and converts the same files from its\n"
           "command line ('ts10conv --help').\n";
}
