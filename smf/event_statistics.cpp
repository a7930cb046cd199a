/*
 * Keeps the shared eventStats: a new track restarts only the per-track fields, and a class number
 * outside 1 to kFilterCount, such as kNoClass, marks nothing.
 */
#include "smf/event_statistics.h"

#include "app/services/settings.h"

void startTrackStatistics() {
    EventStatistics& s = eventStats;
    s.firstProgram = kNoProgram;
    s.bank = kNoBank;
    s.noteCount = 0;
    s.otherCount = 0;
    s.nameCollection.clear();
    s.firstName.clear();
    s.rolandHint = true;
    s.yamahaHint = true;
}

void markClassSeen(int eventClass) {
    if (eventClass >= 1 && eventClass <= kFilterCount) eventStats.classSeen[eventClass] = true;
}

void resetEventStatistics() { eventStats = EventStatistics{}; }
