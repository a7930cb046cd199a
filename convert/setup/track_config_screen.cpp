#include "convert/setup/track_config_screen.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "app/services/input_trouble.h"
#include "app/services/settings.h"
#include "app/services/write_trouble.h"
#include "console/colours.h"
#include "console/editor.h"
#include "console/keys.h"
#include "console/messages.h"
#include "console/prompts.h"
#include "console/screen.h"
#include "convert/track_config.h"
#include "core/byte_reader.h"
#include "platform/dir_search.h"
#include "platform/dos_names.h"
#include "platform/file_io.h"
#include "platform/pc_keys.h"
#include "tsfile/container.h"
#include "tsfile/ts10_format.h"

namespace {

constexpr int kConfigDelayMs = 700;   // time to read " Completed." before the menu returns

// No separator is added, so the directory setting has to bring its own. The result is a DOS-style
// path, which resolveDosPath() turns into one for the system calls.
std::string configPath() { return settings.otherDirectory + kTrackConfigFileName; }

void drawConfigScreen() {
    clearWindow();
    setColour(kHeadingColour);
    gotoXY(24, 2);
    writeText("S E T   C O N F I G U R A T I O N");
    newLine();
    newLine();
    setColour(kTextColour);
    newLine();
    showStatusLine("Set Track and Midi Configuration");
    gotoXY(2, 4);
    writeText(" This Function copies all track and midi parameters from the ");
    writeText("Sequence Data.");
    newLine();
    writeText("  This information is stored in a configuration file (");
    writeText(kTrackConfigFileName);
    writeText("), and is");
    newLine();
    writeText("  used to configure the tracks when converting from Standard ");
    writeText("Midi Files.");
    newLine();
    newLine();
}

// False, with the reason in a message, when the old configuration cannot be removed.
bool deleteConfigFile() {
    if (::unlink(resolveDosPath(configPath()).c_str()) == 0) return true;
    showMessage("Error - " + fileFailureText(FileFailure{configPath(), FileOperation::Remove, errno}, true));
    return false;
}

// The first 850 bytes of the source: its file header and its first sequence entry. False
// when the file is shorter, so that no part of the copy is undefined, or when it cannot be
// read (inputFailed() then tells why).
bool readConfigSource(const std::string& sourcePath, std::vector<uint8_t>& bytes) {
    // When the file does not open, `bytes` stays empty, so the caller must test the result before
    // it looks at the contents.
    if (!openInputFile(sourcePath)) return false;
    const bool whole = inputFileSize() >= kTrackConfigFileSize;
    if (whole) {
        bytes.resize(kTrackConfigFileSize);
        for (uint8_t& b : bytes) b = readByte();
    }
    closeInputFile();
    // A read error can occur in the middle of the loop, so the right size alone does not prove
    // that the bytes are good.
    return whole && !inputFailed();
}

// Needs the full copy, since the type byte is fetched without a check of the size.
bool holdsSequenceData(const std::vector<uint8_t>& bytes) {
    return sequenceEntryCount(bytes[kFileTypeOffset]) != 0;
}

void copyConfiguration(const std::string& name) {
    std::vector<uint8_t> bytes;
    const bool read = readConfigSource(settings.otherDirectory + name + settings.ts10Extension, bytes);
    // A file that cannot be read is named with the reason; no configuration is made.
    if (tellInputFailure()) return;
    if (!read || !holdsSequenceData(bytes)) {
        writeText("\a  Error - " + name + " doesn't contain Sequence Data.");
        newLine();
        pressAnyKeyToExit();
        return;
    }
    writeText("  Creating Configuration File . . . ");
    // The old configuration was removed at the user's word: the name must be free.
    const FileFailure failure =
        replaceFileContents(resolveDosPath(configPath()), std::string(bytes.begin(), bytes.end()), {});
    if (tellWriteFailure(failure)) return;
    writeText(" Completed.");
    newLine();
    pauseMs(kConfigDelayMs);
}

}  // namespace

void createTrackConfig() {
    drawConfigScreen();
    if (fileExists(configPath())) {
        writeText("  The Configuration File already exists.");
        newLine();
        newLine();
        writeText("  Do you want to remove it? ");
        askYesNo();
        if (lastKey != 'Y' || !deleteConfigFile()) return;
        newLine();
        newLine();
    }
    writeText("  Enter File Name of Sequence Data: ");
    std::string name;
    editLine(kDosStemLength, name);
    newLine();
    newLine();
    if (!name.empty()) {
        if (fileExists(settings.otherDirectory + name + settings.ts10Extension)) {
            copyConfiguration(name);
        } else {
            writeText("\a  Error - Sequence File " + name + " Doesn't Exist.");
            newLine();
            pressAnyKeyToExit();
        }
    }
    lastKey = kKeyBlank;
}
