#pragma once

// The files a run of ts10conv writes. One that exists is replaced only with --force, and one
// this run has written already is never replaced by it: two sequences of one name, or two
// MIDI files that give the same TS-10 name, do not overwrite each other's result.

#include <string>

#include "platform/output_target.h"

// How an output path names its file: in DOS form, found in any case or under its alias as the
// menus find files, or as written, a Linux path (the names to-ts10 gives after the MIDI
// files' own names).
enum class OutputNaming { Dos, AsWritten };

// Empty when the file may be written; otherwise why it is skipped. A name that exists in any
// form counts (a dangling symlink too, and for a DOS name a FIFO whose name differs only in
// case); a FIFO, a device or a directory is never replaced, not even with --force.
// `replacing` is what stands at the name, the one file that --force lets the conversion
// replace (kind Free when the name is free, which it must then still be when the file is
// complete).
std::string outputRefusal(const std::string& path, bool force, SeenTarget& replacing,
                          OutputNaming naming = OutputNaming::Dos);
// What --force replaced, when the output name found it under its alias or in another case:
// "MIGHTY~1.Mid is the DOS name of mighty_giant_run.mid, which was replaced", told as a
// warning after the file was written; "" for any other output.
std::string replacedUnderOtherName(const std::string& path, const SeenTarget& replaced);
// Why a finished file was not placed: another file took its name while the conversion ran.
// --force, when it was given, agreed to replace only the file seen before, so it is no help.
std::string nameTakenTrouble(const std::string& path, bool force);
void noteOutputWritten(const std::string& path, OutputNaming naming = OutputNaming::Dos);
void resetCliOutputs();
