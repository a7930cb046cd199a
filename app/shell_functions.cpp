#include "app/shell_functions.h"

// The file lists, the browsers and the setup menu are not part of the program yet; until
// they are, their menu entries return at once.
void runTs10Function() {}
void runMidiFunction() {}
void runSetupFunction() {}
