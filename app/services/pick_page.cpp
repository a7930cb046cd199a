#include "app/services/pick_page.h"

#include <algorithm>
#include <string>

#include "app/services/app_state.h"
#include "app/services/settings.h"
#include "console/colours.h"
#include "console/editor.h"
#include "console/file_text.h"
#include "console/keys.h"
#include "console/messages.h"
#include "console/screen.h"
#include "platform/dos_names.h"
#include "platform/pc_keys.h"

namespace {

constexpr int kTitleColumn = 21;
constexpr int kTitleRow = 2;
constexpr int kPageNumberColumn = 68;
constexpr int kEntryColumns[kFilesPerRow] = {4, 19, 34, 49, 64};
constexpr size_t kMaxMaskLength = 39;
constexpr int kStatusRow = 25;
// Columns a picked file's path needs behind a screen's name to say anything: the blank, the
// frame, the mark that it is cut and a few letters.
constexpr int kMinPickedPathRoom = 12;

struct KindTexts {
    const char* title;
    const char* listStatus;
    const char* convertStatus;
    const char* viewStatus;
    const char* emptyFirstLine;
    const char* emptySecondLine;
    uint8_t listFunction;  // mainFunction that lists this kind
    uint8_t viewFunction;  // ... that views it; the third one converts
};

const KindTexts& textsOf(FileKind kind) {
    static const KindTexts ts10{" E N S O N I Q   T S - 1 0   F I L E S", "List TS-10 Sequences",
                                "Convert TS-10 Sequences", "View TS-10 Sequences", "No Ensoniq Files Found in ",
                                "Select another Directory or Read Files from Ensoniq Diskettes.",
                                kFunctionListTs10, kFunctionViewTs10};
    static const KindTexts midi{"S T A N D A R D   M I D I   F I L E S", "List SMF Sequences",
                                "Convert SMF Files to TS-10", "View SMF Sequences", "No Midi Files Found in ",
                                "Select another Directory or Copy Midi Files using MS-DOS.",
                                kFunctionListMidi, kFunctionViewMidi};
    return kind == FileKind::Ts10 ? ts10 : midi;
}

const std::string& directoryOf(FileKind kind) {
    return kind == FileKind::Ts10 ? settings.otherDirectory : settings.midiDirectory;
}

// Gives a reference, so rememberPickPage can assign through it as well as openPickPage read from
// it.
int32_t& rememberedPage(FileKind kind) {
    return kind == FileKind::Ts10 ? shell.ts10ListPage : shell.midiListPage;
}

// Places of the biggest number of the list: the number prompt's field is that wide (at least
// 2) and the numbers on the page too (at least 3), so 1,000 and 10,000 names fit.
int numberPlaces(int32_t value) {
    // Counts divisions by ten: 999 gives 3 and 10000 gives 5. Zero still takes one place.
    int places = 1;
    for (; value >= 10; value /= 10) ++places;
    return places;
}

std::string rightAligned(int32_t value, int width) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    return text;
}

// A path on the status row at a column, in black on light grey, framed in dark grey or not.
void writeStatusPath(int column, const std::string& text, bool framed) {
    if (!framed) {
        writeAt(column, kStatusRow, kBarTextColour, kBarBackground, text);
        return;
    }
    writeAt(column, kStatusRow, kDarkGrey, kBarBackground, "[");
    writeAt(column + 1, kStatusRow, kBarTextColour, kBarBackground, text);
    writeAt(column + 1 + static_cast<int>(text.size()), kStatusRow, kDarkGrey, kBarBackground, "]");
}

// The upper bound is at least 1 even for an empty list, which std::clamp needs to have valid
// bounds.
void clampPageNumber() { editor.pageNumber = std::clamp(editor.pageNumber, 1, pickPageCount()); }

