#pragma once

// Where a listing goes: the screen, or the printer "LPT1".
enum class ListingSink { Screen, Printer };
inline ListingSink listingSink = ListingSink::Screen;

// " Send Listing to Printer? " with the answer "N" as default. The printer is chosen only by
// "Y"; the key stays in `lastKey` (Esc there means: no listing at all). A printer that cannot
// be opened is named in a message with the reason, and the answer becomes an Esc.
void askListingSink();
