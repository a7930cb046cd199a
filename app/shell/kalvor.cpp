/*
 * Runs the child program and redraws the frame when it returns zero; any other result appears as a
 * number beside the menu prompt.
 */
#include "app/shell/kalvor.h"

#include <string>

#include "app/shell/screen_frame.h"
#include "console/keys.h"
#include "console/messages.h"
#include "console/screen.h"
#include "platform/child_program.h"
#include "platform/pc_keys.h"

void launchKalvor() {
    int error = runChildProgram(kKalvorProgram, "SHELL");
    if (error != 0) {
        gotoXY(31, 18);
        clearToEndOfLine();
        writeText("  Error Code: " + std::to_string(error));
        showMessage(" ERROR - Exit this Program to Run KVR ");
        // An Esc left in lastKey would end the loop in runMainMenu.
        lastKey = kKeyBlank;
        return;
    }
    drawScreenFrame();
}