void drawEmptyListLines(FileKind kind) {
    const KindTexts& texts = textsOf(kind);
    const std::string& directory = directoryOf(kind);
    gotoXY(2, 3);
    writeText(texts.emptyFirstLine);
    // A folder named in UTF-8 shows one cell per character; one too long for the row shows its
    // end, cut from the left, so that it never runs into the line below.
    const int room = kScreenColumns - 2 - 1 - static_cast<int>(std::string_view(texts.emptyFirstLine).size());
    if (directory.empty()) writeText("the Current Directory.");
    else writeCharacters(fieldView(screenTextOf(directory).cells, room));
    gotoXY(2, 5);
    writeText(texts.emptySecondLine);
}

// The prompt stands below the last row of entries: lower the fuller the page is.
int promptRow() {
    // At five names a row, 80 names fill 16 rows, 85 fill 17, and from 86 on the eighteenth row is
    // in use.
    if (shell.fileCount <= 80) return 20;
    if (shell.fileCount < 86) return 21;
    return 22;
}

// A number above the list is asked again, on both pages: leaving the MIDI page on a number
// typed one too high would look like being thrown out. Batch mode's end of the list is its own.
bool pickFinished() {
    if (lastKey == kKeyEsc && !lastKeyExtended) return true;
    return lastKey == kKeyEnter && !lastKeyExtended && shell.pickNumber <= shell.fileCount;
}

}  // namespace

const char* functionWord(FileKind kind) {
    const KindTexts& texts = textsOf(kind);
    if (shell.mainFunction == texts.listFunction) return "List: ";
    return shell.mainFunction == texts.viewFunction ? "View: " : "Convert: ";
}

void takeListedFile(int32_t number) {
    shell.selectedFile = fileList.names[number];
    shell.selectedRealName = fileList.realNames[number];
}

const std::string& pickedFileName() {
    // A name that DOS shows as it is keeps its stem, as the list shows it.
    const bool alias = !shell.selectedRealName.empty() && !fitsDosName(shell.selectedRealName);
    return alias ? shell.selectedRealName : shell.selectedFile;
}

std::string pickedFileName(int cells) {
    // A name in UTF-8, as Linux folders hold them, shows one cell per character.
    const std::string name = screenTextOf(pickedFileName()).cells;
    if (cells <= 0) return "";
    if (name.size() <= static_cast<size_t>(cells)) return name;
    return name.substr(0, static_cast<size_t>(cells - 1)) + kFieldCutAfter;
}

void showPickedFile(FileKind kind) { showStatusWithPickedFile(kind, pickStatusText(kind)); }

void showStatusWithPickedFile(FileKind kind, std::string_view context) {
    showStatusLine(context);
    const int room = kScreenColumns - (kStatusContextColumn + static_cast<int>(context.size()));
    const std::string& name = shell.selectedRealName.empty() ? shell.selectedFile : shell.selectedRealName;
    // A page reached without a pick (a conversion started by a test) has no file to show.
    if (room < kMinPickedPathRoom || name.empty()) return;
    showOnStatusRow(context, directoryOf(kind) + name);
}

// Division truncates toward zero, so 0 files give -1 / 90 + 1 = 1; 90 files give 1 page and 91
// give 2.
int32_t pickPageCount() { return (shell.fileCount - 1) / kFilesPerPage + 1; }

const char* pickStatusText(FileKind kind) {
    const KindTexts& texts = textsOf(kind);
    if (shell.mainFunction == texts.listFunction) return texts.listStatus;
    return shell.mainFunction == texts.viewFunction ? texts.viewStatus : texts.convertStatus;
}

void showFileMask(FileKind kind) { showOnStatusRow(pickStatusText(kind), filePattern(kind)); }

