#pragma once

// The TS-10 browser of main-menu functions 1 (List TS10 Sequences), 3 (Convert TS10 to Midi)
// and 5 (View TS10 Sequences): one visit shows the file pick page, opens the picked TS-10
// file and shows the page its file type calls for; a picked sequence or song is listed, or
// handed to the conversion or the view.

#include <cstdint>

#include "tsfile/program_display.h"

// Converts (function 3) or views (function 5) the sequence or song the browser picked
// (ts10Browser); given by the shell, since the conversion and the view build on this browser
// and not the other way round.
using SelectionHandler = void (*)();

// One visit. Returns with lastKey Esc when the user leaves the pick page, otherwise after the
// picked file has been shown and closed. `convertSelection` may be null: a pick in function 3
// or 5 then returns to the page.
void browseTs10Files(SelectionHandler convertSelection);

// The program display: which half of a program pair (1 or 2), the layout (1 a single record,
// 2 a pair) and the file offset of the record or pair. Tests may put a recorder in its place;
// null shows nothing.
using ProgramListing = void (*)(int half, int layout, uint32_t fileOffset);
inline ProgramListing programListing = showProgram;
