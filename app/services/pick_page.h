#pragma once

// The file pick pages: the files of the current list on numbered pages of 90 (five per row,
// eighteen rows), and a number prompt that picks one. PgDn and PgUp page through the list.
// The user never types a file name to open a TS-10 or MIDI file.

#include <cstdint>
#include <string>
#include <string_view>

#include "app/services/file_list.h"

constexpr int32_t kFilesPerPage = 90;
constexpr int kFilesPerRow = 5;

// (fileCount - 1) div 90 + 1: page 1 also for an empty list.
int32_t pickPageCount();

// Entry `number` of the list becomes the picked file (0 empties it): its stem and its own name.
void takeListedFile(int32_t number);
// The name of the picked file for the headers of its pages: its own name when the list shows it
// under an alias, else its stem (also for a file named without a list: a test, a benchmark).
const std::string& pickedFileName();
// The same as the screen shows it (a name in UTF-8 one cell per character) in at most `cells`
// cells: whole when it fits, else its beginning and the mark that it is cut.
std::string pickedFileName(int cells);
// Once a file is picked, its path, under the name the folder holds it by, stands on the status
// row where the file mask stood ...
void showPickedFile(FileKind kind);
// ... and behind the status text of each page of the file, where the row has room for it.
void showStatusWithPickedFile(FileKind kind, std::string_view context);

// The status-row text of the kind for the current main-menu function.
const char* pickStatusText(FileKind kind);
// The word of the current main-menu function behind the number prompts: "List: ",
// "Convert: " or "View: ".
const char* functionWord(FileKind kind);

// The search pattern of the kind on the status row, framed when there is room.
void showFileMask(FileKind kind);
// A path on the status row behind the screen's name `context`: centred around column 60,
// framed when short, as the file mask stands; where that would run into the name, framed one
// blank behind it and cut from its left, behind the mark that it is cut, so its end shows. A
// path in UTF-8 is measured and shown one cell per character.
void showOnStatusRow(std::string_view context, const std::string& path);
// The current page (editor.pageNumber) of the list, inside the work window.
void drawPickPage(FileKind kind);
// The current page of the list, or the two lines that say the list is empty.
void showPickList(FileKind kind);
// " Select A File to " and the word of the function, below the list.
void writePickPrompt(FileKind kind);
// The page-and-number dialogue. Ends with lastKey Enter or Esc, shell.pickNumber and
// shell.selectedFile set (entry 0 empties it). The caller has cleared the window, set
// editor.pageNumber from the remembered page, written the status line and the file mask.
void runPickPrompt(FileKind kind);

// What the callers do around runPickPrompt: clear the window in light green, take the
// remembered page, write the status line and the file mask ...
void openPickPage(FileKind kind);
// ... and afterwards remember the page: after a file has been shown, the page that holds it;
// otherwise the page the user left.
void rememberPickPage(FileKind kind, bool fileShown);
