/*
 * Prepares the headless terminal and work window, then calls the handler from the menu's table;
 * the range check comes first because function indexes that table.
 */
#include "support/shell/menu_function.h"

#include <stdexcept>

#include "app/services/app_state.h"
#include "app/shell/main_functions.h"
#include "console/screen.h"
#include "support/console/headless.h"

void runMenuFunction(uint8_t function, std::string_view keys) {
    if (function < 1 || function > kFunctionConvertMidi) throw std::invalid_argument("F1 to F4 only");
    startHeadless(keys);
    setWorkWindow();
    shell.mainFunction = function;
    mainFunctionHandlers[function]();
}
