/*
 * Puts the conversion's shared state back to its start values, beginning with the layer that the
 * others build on.
 */
#include "smf/to_midi/to_midi_reset.h"

#include "smf/smf_reset.h"
#include "smf/to_midi/event_to_midi.h"
#include "smf/to_midi/smf_writer.h"
#include "smf/to_midi/song_to_midi.h"

void resetSmfToMidi() {
    resetSmf();
    resetSmfWriter();
    transfer = TrackTransferState{};
    resetTrackTransfer();  // also the pending Note Offs
    resetSongConversion();
}
