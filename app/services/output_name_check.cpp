#include "app/services/output_name_check.h"

#include "console/messages.h"

OutputNameCheck checkOutputName(const std::string& dosPath, SeenTarget& seen) {
    seen = seenOutputName(dosPath);
    if (seen.kind == OutputTarget::Free) return OutputNameCheck::Free;
    if (replaceableTarget(seen.kind)) return OutputNameCheck::AskToReplace;
    showMessage("Error - " + dosPath + " " + targetDescription(seen.path) + "; not replaced");
    return OutputNameCheck::Refused;
}

std::string nameTakenMessage(const std::string& dosPath, bool nameTaken) {
    if (!nameTaken) return "";
    return " Error - " + dosPath + " appeared while converting; it was not replaced.";
}
