#include "view/note_compare.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

constexpr int kKeys = 128;

struct NoteRef {
    int32_t start = 0;
    int32_t end = 0;
    int key = 0;
    size_t track = 0;
    size_t note = 0;
    bool matched = false;
};

// The notes of a picture by key, each key's in the order of their starts.
using NotesByKey = std::array<std::vector<NoteRef>, kKeys>;

NotesByKey notesByKey(const SongPicture& p) {
    NotesByKey keys;
    for (size_t t = 0; t < p.tracks.size(); ++t)
        for (size_t i = 0; i < p.tracks[t].notes.size(); ++i) {
            const PictureNote& n = p.tracks[t].notes[i];
            keys[n.key].push_back({n.start, n.end, n.key, t, i, false});
        }
    for (auto& notes : keys)
        std::stable_sort(notes.begin(), notes.end(), [](const NoteRef& a, const NoteRef& b) { return a.start < b.start; });
    return keys;
}

bool agree(const NoteRef& a, const NoteRef& b) {
    return std::abs(int64_t{a.start} - b.start) <= kAgreeingClocks && std::abs(int64_t{a.end} - b.end) <= kAgreeingClocks;
}

bool overlap(const NoteRef& a, const NoteRef& b) { return a.start < b.end && b.start < a.end; }

// A note of the first picture and one of the second taken as one note; a changed one counts once.
void pair(NoteRef& x, NoteRef& y, NoteMatch match, NoteComparison& c) {
    x.matched = y.matched = true;
    c.first[x.track][x.note] = match;
    c.second[y.track][y.note] = match;
    if (match == NoteMatch::Changed) ++c.differing;
}

// Pairs each note of `a` not yet matched with the first note of `b` not yet matched that the
// rule takes. `b`'s notes that end too early for the rest of `a` are passed over for good, and
// a note is held against at most kPairingReach notes of its key: a damaged file of thousands
// of notes on one key at one time costs no more than a few.
constexpr size_t kPairingReach = 64;

template <typename Rule>
void pairNotes(std::vector<NoteRef>& a, std::vector<NoteRef>& b, Rule pairs, NoteMatch match, NoteComparison& c) {
    size_t from = 0;
    for (NoteRef& x : a) {
        if (x.matched) continue;
        while (from < b.size() && (b[from].matched || int64_t{b[from].end} + kAgreeingClocks < x.start)) ++from;
        size_t held = 0;
        for (size_t j = from; j < b.size() && held < kPairingReach && b[j].start <= int64_t{x.end} + kAgreeingClocks; ++j) {
            NoteRef& y = b[j];
            ++held;
            if (y.matched || !pairs(x, y)) continue;
            pair(x, y, match, c);
            break;
        }
    }
}

// The first note of one key of the second picture not yet matched that starts and ends
// within one clock of x, from `from` on. The notes before `from` start too early for x and
// for every note after it in the order of starts, or are matched: they are passed over for
// good.
NoteRef* sameTimesOnKey(std::vector<NoteRef>& notes, size_t& from, const NoteRef& x) {
    while (from < notes.size() && (notes[from].matched || int64_t{notes[from].start} + kAgreeingClocks < x.start))
        ++from;
    size_t held = 0;
    for (size_t j = from; j < notes.size() && held < kPairingReach && notes[j].start <= int64_t{x.start} + kAgreeingClocks;
         ++j, ++held)
        if (!notes[j].matched && agree(x, notes[j])) return &notes[j];
    return nullptr;
}

// A note of the first picture left over and one of the second left over that start and end
// as it does, on another key, are one note whose key changed (as a note moved by octaves into
// an instrument's keys): of such notes the nearest key is taken, the lower of two as near.
void pairChangedKeys(NotesByKey& a, NotesByKey& b, NoteComparison& c) {
    std::vector<NoteRef*> left;
    for (auto& notes : a)
        for (NoteRef& x : notes)
            if (!x.matched) left.push_back(&x);
    std::stable_sort(left.begin(), left.end(), [](const NoteRef* x, const NoteRef* y) { return x->start < y->start; });
    std::array<size_t, kKeys> from{};
    for (NoteRef* x : left) {
        for (int distance = 1; distance < kKeys && !x->matched; ++distance)
            for (const int key : {x->key - distance, x->key + distance}) {
                if (key < 0 || key >= kKeys || b[static_cast<size_t>(key)].empty()) continue;
                NoteRef* y = sameTimesOnKey(b[static_cast<size_t>(key)], from[static_cast<size_t>(key)], *x);
                if (y == nullptr) continue;
                pair(*x, *y, NoteMatch::Changed, c);
                break;
            }
    }
}

std::vector<std::vector<NoteMatch>> marksFor(const SongPicture& p, NoteMatch unmatched) {
    std::vector<std::vector<NoteMatch>> marks;
    for (const PictureTrack& t : p.tracks) marks.emplace_back(t.notes.size(), unmatched);
    return marks;
}

}  // namespace

NoteComparison compareNotes(const SongPicture& first, const SongPicture& second) {
    NoteComparison c;
    c.first = marksFor(first, NoteMatch::Missing);
    c.second = marksFor(second, NoteMatch::Added);
    NotesByKey a = notesByKey(first);
    NotesByKey b = notesByKey(second);
    for (int key = 0; key < kKeys; ++key) {
        pairNotes(a[static_cast<size_t>(key)], b[static_cast<size_t>(key)], agree, NoteMatch::Agrees, c);
        pairNotes(a[static_cast<size_t>(key)], b[static_cast<size_t>(key)], overlap, NoteMatch::Changed, c);
    }
    pairChangedKeys(a, b, c);
    // Every note left without a partner went missing, or is new.
    for (const NotesByKey* notes : {&a, &b})
        for (const auto& key : *notes)
            for (const NoteRef& n : key) c.differing += n.matched ? 0 : 1;
    return c;
}

std::string differenceText(int differing) {
    return std::to_string(differing) + " notes differ";
}
