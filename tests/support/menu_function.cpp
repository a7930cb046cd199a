/*
 * Runs one of the main menu's functions F1 to F4 on scripted keys, refusing other numbers before
 * they can index the handler table.
 */
#include "support/menu_function.h"

#include <stdexcept>

#include "app/app_state.h"
#include "app/shell_functions.h"
#include "console/screen.h"
#include "support/headless.h"

void runMenuFunction(uint8_t function, std::string_view keys) {
    if (function < 1 || function > kFunctionConvertMidi) throw std::invalid_argument("F1 to F4 only");
    startHeadless(keys);
    setWorkWindow();
    shell.mainFunction = function;
    mainFunctionHandlers[function]();
}
