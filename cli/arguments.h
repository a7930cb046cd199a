#pragma once

// The command line of ts10conv, read into one request: the command, its files and its
// options. Reading it changes nothing else; the commands then act on the request.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class CliCommand { None, List, ToMidi, ToTs10, Tracks, Roll };

struct CliRequest {
    CliCommand command = CliCommand::None;
    bool help = false;                        // --help: the usage of the command, or of all
    bool version = false;                     // --version
    std::vector<std::string> files;
    std::optional<std::string> outputDirectory;  // -o; the current directory without it
    bool force = false;                       // --force: existing output files are replaced
    std::vector<int> sequences;               // --seq, as given; empty: every one
    std::optional<std::vector<int>> filtered; // --filters: the classes filtered this run
    std::vector<int> unfiltered;              // --no-filter: classes allowed on top of that
    std::optional<bool> mergeRepeatedNotes;   // --merge-repeats, --no-merge-repeats
    std::vector<std::string> descriptions;    // --describe, in order
    std::string patchMap;                     // --patch-map, in capitals; empty: the settings'
    std::string drumMap;                      // --drum-map, the same
    std::optional<uint16_t> drumChannel;      // --drum-channel, 1..16
    std::optional<uint16_t> drumTrack;        // --drum-track, 1..64 or 99
    std::vector<int> tracks;                  // --tracks, as given: part numbers, or MIDI
                                              // track numbers with --no-split-channels
    bool noSplitChannels = false;             // --no-split-channels: one TS-10 track per MIDI
                                              // track (option SC-)
    bool dosNames = false;                    // --dos-names: TS-10 files named as the menus
                                              // name them, after the MIDI file's DOS name
    bool prefix = false;                      // --prefix: each MIDI file's name begins with
                                              // its TS-10 file's name
    bool plain = false;                       // --plain: LF line ends and no form feeds
    bool json = false;                        // --json: the parts as a JSON array
    std::optional<std::string> against;       // --against: the file a roll is drawn against
};

struct CliParse {
    CliRequest request;
    std::string error;  // what is wrong with the command line; empty when nothing is
};

CliParse parseCliArguments(int argc, const char* const argv[]);
