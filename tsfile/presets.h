#pragma once

// TS-10 preset files: one, ten or twenty presets of 48 bytes, each of which sets up three
// tracks. The preset data is held in the entry buffer of the open file's image; the pages
// show a preset's three track setups and its track status.

#include <cstdint>

constexpr int kPresetBytes = 48;
constexpr int kPresetTracks = 3;
constexpr int kMaxPresets = 20;
// Inside a preset: the track windows start at 0, 21 and 42 (the third reaches 15 bytes into
// the next preset), the three track status bytes at 33 and the effect byte at 36.
constexpr int kPresetStatusAt = 33;
constexpr int kPresetStatusBytes = 3;
constexpr int kPresetEffectAt = 36;

// Reads 1, 10 or 20 presets from data offset 0 into the entry buffer, so that preset k lies at
// buffer offset 48k. A twenty-preset file alternates its bytes between presets 0..9 (even
// data offsets) and presets 10..19 (odd ones). The rest of the buffer, and what a short file
// lacks, are zero bytes.
void readPresets(int count);
// Unpacks the three track windows of preset k into the TrackParams of tracks 1 to 3. Window
// bytes beyond the buffer are zero bytes.
void unpackPresetTracks(int k);

// The page of a one-preset file: its three track setups.
void showOnePreset();
// The page of a ten- or twenty-preset file: a prompt for the preset number, then its three
// track setups and its track status, until Esc.
void selectPreset(int count);
