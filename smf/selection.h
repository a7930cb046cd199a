#pragma once

// The page on which the user picks a Standard MIDI File of the MIDI directory by its number,
// to list it or to convert it. The picked file is opened, its header checked and shown, and
// the open file handed to the listing or to the conversion. With "CM" the files are taken
// one after another without a question, so a whole directory is converted unattended.

// The conversion of an open MIDI file into a TS-10 sequence, passed in by the shell.
using SmfConversion = void (*)();

// One pass of the page. The main menu calls it again while lastKey is not Esc and a file
// was picked.
void selectSmfFile(SmfConversion convert);
