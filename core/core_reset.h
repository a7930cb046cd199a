#pragma once

// Start values of the byte streams (an open input is closed, an unfinished output given up)
// and of the meter timing, and of the platform below them.
void resetCore();
