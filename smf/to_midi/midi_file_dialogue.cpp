#include "smf/to_midi/midi_file_dialogue.h"

#include "app/services/file_name_text.h"
#include "app/services/output_name_check.h"
#include "app/services/settings.h"
#include "console/editor.h"
#include "console/keys.h"
#include "console/prompts.h"
#include "console/screen.h"
#include "platform/dir_search.h"
#include "platform/dos_names.h"
#include "platform/pc_keys.h"

std::string defaultMidiFileStem(const std::string& name) {
    std::string text = name;
    if (text.rfind("SEQUENCE", 0) == 0) text.erase(3, 5);
    return fileNameFromText(text);
}

std::string midiFilePath(const std::string& stem) { return settings.midiDirectory + stem + settings.midiExtension; }

MidiFileChoice askMidiFilePath(const std::string& name) {
    std::string stem = defaultMidiFileStem(name);
    writeText(" Enter Midi File Name: ");
    editLine(kDosStemLength, stem);
    newLine();
    // A field the user cleared (or a name of which no DOS file name is left) gives up like
    // an Esc: a file called only by its extension is no file the user asked for.
    const std::string fileStem = fileNameFromText(stem);
    if (lastKey == kKeyEsc || fileStem.empty()) {
        lastKey = kKeyBlank;
        return {};
    }
    MidiFileChoice choice{midiFilePath(fileStem), {}};
    const OutputNameCheck check = checkOutputName(choice.path, choice.replacing);
    if (check == OutputNameCheck::Refused) {
        lastKey = kKeyBlank;
        return {};
    }
    if (check == OutputNameCheck::AskToReplace) {
        writeText("\a");
        nameTheFileToReplace(choice.path, choice.replacing);
        newLine();
        writeText(" Overwrite Existing File? ");
        askYesNo();
        newLine();
        if (lastKey != 'Y') {
            lastKey = kKeyBlank;
            return {};
        }
    }
    return choice;
}
