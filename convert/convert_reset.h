#pragma once

// Start values of the MIDI to TS-10 conversion (its state and choices, the maps, the track
// configuration, the TS-10 writer, the track transfer) and of the libraries below.
void resetConvert();
