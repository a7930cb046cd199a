#pragma once

// Files named on the ts10conv command line: what each holds, opened as the program's own
// pages open them, and the names the program's file lists would give them.

#include <string>

enum class CliInput { Unusable, Midi, Ts10Sequences, Ts10Other, Other };

// Opens a file on the ByteReader and tells what it holds. A Standard MIDI File is left open
// behind its accepted header, as the MIDI file selection leaves it; a TS-10 sequence file
// with its header copied, as the TS-10 browser leaves it. Any other file is closed again, and
// a file that is missing or cannot be read is not opened; `why` then tells the reason, or
// for a TS-10 file of programs or presets what it is ("a TS-10 program file").
CliInput openCliInput(const std::string& path, std::string& why);

// Why a file of that kind is no TS-10 sequence file to list or convert.
std::string noSequencesReason(CliInput kind, const std::string& why);

// Opens a file named to a command that reads Standard MIDI Files: true when it is one, left
// open; otherwise the reason is reported as the file's failure and nothing stays open.
bool openMidiInput(const std::string& path);

// Why the open MIDI file cannot be `done` ("converted", "listed"): a time division that
// cannot be read in real time, or a format other than 0 and 1. Empty when it can.
std::string midiFileRefusal(const std::string& done);

// The name the MIDI file list gives a file, and so the name batch mode gives the TS-10 file
// made from it: the stem of its DOS name, or of the DOS alias of a longer name.
std::string listedStem(const std::string& path);

// The name of the file itself, as the file system holds it, without its extension (the part
// from its last dot on): "songs/chemistry_lab.mid" gives "chemistry_lab". A name given in
// DOS form, in another case or as an alias, is taken as the name it stands for.
std::string ownStem(const std::string& path);

// A directory named on the command line as the settings hold directories: empty for the
// current directory, otherwise ending in "/". A directory that is missing is made, with the
// directories above it. False, with the reason, when it cannot be made or something else
// stands at the name.
bool settingsDirectory(const std::string& directory, std::string& asSetting, std::string& why);

// A sequence or song of the open TS-10 file is read from its pick on; the listing and the
// conversion read it as far as the file goes (the bytes past the end read as 0). Reads that
// ran past the end since the pick mean the file is cut short inside it: the damage is told
// as "WHAT: End of File before the end of its data".
void startReadingEntry();
void reportEntryCut(const std::string& what);
