#pragma once

// Start values of everything the TS-10 file pages and listings keep (the file image, the
// browser's pick, the listing state, the program display) and of the libraries below.
void resetTsfile();