void showOnStatusRow(std::string_view context, const std::string& pathText) {
    // A folder or file named in UTF-8 shows one cell per character, so it is measured in cells.
    const std::string path = screenTextOf(pathText).cells;
    const int length = static_cast<int>(std::min(path.size(), kMaxMaskLength));
    const bool framed = length < 38;
    const int column = 60 - length / 2 - (framed ? 1 : 0);
    // One blank at least between the screen's text and the path.
    const int firstFree = kStatusContextColumn + static_cast<int>(context.size()) + 1;
    if (path.size() <= kMaxMaskLength && column >= firstFree) {
        writeStatusPath(column, path, framed);
        return;
    }
    // Too long for its place: framed behind the blank, cut from its left so its end shows.
    const int cells = kScreenColumns - firstFree + 1 - 2;
    if (cells > 0) writeStatusPath(firstFree, fieldView(path, cells), true);
}

void drawPickPage(FileKind kind) {
    clearWindow();
    setColour(kHeadingColour);
    gotoXY(kTitleColumn, kTitleRow);
    writeText(textsOf(kind).title);
    if (shell.fileCount > kFilesPerPage) {
        gotoColumn(kPageNumberColumn);
        lowVideo();
        writeText("Page # " + std::to_string(editor.pageNumber));
    }
    newLine();
    // A folder of more files than a list holds says how many were left out.
    if (const std::string leftOut = filesLeftOutText(); !leftOut.empty()) {
        gotoColumn(kTitleColumn);
        lowVideo();
        writeText(leftOut);
    }
    newLine();
    // Only entries that exist are drawn, whatever page number a caller left.
    const int32_t first = std::max((editor.pageNumber - 1) * kFilesPerPage + 1, 1);
    // With 200 files, page 2 shows 91 to 180 and page 3 stops at 200. The kMaxFiles bound keeps
    // the index inside fileList.names.
    const int32_t last = std::min({editor.pageNumber * kFilesPerPage, shell.fileCount, kMaxFiles});
    const int width = std::max(3, numberPlaces(shell.fileCount));
    for (int32_t n = first; n <= last; ++n) {
        // Numbers start at 1 and columns at 0: entry 7 goes to the second column, and entry 10
        // ends its row.
        gotoColumn(kEntryColumns[(n - 1) % kFilesPerRow]);
        setColour(kHeadingColour);
        writeText(rightAligned(n, width));
        writeText(" ");
        setColour(kTextColour);
        writeText(fileList.names[n]);
        if (n % kFilesPerRow == 0) newLine();
    }
}

void showPickList(FileKind kind) {
    // A remembered page beyond the end of a list that has shrunk since would show no files.
    clampPageNumber();
    if (shell.fileCount > 0)
        drawPickPage(kind);
    else
        drawEmptyListLines(kind);
}

void writePickPrompt(FileKind kind) {
    gotoXY(2, promptRow());
    setColour(kTextColour);
    newLine();
    writeText(" Select A File to ");
    writeText(functionWord(kind));
}

void runPickPrompt(FileKind kind) {
    showPickList(kind);
    for (;;) {
        writePickPrompt(kind);
        const int32_t shownPage = editor.pageNumber;
        shell.pickNumber = enterNumber(std::max(2, numberPlaces(shell.fileCount)), shell.pickNumber);
        if (shell.pickNumber >= 0 && shell.pickNumber <= shell.fileCount)
            takeListedFile(shell.pickNumber);
        clampPageNumber();
        if (editor.pageNumber != shownPage) drawPickPage(kind);
        if (pickFinished()) break;
    }
    writeText("    ");
}

void openPickPage(FileKind kind) {
    if (console.colourDisplay) setColour(kTextColour);
    clearWindow();
    editor.pageNumber = rememberedPage(kind);
    showStatusLine(pickStatusText(kind));
    showFileMask(kind);
}

void rememberPickPage(FileKind kind, bool fileShown) {
    // Pick 90 lies on page 1 and pick 91 on page 2. Without a shown file, or with number 0, the
    // page last paged to is kept.
    if (fileShown && shell.pickNumber > 0) editor.pageNumber = (shell.pickNumber - 1) / kFilesPerPage + 1;
    rememberedPage(kind) = editor.pageNumber;
}
