#pragma once

// Start values of the MIDI reader, its statistics, note lengths, scan results and listing,
// and of the libraries below.
void resetSmf();
