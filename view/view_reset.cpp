/*
 * Puts both conversions back to their start values first, then the view's own page state.
 */
#include "view/view_reset.h"

#include "convert/convert_reset.h"
#include "smf/to_midi/to_midi_reset.h"
#include "view/view_state.h"

void resetView() {
    resetConvert();
    resetSmfToMidi();
    resetViewState();
}
