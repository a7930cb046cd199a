/*
 * Resets the conversion modules, then restores convertMidiFile, which tests may have replaced.
 */
#include "app/shell/shell_reset.h"

#include "app/shell/main_functions.h"
#include "convert/midi_to_ts10.h"
#include "convert/setup/setup_reset.h"
#include "smf/to_midi/to_midi_reset.h"

void resetShell() {
    resetConvertSetup();
    resetSmfToMidi();
    convertMidiFile = convertMidiToTs10;
}
