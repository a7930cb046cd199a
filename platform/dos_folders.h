#pragma once

// Folders read once. A folder's DOS names depend on all its entries, so finding one file by
// its DOS name, or learning that a name is free, means reading the whole folder. While a
// command or a file list runs (a FolderReadScope is open), each folder is read the first time
// it is asked about and kept; what the program itself places in it or takes from it is kept
// in step, so each further question costs no read and a run over thousands of files costs
// one read of each folder. Outside a scope every question reads the folder afresh. A change
// by another program while a scope is open is not seen by these questions; the files the
// program writes are placed so that they never replace such a change (output_target.h).

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/dos_names.h"

// One folder as read, with what the program placed there since.
struct DosFolder {
    bool readable = false;
    std::map<std::string, DosDirEntry> entries;                 // files and directories, by real name
    std::unordered_map<std::string, std::string> realByDosName;  // DOS name -> real name
    // Real name in capitals -> the first real name, in order, that reads so: the entry a name
    // given in another case finds.
    std::unordered_map<std::string, std::string> realByUpperName;
    // The same for what is no DOS file (a FIFO, a device, a socket, a symlink that leads
    // nowhere), which still takes a name.
    std::unordered_map<std::string, std::string> otherByUpperName;
    DosNameAssignment assignment;
    std::string lastAliased;    // the greatest real name that has an alias
    bool aliasesStale = false;  // an entry placed since would renumber aliases: read again for them
};

// A read that has taken this long so far is told about, once, where someone listens.
constexpr int64_t kSlowFolderReadMs = 1000;
using SlowFolderReadNotice = void (*)(const std::string& directory);

struct DosFolderState {
    int openScopes = 0;   // FolderReadScopes open; while above 0, folders are kept
    int64_t reads = 0;    // folders read from the disk, for the tests that count them
    SlowFolderReadNotice slowReadNotice = nullptr;  // says what takes so long (a screen line)
    int64_t slowReadMs = kSlowFolderReadMs;         // tests make every read slow
    std::map<std::pair<uint64_t, uint64_t>, DosFolder> kept;  // by device and inode
    DosFolder unkept;     // the last folder read outside a scope
};
inline DosFolderState dosFolders;

// Keeps each folder read while it lives; scopes nest.
class FolderReadScope {
public:
    FolderReadScope();
    ~FolderReadScope();
    FolderReadScope(const FolderReadScope&) = delete;
    FolderReadScope& operator=(const FolderReadScope&) = delete;
};

// The folder at a Linux path ("" is the current directory), read when it is not kept. With
// `needAliases` a folder whose aliases went stale is read again. The folder stays valid until
// the next call.
const DosFolder& dosFolder(const std::string& directory, bool needAliases);

// The real name of a folder's entry of any kind (a FIFO too) whose name is `name` without
// regard to case; "" when there is none.
std::string entryNameInAnyCase(const std::string& directory, const std::string& name);

// What the program did to a folder (Linux paths), for the folders kept: an entry placed at a
// path (a finished file put in place, a file created), and an entry taken away.
void noteEntryPlaced(const std::string& path);
void noteEntryRemoved(const std::string& path);
// Every folder kept is read again when next asked about (after a child program ran, or after
// folders were made).
void forgetFolders();

void resetDosFolders();
