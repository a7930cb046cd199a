#pragma once

// Start values of the TS-10 to MIDI conversion (the MIDI writer, the track transfer with its
// pending Note Offs, the song conversion) and of the libraries below.
void resetSmfToMidi();
