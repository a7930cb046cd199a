/*
 * Sorts a target name into free, replaceable or refused, and words the message for a name taken
 * meanwhile.
 */
#include "app/services/output_name_check.h"

#include "console/messages.h"
#include "platform/dos_names.h"
#include "platform/output_target.h"

OutputNameCheck checkOutputName(const std::string& dosPath) {
    const OutputTarget there = outputTargetOf(dosPath);
    if (there == OutputTarget::Free) return OutputNameCheck::Free;
    if (replaceableTarget(there)) return OutputNameCheck::AskToReplace;
    // The user sees the DOS path as given, while the description is made from its resolved form.
    showMessage("Error - " + dosPath + " " + targetDescription(resolveDosPath(dosPath)) + "; not replaced");
    return OutputNameCheck::Refused;
}

std::string nameTakenMessage(const std::string& dosPath, bool nameTaken) {
    if (!nameTaken) return "";
    return " Error - " + dosPath + " appeared while converting; it was not replaced.";
}
