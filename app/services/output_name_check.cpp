/*
 * One look at the output name fills `seen`, which settles whether to write, ask or refuse, and
 * which the caller then passes on so the question can show the file's own name.
 */
#include "app/services/output_name_check.h"

#include "console/file_text.h"
#include "console/messages.h"
#include "console/screen.h"

OutputNameCheck checkOutputName(const std::string& dosPath, SeenTarget& seen) {
    seen = seenOutputName(dosPath);
    if (seen.kind == OutputTarget::Free) return OutputNameCheck::Free;
    if (replaceableTarget(seen.kind)) return OutputNameCheck::AskToReplace;
    showMessage("Error - " + dosPath + " " + targetDescription(seen.path) + "; not replaced");
    return OutputNameCheck::Refused;
}

void nameTheFileToReplace(const std::string& dosPath, const SeenTarget& seen) {
    const std::string own = ownNameWhereItDiffers(dosPath, seen);
    if (own.empty()) return;
    const size_t slash = dosPath.rfind('/');
    const std::string given = " " + dosPath.substr(slash == std::string::npos ? 0 : slash + 1) + " is ";
    // Columns from the cursor to the window's right edge, both included: 80 columns with the
    // cursor at 11 leave 70.
    const int room = console.window.right - console.window.left + 1 - (whereX() - 1);
    // At least one column must remain for the own name, which also keeps the unsigned subtraction
    // below from wrapping.
    if (room <= static_cast<int>(given.size())) return;
    writeText(given);
    writeFileText(cutFileText(own, static_cast<size_t>(room) - given.size()));
}

std::string nameTakenMessage(const std::string& dosPath, bool nameTaken) {
    if (!nameTaken) return "";
    return " Error - " + dosPath + " appeared while converting; it was not replaced.";
}
