/*
 * Turns the choices set before a conversion into its directory, sequence name and track selection;
 * directory and name fall back on the settings and the destination name.
 */
#include "convert/conversion_choices.h"

#include <algorithm>

#include "app/services/settings.h"
#include "convert/conversion_state.h"
#include "convert/track_selection.h"

void resetConversionChoices() { conversionChoices = ConversionChoices{}; }

std::string destinationDirectory() {
    return conversionChoices.destinationGiven ? conversionChoices.destinationDirectory : settings.otherDirectory;
}

std::string sequenceNameOf(const std::string& destinationName) {
    return conversionChoices.sequenceName.empty() ? destinationName : conversionChoices.sequenceName;
}

bool selectGivenTracks(int limit) {
    const int first = firstTransferTrack();
    const int last = lastTransferTrack();
    const std::vector<int>& given = conversionChoices.tracks;
    // An empty list passes, so the result is then true with nothing selected.
    const bool allTransferable = std::all_of(given.begin(), given.end(), [&](int t) { return t >= first && t <= last; });
    for (int t = first; t <= last; ++t) {
        SmfTrackChoice& choice = conversion.tracks[static_cast<size_t>(t)];
        // One bad track clears them all: with tracks 2 to 5 transferable, {3, 9} selects none.
        choice.selected = allTransferable && std::find(given.begin(), given.end(), t) != given.end();
        choice.ts10Track = 0;
    }
    renumberTracks(limit);
    return allTransferable;
}
