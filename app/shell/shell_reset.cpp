/*
 * Puts the conversion setup, the view and the replaceable handlers back to their start values.
 */
#include "app/shell/shell_reset.h"

#include "app/shell/main_functions.h"
#include "convert/midi_to_ts10.h"
#include "convert/setup/setup_reset.h"
#include "view/view_reset.h"

void resetShell() {
    resetConvertSetup();
    resetView();
    convertMidiFile = convertMidiToTs10;
    mainFunctionHandlers = kMainFunctionHandlers;
}
