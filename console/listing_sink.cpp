#include "console/listing_sink.h"

#include "console/keys.h"
#include "console/prompts.h"
#include "console/screen.h"

void askListingSink() {
    newLine();
    writeText(" Send Listing to Printer? ");
    askYesNoDefault('N');
    listingSink = lastKey == 'Y' ? ListingSink::Printer : ListingSink::Screen;
}
