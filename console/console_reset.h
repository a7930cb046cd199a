#pragma once

// Start values of the console and of the platform below it: the editor's switches and
// counters, the popups, the last key and the listing target.
void resetConsole();
