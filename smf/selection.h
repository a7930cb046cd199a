#pragma once

// The page on which the user picks a Standard MIDI File of the MIDI directory by its number,
// to list it or to convert it. The picked file is opened, its header checked and shown, and
// the open file handed to the listing or to the conversion. With "CM" the files are taken
// one after another without a question, so a whole directory is converted unattended.

// What function 4 (the conversion into a TS-10 sequence) or 6 (the view) does with the open
// MIDI file, passed in by the shell.
using SmfConversion = void (*)();

// One pass of the page. The main menu calls it again while lastKey is not Esc and a file
// was picked.
void selectSmfFile(SmfConversion convert);

// The header of the file open on the ByteReader, read and checked (checkSmfHeader).
bool readMidiFileHeader();

// What can be done with a file whose header was accepted: formats 0 and 1 are listed and
// converted, as long as their time division can be turned into clocks.
enum class MidiFileUse { Usable, UnreadableTime, OtherFormat };
MidiFileUse midiFileUse();
// The state a listing or a conversion of an accepted file starts from: the header line
// counted on the screen, no tempo seen yet.
void readyAcceptedMidiFile();
