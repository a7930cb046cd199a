/*
 * Settles which entries a command works through, then picks each by number and turns an unusable
 * pick into a reported failure.
 */
#include "cli/ts10_entries.h"

#include "cli/report.h"
#include "tsfile/entry_pick.h"
#include "tsfile/listing_context.h"

namespace {

// Why entry k is not listed or converted; empty when it is picked.
std::string pickRefusal(const EntryPick& pick, int count) {
    if (!pick.inDirectory)
        return "the file holds " + std::to_string(count) + (count == 1 ? " sequence" : " sequences and songs");
    if (pick.empty) return "the entry is empty";
    if (pick.damaged) return "Error in Sequencer Data (the directory places its data where none can be)";
    return "";
}

}  // namespace

std::vector<int> entriesToDo(const std::vector<int>& asked, int count) {
    // Numbers asked for pass unchecked, in their order and with repeats; pickEntryToDo refuses the
    // bad ones.
    return asked.empty() ? filledEntries(count) : asked;
}

bool pickEntryToDo(int k, int count) {
    const std::string no = pickRefusal(pickTs10Entry(k, count), count);
    if (no.empty()) return true;
    reportFailure("entry " + std::to_string(k) + ": " + no);
    return false;
}

// Only the number comes from k; the word comes from listingContext, which must still describe that
// entry.
std::string pickedEntryName(int k) { return (listingContext.isSong ? "song " : "sequence ") + std::to_string(k); }
