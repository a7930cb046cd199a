#pragma once

// Start values of ts10conv's own state and of the conversions below it.
void resetCli();
