/*
 * Holds the help texts of ts10conv and hands them out: usageText picks one by command, and
 * versionText builds the version line. The texts are plain constants that nothing here computes,
 * so command names, option names, limits and defaults in them are copies of what cli/arguments.cpp
 * and the conversions do. A change there needs the matching text edited here, as the compiler
 * cannot notice a difference. Both functions return complete text with its closing line end, ready
 * to be written out as it is.
 */
#include "cli/help.h"

#include "app/services/program_version.h"

namespace {

// The general text, given when no command is known. Adjacent literals join into one string without
// anything between them, so each line needs its own \n, or it runs into the next. The command
// words repeat the spelling in commandName. The exit statuses are what scripts test, so their
// meaning has to stay in step with the program. This is also the text that tells of --help, which
// the texts of the single commands leave out.
const char* const kProgramUsage =
    "Usage: ts10conv COMMAND [OPTION]... FILE...\n"
    "Lists and converts TS-10 sequence files and Standard MIDI Files as ts10brisane does,\n"
    "without its menus, for scripts.\n"
    "\n"
    "Commands:\n"
    "  list FILE...          the listing of each MIDI file, or of every sequence and song of\n"
    "                        each TS-10 file, as printed, to standard output\n"
    "  to-midi FILE.EFT...   sequences and songs of TS-10 files into MIDI files\n"
    "  to-ts10 FILE.MID...   MIDI files into TS-10 sequence files\n"
    "  tracks FILE.MID...    the parts of each MIDI file, numbered as to-ts10 --tracks takes\n"
    "                        them, one per line\n"
    "  roll FILE...          an SVG piano roll of each MIDI file, and of every sequence and\n"
    "                        song of each TS-10 file\n"
    "\n"
    "'ts10conv COMMAND --help' tells a command's options; 'ts10conv --version' the version.\n"
    "\n"
    "The settings of \"TsFilter.Cfg\" in the current directory apply: the filters, the other\n"
    "directory (where the patch and drum maps and \"TsSetup.CFG\" are found) and the options\n"
    "of its lines 24 and on. Progress goes to standard error when it is a terminal.\n"
    "\n"
    "Exit status:\n"
    "  0  every file was done; a warning of what a sequence cannot hold leaves it 0\n"
    "  1  a file or sequence could not be read, converted or written, or a file read\n"
    "     was damaged (each is named on standard error with the reason, and the others\n"
    "     are still done), or an output could not be written (a full device)\n"
    "  2  the command line is wrong\n";

// Covers the kOptions rows that carry kForList, apart from --help. "--seq 2,5" and "--seq 2 --seq
// 5" ask for the same, as applySequences adds to one list. "Of one TS-10 file" is a rule and not
// just a description: checkWhole refuses --seq as soon as two files are named.
const char* const kListUsage =
    "Usage: ts10conv list FILE... [OPTION]...\n"
    "Prints to standard output what ts10brisane prints on the printer: for a Standard MIDI\n"
    "File its event listing, for a TS-10 sequence file the listing of every sequence and song\n"
    "it holds, one after another, each ended by a form feed. Lines end in CR LF. With several\n"
    "files, each listing begins with a line \"==> FILE <==\" of its own that names its file.\n"
    "\n"
    "  --seq N[,N...]      only the sequences or songs numbered N of one TS-10 file\n"
    "  --plain             lines end in LF alone and no form feeds are written, for grep\n"
    "                      and diff\n";

// The limits 1 to 20 and 50 are typed in here, while the errors of applyFilters and
// applyDescription build theirs from kFilterCount and kDescriptionWidth; a change of either
// constant has to be carried over by hand. "In track order" holds because the parser keeps
// descriptions in the order given and does not drop equal or empty ones, so an empty TEXT still
// uses up one track's turn.
const char* const kToMidiUsage =
    "Usage: ts10conv to-midi FILE.EFT... [OPTION]...\n"
    "Converts sequences and songs of TS-10 sequence files into Standard MIDI Files, named as\n"
    "ts10brisane offers them: from the sequence or song name, \"SEQUENCE 1\" as SEQ_1.Mid.\n"
    "With several files, or --prefix, each name begins with the TS-10 file's own name and a\n"
    "\"-\": BLUES.EFT gives BLUES-SEQ_1.Mid. A name this run has written is not written again.\n"
    "\n"
    "  --seq N[,N...]      the sequences or songs numbered N of one TS-10 file\n"
    "                      (repeatable); without it, all\n"
    "  --prefix            begin each name with the TS-10 file's name also for one file\n"
    "  -o, --output DIR    write into DIR (made when missing) instead of here\n"
    "  --force             replace existing MIDI files (without it they are skipped)\n"
    "  --merge-repeats     a note struck again while it sounds is lengthened (option RD+)\n"
    "  --no-merge-repeats  it is ended and struck again (option RD-)\n"
    "  --describe TEXT     ask track descriptions (option TD+) and give TEXT to the next\n"
    "                      track converted (repeatable, in track order); the field takes up\n"
    "                      to 50 characters and keeps them in capitals, as typed ones\n"
    "  --filters LIST      filter these MIDI event classes (1 to 20, comma-separated, or\n"
    "                      none) instead of those of the settings file\n"
    "  --no-filter N       allow class N (repeatable)\n";

// The sequence name in the example follows from its rule: the first 11 characters of chemistry_lab
// are chemistry_l, in capitals CHEMISTRY_L, and the "_" shows as a blank. "Twelve" stands for
// kTrackCount and "each once" for the test in applyTracks, which refuses a track named twice.
// --drum-channel and --drum-track are alternatives, since checkWhole refuses them together.
// --tracks may stand before or after --no-split-channels: the parser only stores the numbers, and
// what they count is settled later.
const char* const kToTs10Usage =
    "Usage: ts10conv to-ts10 FILE.MID... [OPTION]...\n"
    "Converts each Standard MIDI File (format 0 or 1) into a TS-10 sequence file, as the\n"
    "batch mode (option CM) of ts10brisane does, with the maps, drum selection and tracks of\n"
    "the options and settings, and the first twelve parts that hold notes when --tracks is\n"
    "not given. A part is one MIDI channel of a MIDI track: each becomes a TS-10 track of its\n"
    "own ('ts10conv tracks' shows them). The TS-10 file is named after the MIDI file's own\n"
    "name, chemistry_lab.mid as chemistry_lab.EFT, and its sequence after the first 11\n"
    "characters of that name in capitals, each one DOS refuses made \"_\", which the keyboard\n"
    "shows as a blank: \"CHEMISTRY L\".\n"
    "\n"
    "  -o, --output DIR    write into DIR (made when missing) instead of here\n"
    "  --dos-names         name the file and its sequence after the DOS name the file lists\n"
    "                      of ts10brisane give the MIDI file (CHEMIS~1.EFT), as batch mode\n"
    "                      does, for the bytes batch mode writes; such an alias depends on\n"
    "                      the other names of the folder\n"
    "  --force             replace existing TS-10 files (without it they are skipped)\n"
    "  --patch-map NAME    translate programs through NAME.PAT (option PF[NAME])\n"
    "  --drum-map NAME     translate drum notes through NAME.DRM (option DF[NAME])\n"
    "  --drum-channel N    the parts on MIDI channel N are drum parts (option DC[N]); without\n"
    "                      a drum selection, the parts on channel 10 are (not with\n"
    "                      --no-split-channels)\n"
    "  --drum-track N      the parts of MIDI track N are drum parts, 99 every part (option\n"
    "                      DT[N])\n"
    "  --tracks LIST       transfer these parts (comma-separated, each once, at most\n"
    "                      twelve)\n"
    "  --no-split-channels one TS-10 track per MIDI track, on its first channel, as before\n"
    "                      parts (option SC-); --tracks then takes MIDI track numbers\n"
    "  --filters LIST      filter these MIDI event classes (1 to 20, comma-separated, or\n"
    "                      none) instead of those of the settings file\n"
    "  --no-filter N       allow class N (repeatable)\n"
    "The maps are looked for in the other directory of the settings file, and so is\n"
    "\"TsSetup.CFG\": when it is there, its sequence entry is copied, which is said. A map\n"
    "that an option names, here or in the settings file, must be there and readable.\n";

// Describes output that scripts take apart: eight fields to a line, and the same eight plus the
// file name in each JSON object. The order of the fields is therefore part of the promise.
// Backslashes are doubled for the compiler, so "\\t" in this source prints as \t, and the four in
// a row print as two, which is how a single backslash in a name is written.
const char* const kTracksUsage =
    "Usage: ts10conv tracks FILE.MID... [OPTION]...\n"
    "Prints the parts of each Standard MIDI File as to-ts10 numbers them, one per line,\n"
    "after a header line, the fields separated by tabs: part, MIDI track, MIDI channel,\n"
    "first program (- for none), notes, other events, drum (D, or -) and name: the text of\n"
    "the track's first name event, with a tab, a line break and a backslash in it written\n"
    "as \\t, \\n and \\\\, and other control characters as ?. With several files, each\n"
    "file's table follows a line with its name, written as the names are. Parts of track\n"
    "1 of a format 1 file (its tempo map) are converted and printed only when it holds\n"
    "notes.\n"
    "\n"
    "  --json              the parts of all files as one JSON array of objects with the\n"
    "                      fields file, part, track, channel, program (null for none),\n"
    "                      notes, other, drum (true or false) and name\n"
    "  --no-split-channels one part per MIDI track (option SC-)\n"
    "  --drum-channel N    the parts on MIDI channel N are drum parts (option DC[N])\n"
    "  --drum-track N      the parts of MIDI track N are drum parts (option DT[N])\n"
    "  --filters LIST      filter these MIDI event classes (1 to 20, comma-separated, or\n"
    "                      none) instead of those of the settings file\n"
    "  --no-filter N       allow class N (repeatable)\n";

// "The first sequence of --seq" means the first one typed, not the lowest: addOnce does not sort,
// so "--seq 5,2" keeps 5 in front. The tolerance of one clock means that a start at 192 agrees
// with 191, 192 and 193, but not with 194. The last entry points to the other texts instead of
// repeating them, so those must go on explaining the merge and filter options.
const char* const kRollUsage =
    "Usage: ts10conv roll FILE.MID|FILE.EFT... [OPTION]...\n"
    "Draws each Standard MIDI File, and each sequence or song of a TS-10 sequence file, as\n"
    "an SVG piano roll, as ts10brisane's F5 and F6 show them: every track (every part of a\n"
    "MIDI file, as to-ts10 numbers them) in its own colour, with a legend; measures across,\n"
    "keys up, velocity as opacity. A song is drawn as its steps play it, unrolled as to-midi\n"
    "unrolls it. Pictures are named after their input: BLUES.svg for BLUES.MID, SONGS-3.svg\n"
    "for sequence 3 of SONGS.EFT.\n"
    "\n"
    "  --seq N[,N...]      only the sequences or songs numbered N of a TS-10 file\n"
    "  --against OTHER     draw OTHER into each picture, as outlines over the filled notes;\n"
    "                      the notes that differ are drawn in red, and a line under the\n"
    "                      title, also printed as \"PICTURE.svg: N notes differ\", counts\n"
    "                      them. Two notes agree when they have the same key and start and\n"
    "                      end within one clock (96 to the quarter note) of each other, in\n"
    "                      any track. A note that moved or changed its length on its key,\n"
    "                      or changed its key and kept its start and end, counts once. A\n"
    "                      TS-10 file OTHER is taken at the first sequence of --seq, or its\n"
    "                      first one\n"
    "  -o, --output DIR    write into DIR (made when missing) instead of here\n"
    "  --force             replace existing pictures (without it they are skipped)\n"
    "  --no-split-channels one track per MIDI track (option SC-)\n"
    "  --drum-channel N    the parts on MIDI channel N are drum parts (option DC[N])\n"
    "  --drum-track N      the parts of MIDI track N are drum parts (option DT[N])\n"
    "  --merge-repeats, --no-merge-repeats, --filters LIST, --no-filter N\n"
    "                      as for to-midi and to-ts10\n";

}  // namespace

std::string versionText() {
    // The screens show the version with a closing dot.
    std::string version(kProgramVersion);
    // The test for an empty string must come first, since back() on one is undefined. One dot at
    // most is taken off, and a version without a closing dot passes unchanged.
    if (!version.empty() && version.back() == '.') version.pop_back();
    return "ts10conv " + version + "\n";
}

// Takes the command as parseCliArguments leaves it: "roll --help" sets Roll and gets that
// command's text, while a bare "--help" leaves None and gets the general one. The constant is
// copied into the returned string, so the caller owns what it gets.
std::string usageText(CliCommand command) {
    switch (command) {
        case CliCommand::List: return kListUsage;
        case CliCommand::ToMidi: return kToMidiUsage;
        case CliCommand::ToTs10: return kToTs10Usage;
        case CliCommand::Tracks: return kTracksUsage;
        case CliCommand::Roll: return kRollUsage;
        // Serves None, and would also catch a new command that has no case yet: it would show the
        // general text without any complaint from the compiler.
        default: return kProgramUsage;
    }
}
