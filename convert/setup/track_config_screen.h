#pragma once

// The configuration screen: makes "TsSetup.CFG" in the other directory from a TS-10 sequence
// file that is set up as wanted on the instrument (its header and first sequence entry), or
// removes it. While the file exists, every conversion copies its track setup.

// Returns with `lastKey` a blank, except when the user answers the removal question with
// Escape: that Escape stays, so it also leaves the setup menu.
void createTrackConfig();
