/*
 * Puts the global state shared by the conversion modules back to its start values, through each
 * module's own reset or, for the track configuration and transfer, by assigning a fresh object.
 */
#include "convert/convert_reset.h"

#include "convert/conversion_choices.h"
#include "convert/conversion_state.h"
#include "convert/drum_map.h"
#include "convert/map_file.h"
#include "convert/patch_map.h"
#include "convert/track_config.h"
#include "convert/track_to_ts10.h"
#include "convert/ts10_writer.h"
#include "smf/smf_reset.h"

void resetConvert() {
    resetSmf();
    resetConversionState();
    resetConversionChoices();
    resetDrumMap();
    resetPatchMap();
    resetMapDescription();
    resetTsTrackSetup();
    trackConfig = TrackConfig{};
    resetTs10Writer();
    trackTransfer = SmfTrackTransferState{};
}
