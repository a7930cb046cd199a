#include "tsfile/presets.h"

#include <algorithm>
#include <array>

#include "app/services/app_state.h"
#include "console/colours.h"
#include "console/editor.h"
#include "console/keys.h"
#include "console/prompts.h"
#include "console/screen.h"
#include "core/byte_reader.h"
#include "platform/pc_keys.h"
#include "tsfile/container.h"
#include "tsfile/name_pages.h"
#include "tsfile/param_block.h"
#include "tsfile/track_params.h"
#include "tsfile/ts10_format.h"
#include "tsfile/ts10_text.h"

namespace {

constexpr int kTwentyPresets = kMaxPresets;
constexpr int kHalfOfTwenty = kTwentyPresets / 2 * kPresetBytes;  // 480
static_assert(kMaxPresets * kPresetBytes <= static_cast<int>(kEntryBufferSize));

// The 21 bytes of a track window from buffer offset `at`; the buffer ends at 960, and the
// third window of preset 19 reaches 15 bytes beyond it.
std::array<uint8_t, kTrackWindowSize> presetWindow(int at) {
    std::array<uint8_t, kTrackWindowSize> window{};
    for (int i = 0; i < kTrackWindowSize; ++i) {
        const size_t index = static_cast<size_t>(at + i);
        if (index < seqFile.entry.size()) window[i] = seqFile.entry[index];
    }
    return window;
}

// Like the name pages of the browser: the DOS file name and the file's header text on row 2.
void showPresetPageHeader() {
    clearWindow();
    setColour(kHeadingColour);
    writeTs10PageHeader();
    newLine();
    newLine();
    setColour(kTextColour);
}

// The page fits the work window: the header on row 2 (and the preset prompt on row 4), the
// three blocks of five rows from row 5 with a blank row between them, and the track status or
// the prompt to leave on the last row, after a blank one.
constexpr int kFirstBlockRow = 5;
constexpr int kBlockRows = 5;
constexpr int kLastPageRow = kWorkWindow.bottom - kWorkWindow.top + 1;
static_assert(kFirstBlockRow + kPresetTracks * (kBlockRows + 1) == kLastPageRow);

void showPresetTracks() {
    for (int t = 1; t <= kPresetTracks; ++t) {
        gotoXY(1, kFirstBlockRow + (t - 1) * (kBlockRows + 1));
        showTrackParams(t);
    }
}

// The three track status bytes in hexadecimal and the preset's effect by its stored byte.
void showTrackStatus(int k) {
    const uint8_t* preset = seqFile.entry.data() + k * kPresetBytes;
    writeText(" Track Status: ");
    for (int i = 0; i < kPresetStatusBytes; ++i) writeText(hexByte(preset[kPresetStatusAt + i]) + "  ");
    writeText(effectName(preset[kPresetEffectAt]));
}

}  // namespace

void readPresets(int count) {
    auto& buffer = seqFile.entry;
    buffer.fill(0);
    readerSeek(kTs10HeaderSize);
    // Fixed counts: past the end of a short file the reader delivers zero bytes.
    if (count == kTwentyPresets) {
        for (int i = 0; i < kHalfOfTwenty; ++i) {
            buffer[i] = readByte();
            buffer[kHalfOfTwenty + i] = readByte();
        }
        return;
    }
    const int bytes = std::clamp(count, 0, kMaxPresets) * kPresetBytes;
    for (int i = 0; i < bytes; ++i) buffer[i] = readByte();
}

void unpackPresetTracks(int k) {
    k = std::clamp(k, 0, kMaxPresets - 1);
    for (int t = 1; t <= kPresetTracks; ++t) {
        const auto window = presetWindow(k * kPresetBytes + (t - 1) * kTrackWindowSize);
        seqFile.trackParams[t] = unpackTrackParams(window.data());
    }
}

void showOnePreset() {
    showPresetPageHeader();
    readPresets(1);
    unpackPresetTracks(0);
    showPresetTracks();
    gotoXY(1, kLastPageRow - 1);   // the prompt's line break takes it to the last row
    pressAnyKeyToExit();
}

void selectPreset(int count) {
    showPresetPageHeader();
    readPresets(count);
    const bool twenty = count == kTwentyPresets;
    const int last = std::min(count, kMaxPresets) - 1;
    int32_t number = 0;
    for (;;) {
        gotoXY(2, 4);
        writeText(twenty ? "Select a Preset (0..19): " : "Select a Preset (0..9): ");
        number = enterNumber(twenty ? 2 : 1, number);
        clearToBottom();
        if (lastKey == kKeyEsc) break;
        if (number < 0 || number > last) continue;
        unpackPresetTracks(number);
        showPresetTracks();
        gotoXY(1, kLastPageRow);
        showTrackStatus(number);
    }
    lastKey = kKeyBlank;
}
