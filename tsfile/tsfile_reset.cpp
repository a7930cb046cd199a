/*
 * Puts the shared state back by calling each module's own reset, and by direct assignment for the
 * listing context and the program listing pointer.
 */
#include "tsfile/tsfile_reset.h"

#include "app/services/services_reset.h"
#include "tsfile/browser.h"
#include "tsfile/browser_state.h"
#include "tsfile/container.h"
#include "tsfile/listing_context.h"
#include "tsfile/program_record.h"
#include "tsfile/track_listing.h"

void resetTsfile() {
    resetAppServices();
    resetSeqFileImage();
    resetTs10Browser();
    resetListing();
    listingContext = ListingContext{};
    resetProgramDisplay();
    programListing = nullptr;
}
