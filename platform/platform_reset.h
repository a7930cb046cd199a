#pragma once

// Start values of the platform layer's own state: the speaker, the termination request, the
// printer device and the folders kept. The installed terminal backend and the faults a test
// has injected are kept: they are what the program (or the test) has chosen to run on.
void resetPlatform();
