#pragma once

// A conversion or a listing has a door: after its dialogue, the caller runs it with what was
// decided, and the door tells the caller what happens through a reporter the caller passes,
// and its result. The menus run the doors after their questions; ts10conv runs the same
// doors with the choices of its command line.
//
// Beside the reporter, a door draws its running report into the console (headings, parameter
// blocks, the lines of a scan, its warnings in their colours), as the screens always showed
// it; ts10conv's console is seen by nobody. The reporter gets what a caller without a screen
// needs, in plain text:
//   - progress: a piece of work done, such as the file a door has written and its tracks
//     ("SONG.EFT, 2 tracks");
//   - damage: what the door found damaged in the file it reads, which it then reads as far as
//     it can ("track 2: End of File before End of Track", a track searched for);
//   - warning: what the door leaves out because the file it writes cannot hold it
//     (tracks past the 64th, a part or a tempo change a sequence has no room for);
//   - failure: a file operation that failed, with the file, the operation and the system's
//     reason. The door also gives it back in its result, and has given up its output: the
//     temporary file is removed and the old file stays.

#include <string>
#include <string_view>

#include "platform/file_io.h"  // FileFailure

class Reporter {
public:
    virtual ~Reporter() = default;
    virtual void progress(const std::string& /*text*/) {}
    virtual void damage(const std::string& /*text*/) {}
    virtual void warning(const std::string& /*text*/) {}
    virtual void failure(const FileFailure& /*failure*/) {}
};

// A screen text as a reporter gets it: without the blanks around it.
std::string withoutBlanksAround(std::string_view text);

// The menus' reporter: their screens already show the running report with its warnings, and
// the menus name a failure from the door's result in a message, so it has nothing to add.
inline Reporter menuReporter;

// What became of a door's output file.
enum class DoorOutcome {
    Written,      // the file is complete and in its place
    NothingToDo,  // there was nothing to write (a sequence of no measures); no file
    GaveUp,       // the door stopped before the file was whole (too large); the old file stays
    NameTaken,    // another file took the name while the door wrote; it stays, nothing was placed
    Failed,       // a file operation failed (`failure`): writing the output, or reading the
                  // input through (operation Read); the old file stays
};

struct DoorResult {
    DoorOutcome outcome = DoorOutcome::NothingToDo;
    int tracks = 0;        // tracks written: MIDI track chunks, or TS-10 tracks besides the conductor
    FileFailure failure;   // when Failed
};
