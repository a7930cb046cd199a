#pragma once

// Start values of the shared services (the shell state, the settings, the file list, the map
// loaders of the options) and of the console and core below them.
void resetAppServices();
