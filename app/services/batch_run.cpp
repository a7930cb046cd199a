#include "app/services/batch_run.h"

#include <algorithm>
#include <string_view>

#include "app/services/file_list.h"
#include "app/services/settings.h"
#include "console/file_text.h"
#include "console/messages.h"
#include "console/screen.h"
#include "core/reporter.h"
#include "platform/termination.h"

namespace {

// In a batch run a message is one line of the running report, and a note on the file.
void messageAsNote(std::string_view text) {
    newLine();
    writeText(text);
    newLine();
    // Several messages may be printed for one file, but the settled flag lets only the first
    // become its reason.
    batchFileNotConverted(withoutBlanksAround(text));
}

void settleCurrentFile() {
    if (!batchRun.currentFile.empty() && !batchRun.currentSettled)
        batchRun.notConverted.push_back({batchRun.currentFile, "not converted"});
    batchRun.currentFile.clear();
    batchRun.currentDamage.clear();
    batchRun.currentWarnings.clear();
    batchRun.currentSettled = false;
}

}  // namespace

void beginBatchRun() {
    resetBatchRun();
    batchRun.active = true;
    messageInstead = messageAsNote;
}

void batchFileTaken(const std::string& stem) {
    // Nothing waits for a key in a batch run: a request to end is looked at between files.
    honourTermination();
    settleCurrentFile();
    batchRun.currentFile = stem;
}

void batchFileConverted(const std::string& writtenPath) {
    if (!batchRun.active) return;
    ++batchRun.converted;
    batchRun.written.push_back(writtenPath);
    batchRun.currentSettled = true;
    if (!batchRun.currentDamage.empty()) batchRun.cutShort.push_back({batchRun.currentFile, batchRun.currentDamage});
    const std::vector<std::string>& w = batchRun.currentWarnings;
    if (w.empty()) return;
    const std::string more = w.size() == 1 ? "" : " (and " + std::to_string(w.size() - 1) + " more)";
    batchRun.warned.push_back({batchRun.currentFile, "converted; " + w.front() + more});
}

void batchFileDamaged(const std::string& reason) {
    // The first damage said is the one named.
    if (batchRun.active && batchRun.currentDamage.empty()) batchRun.currentDamage = reason;
}

void batchFileNotConverted(const std::string& reason) {
    if (!batchRun.active) return;
    // One reason per file: the first one said is the one that stopped it.
    if (batchRun.currentSettled) return;
    batchRun.notConverted.push_back({batchRun.currentFile, reason});
    batchRun.currentSettled = true;
}

void endBatchRun() {
    // No further file will be taken to settle the last one, so it is settled here.
    settleCurrentFile();
    messageInstead = nullptr;
}

bool batchRunRefusedForMaps() {
    for (const MapOptionFault* fault : {&settings.patchMapFault, &settings.drumMapFault})
        if (!fault->file.empty()) batchRun.refusals.push_back(fault->file + ": " + fault->reason + "; no file is converted");
    return !batchRun.refusals.empty();
}

void BatchReporter::warning(const std::string& text) {
    if (batchRun.active) batchRun.currentWarnings.push_back(text);
}

void BatchReporter::damage(const std::string& text) { batchFileDamaged(text); }

bool writtenInThisRun(const std::string& path) {
    // The comparison is by exact text, so the path must be given in the same form as
    // batchFileConverted got it.
    return std::find(batchRun.written.begin(), batchRun.written.end(), path) != batchRun.written.end();
}

std::string batchSummaryText() {
    std::string text = std::to_string(batchRun.converted) +
                       (batchRun.converted == 1 ? " file converted" : " files converted");
    if (!batchRun.notConverted.empty())
        text += ", " + std::to_string(batchRun.notConverted.size()) + " not converted";
    text += "\n";
    // A reason or a warning may quote a name from a file, and the summary goes to the terminal
    // the menus ran in, which speaks UTF-8: an old name's bytes are taken from the PC character
    // set, as on the screen, and no control character reaches the terminal.
    const auto line = [&text](const std::string& said) { text += "  " + printableText(utf8TextOf(said)) + "\n"; };
    for (const std::string& refusal : batchRun.refusals) line(refusal);
    for (const BatchFileNote& note : batchRun.notConverted) line(note.file + ": " + note.reason);
    for (const BatchFileNote& note : batchRun.cutShort) line(note.file + ": converted, but " + note.reason);
    for (const BatchFileNote& note : batchRun.warned) line(note.file + ": " + note.reason);
    if (const std::string leftOut = filesLeftOutText(); !leftOut.empty()) text += "  " + leftOut + "\n";
    if (!fileList.folderTrouble.empty()) text += "  " + fileList.folderTrouble + "\n";
    if (!settings.fileNote.empty()) line(settings.fileNote);  // it quotes a line of the file
    return text;
}

int batchExitStatus() {
    const bool whole = batchRun.notConverted.empty() && batchRun.cutShort.empty() && batchRun.refusals.empty();
    return whole && fileList.leftOut == 0 && fileList.folderTrouble.empty() ? 0 : 1;
}

void resetBatchRun() {
    // This has to be read before the assignment below clears the flag; without a begun run,
    // messageInstead is left alone.
    if (batchRun.active) messageInstead = nullptr;
    batchRun = BatchRun{};
}
