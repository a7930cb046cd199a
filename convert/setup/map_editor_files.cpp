/*
 * Handles the start and the end of a map editing session for editors that supply their own
 * extension and loader. Opening asks for a name and loads that map over the caller's default;
 * saving first collects the answers and writes only in a separate call. MapSaving carries the
 * description record and the file to replace from one to the other. The name is the caller's own
 * string and is changed in place.
 */
#include "convert/setup/map_editor_files.h"

#include "app/services/file_name_text.h"
#include "app/services/output_name_check.h"
#include "app/services/settings.h"
#include "app/services/write_trouble.h"
#include "console/colours.h"
#include "console/editor.h"
#include "console/keys.h"
#include "console/messages.h"
#include "console/prompts.h"
#include "console/screen.h"
#include "convert/setup/map_grid.h"
#include "platform/dir_search.h"
#include "platform/dos_names.h"
#include "platform/file_io.h"
#include "platform/pc_keys.h"

// Nothing is inserted between the parts: otherDirectory must bring its own separator and the
// extension its dot.
std::string mapFilePath(const std::string& name, std::string_view extension) {
    return settings.otherDirectory + name + std::string(extension);
}

void loadMapToEdit(const std::string& name, std::string_view extension, MapFileLoader load) {
    if (name.empty() || !fileExists(mapFilePath(name, extension))) return;
    if (load(mapFilePath(name, extension)) == SetupFileStatus::Damaged)
        showMessage("Error - Can't Read " + name + std::string(extension));
}

void openMapEditor(int titleColumn, std::string_view title, std::string_view namePrompt, std::string& name,
                   std::string_view extension, MapFileLoader load) {
    gotoXY(titleColumn, 1);
    writeText(title);
    newLine();
    newLine();
    setColour(kTextColour);
    // Cleared before loading, so a new map does not inherit the description of the last one.
    resetMapDescription();
    newLine();
    showStatusLine("Press ENTER to start a new file");

    gotoXY(2, 3);
    writeText(namePrompt);
    editLine(static_cast<int>(kMaxMapNameLength), name);
    name = fileNameFromText(name);
    loadMapToEdit(name, extension, load);
}

bool askMapSaving(const std::string& namePrompt, std::string& name, std::string_view extension, MapSaving& saving) {
    setColour(kTextColour);
    showStatusLine("");
    askOnQuestionRow("Do you want to save these settings? ");
    askYesNo();
    if (lastKey != 'Y') return false;

    askOnQuestionRow(namePrompt);
    editLine(static_cast<int>(kMaxMapNameLength), name);
    if (lastKey == kKeyEsc) return false;
    // The clean-up may change the typed text, so the empty test and the path use its result.
    name = fileNameFromText(name);
    if (name.empty()) return false;
    const std::string path = mapFilePath(name, extension);
    const OutputNameCheck check = checkOutputName(path, saving.replacing);
    if (check == OutputNameCheck::Refused) return false;
    if (check == OutputNameCheck::AskToReplace) {
        // The row above the question, its text in line with the question's.
        gotoXY(1, kGridQuestionRow - 1);
        nameTheFileToReplace(path, saving.replacing);
        askOnQuestionRow("\aOverwrite Existing File? ");
        askYesNo();
        if (lastKey != 'Y') return false;
    }

    askOnQuestionRow("Enter Description: ");
    std::string description = mapDescriptionText();
    editLine(static_cast<int>(kMapDescriptionMaxText), description);
    saving.record = descriptionRecord(description);
    // Keeps the description in memory equal to the record about to be written.
    setMapDescription(saving.record.data());
    // The key that ended the description is not checked here; the patch editor drops the save when
    // it was Escape.
    return true;
}

void writeMapFile(const std::string& name, std::string_view extension, const std::vector<uint8_t>& bytes,
                  const SeenTarget& replacing) {
    // Built from a range, the string keeps zero bytes, at which a C string would end.
    const FileFailure failure = replaceFileContents(resolveDosPath(mapFilePath(name, extension)),
                                                    std::string(bytes.begin(), bytes.end()), replacing);
    tellWriteFailure(failure);
}
