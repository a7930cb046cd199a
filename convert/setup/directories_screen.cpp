#include "convert/setup/directories_screen.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "app/services/settings.h"
#include "app/services/write_trouble.h"
#include "console/colours.h"
#include "console/editor.h"
#include "console/keys.h"
#include "console/line_breaking.h"
#include "console/messages.h"
#include "console/prompts.h"
#include "console/screen.h"
#include "platform/dos_names.h"
#include "platform/pc_keys.h"

namespace {

// The fields, as the editor's field counter numbers them.
constexpr int kMidiDirectoryField = 1;
constexpr int kOtherDirectoryField = 2;
constexpr int kExtensionField = 3;
constexpr int kCheckField = 4;

constexpr int kValueColumn = 24;
constexpr int kDirectoryWidth = 40;       // cells of a directory field; a longer path scrolls
// Characters a directory field takes: the "/" added at the end still fits the setting.
constexpr int kDirectoryFieldCapacity = static_cast<int>(kMaxDirectoryLength) - 1;
constexpr int kExtensionWidth = 3;
constexpr int kMidiDirectoryRow = 6;
constexpr int kOtherDirectoryRow = 8;
constexpr int kExtensionRow = 10;
constexpr int kQuestionRow = 12;
constexpr int kErrorRow = 18;
constexpr int kHintRow = 20;
constexpr int kMessageColumn = 22;
constexpr int kLastColumn = kWorkWindow.right - kWorkWindow.left + 1;
constexpr int kMessageWidth = kLastColumn - kMessageColumn + 1;
constexpr int kLastRow = kWorkWindow.bottom - kWorkWindow.top + 1;

struct DirectoriesScreen {
    std::string currentDirectory;
    std::string extension;   // the characters after the dot
    bool changed = false;    // a directory field was visited
    int errorRows = 0;       // rows the error message takes from kErrorRow on
};

std::string readCurrentDirectory() {
    char buffer[PATH_MAX];
    // A current directory that has been removed has no name left; "." still names it.
    if (::getcwd(buffer, sizeof buffer) == nullptr) return ".";
    return buffer;
}

// "\" typed by a user is taken as "/".
std::string withSlashes(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

// An empty setting stands for the current directory.
const std::string& shownDirectory(const DirectoriesScreen& s, const std::string& setting) {
    return setting.empty() ? s.currentDirectory : setting;
}

// A directory shows in its field: a longer one as its end behind the mark that it is cut.
void writeValue(int row, const std::string& text) {
    gotoXY(kValueColumn, row);
    clearToEndOfLine();
    writeText(fieldView(text, kDirectoryWidth));
}

// The hint stands below the error message, on its own row when the message needs that one.
int hintRow(const DirectoriesScreen& s) { return std::max(kHintRow, kErrorRow + s.errorRows); }

void clearRowsFrom(int firstRow, int lastRow) {
    for (int row = firstRow; row <= lastRow; ++row) {
        gotoXY(kMessageColumn, row);
        clearToEndOfLine();
    }
}

// The error message and a hint that it pushed down go; the hint comes back with the next field.
void clearError(DirectoriesScreen& s) {
    clearRowsFrom(kErrorRow, hintRow(s) > kHintRow ? hintRow(s) : kErrorRow + std::max(s.errorRows, 1) - 1);
    s.errorRows = 0;
}

// A message wraps inside the frame, at blanks: row after row from the message column to the
// right edge.
void writeError(DirectoriesScreen& s, const std::string& text) {
    clearError(s);
    std::vector<std::string> rows = breakAtBlanks(text, static_cast<size_t>(kMessageWidth));
    rows.resize(std::min(rows.size(), static_cast<size_t>(kLastRow - kErrorRow)));
    for (size_t r = 0; r < rows.size(); ++r) {
        gotoXY(kMessageColumn, kErrorRow + static_cast<int>(r));
        writeText(rows[r]);
    }
    s.errorRows = static_cast<int>(rows.size());
    beep();
}

void drawDirectoriesScreen(const DirectoriesScreen& s) {
    gotoXY(2, 4);
    writeText(" This Function selects where the files are stored on the Hard Disk ");
    writeText("Drive.");
    newLine();
    const struct {
        int row;
        const char* caption;
        const std::string& value;
    } lines[] = {
        {kMidiDirectoryRow, "Store Midi Files in:  ", fieldView(shownDirectory(s, settings.midiDirectory), kDirectoryWidth)},
        {kOtherDirectoryRow, "Store Other Files in: ", fieldView(shownDirectory(s, settings.otherDirectory), kDirectoryWidth)},
        {kExtensionRow, "Midi File Extension:  ", s.extension},
    };
    for (const auto& line : lines) {
        gotoXY(2, line.row);
        setColour(kHeadingColour);
        writeText(line.caption);
        setColour(kTextColour);
        writeText(line.value);
    }
}

// A directory field. A field left as the current directory shows stays empty, so the
// setting goes on following the current directory. Paths keep the case they are typed in.
void editDirectoryField(DirectoriesScreen& s, std::string& setting, int row) {
    gotoXY(kMessageColumn, hintRow(s));
    writeText("Control-BackSpace erases entire line.");
    s.changed = true;
    const std::string before = shownDirectory(s, setting);
    std::string text = before;
    gotoXY(kValueColumn, row);
    editor.capitalWords = false;
    editScrollingLine(kDirectoryWidth, kDirectoryFieldCapacity, text);
    editor.capitalWords = true;
    // A current directory longer than a setting may be, passed without a change, is kept
    // whole instead of cut to the field (and so stays empty below).
    if (text == before.substr(0, kDirectoryFieldCapacity)) text = before;
    text = withSlashes(text);
    if (text == s.currentDirectory) text.clear();
    if (!text.empty() && text.back() != '/') text += '/';
    setting = text.substr(0, kMaxDirectoryLength);
    writeValue(row, shownDirectory(s, setting));
}

void moveFromDirectoryField(int field) {
    if (lastKeyExtended && lastKey == kScanEnd) {
        editor.fieldColumn = kCheckField;
    } else if (field == kOtherDirectoryField && lastKeyExtended && lastKey == kScanUp) {
        --editor.fieldColumn;
    } else {
        ++editor.fieldColumn;
    }
}

void editExtensionField(DirectoriesScreen& s) {
    gotoXY(kValueColumn, kExtensionRow);
    editLine(kExtensionWidth, s.extension);
    settings.midiExtension = "." + s.extension;
    if (lastKeyExtended && lastKey == kScanEnd) {
        editor.fieldColumn = kCheckField;
    } else if (lastKeyExtended && lastKey == kScanUp) {
        --editor.fieldColumn;
    } else {
        ++editor.fieldColumn;
    }
    if (editor.fieldColumn == kCheckField) {
        gotoXY(kMessageColumn, hintRow(s));
        clearToEndOfLine();
    }
}

// False, with the message and a bell, for a directory that cannot be found.
bool directoryFound(DirectoriesScreen& s, const std::string& setting) {
    if (lastKey == kKeyEsc || checkDirectory(setting)) return true;
    writeError(s, "Error - can't find " + setting);
    return false;
}

void checkAndConfirm(DirectoriesScreen& s) {
    if (!directoryFound(s, settings.midiDirectory)) {
        editor.fieldColumn = kMidiDirectoryField;
        return;
    }
    if (!directoryFound(s, settings.otherDirectory)) {
        editor.fieldColumn = kOtherDirectoryField;
        return;
    }
    clearError(s);
    gotoXY(2, kQuestionRow);
    writeText("Is this correct? ");
    askYesNoDefault('Y');
    editor.fieldColumn = lastKey == 'N' ? kMidiDirectoryField : kCheckField + 1;
}

}  // namespace

bool checkDirectory(const std::string& text) {
    std::string path = withSlashes(text);
    if (path.empty() || path == "/") return true;
    if (path.back() == '/') path.pop_back();
    struct stat info {};
    return ::stat(resolveDosPath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void editDirectories() {
    const AppSettings before = settings;
    DirectoriesScreen s;
    clearWindow();
    setColour(kHeadingColour);
    if (settings.midiExtension.size() > 1) s.extension = settings.midiExtension.substr(1, kExtensionWidth);
    gotoXY(25, 2);
    writeText("S E T U P   D I R E C T O R I E S");
    newLine();
    newLine();
    setColour(kTextColour);
    s.currentDirectory = readCurrentDirectory();
    newLine();
    showStatusLine("Setup Directories and File Extensions");
    drawDirectoriesScreen(s);

    // The screen opens on the check: with good settings the first thing asked is whether
    // they are correct.
    editor.fieldColumn = kCheckField;
    editor.upcaseKeys = false;
    while (editor.fieldColumn <= kCheckField) {
        switch (editor.fieldColumn) {
        case kMidiDirectoryField:
            editDirectoryField(s, settings.midiDirectory, kMidiDirectoryRow);
            moveFromDirectoryField(kMidiDirectoryField);
            break;
        case kOtherDirectoryField:
            editDirectoryField(s, settings.otherDirectory, kOtherDirectoryRow);
            moveFromDirectoryField(kOtherDirectoryField);
            break;
        case kExtensionField: editExtensionField(s); break;
        case kCheckField:
        default: checkAndConfirm(s); break;
        }
    }
    lastKey = kKeyBlank;
    editor.upcaseKeys = true;
    // Written only after a real change: a look at the screen in a read-only folder is no error.
    const bool different = settings.midiDirectory != before.midiDirectory ||
                           settings.otherDirectory != before.otherDirectory ||
                           settings.midiExtension != before.midiExtension;
    // One that cannot be written is named; the settings stay in force for this run.
    if (s.changed && different) tellWriteFailure(saveSettings());
}
