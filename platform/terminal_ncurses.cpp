#include "platform/terminal_ncurses.h"

#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <curses.h>

#include <chrono>
#include <csignal>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <string>

#include "platform/charset.h"
#include "platform/key_decoding.h"
#include "platform/termination.h"

namespace {

// The rest of an escape sequence follows its ESC at once; a lone ESC is the Esc key after
// this long, short enough that nobody notices a delay.
constexpr int kEscapeWaitMs = 25;
// How often a key wait looks up from the keyboard to see whether the program should end.
constexpr int kKeyPollMs = 100;
// A read that fails at once this many times in a row means the terminal has gone away.
constexpr int kMaxFailedReads = 50;

// PC colour numbers to the terminal's: the PC counts blue, green, cyan, red..., ANSI red,
// green, yellow, blue...
constexpr short kAnsiOf[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                              COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

bool noColourRequested() {
    const char* setting = std::getenv("NO_COLOR");
    return setting != nullptr && *setting != '\0';
}

bool localeSpeaksUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

int64_t monotonicMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

class NcursesTerminal : public TerminalBackend {
public:
    NcursesTerminal();
    bool colourDisplay() override { return colour_; }
    void present(const ScreenImage& image) override;
    bool keyWaiting() override;
    PcKey readKey() override;
    void pause(int milliseconds) override;
    void ringBell() override { ::beep(); }
    int64_t nowMs() override { return monotonicMs(); }
    void suspend() override;
    void resume() override;
    void finish(const ScreenImage& image) override;

private:
    void setUpColours();
    void paint();
    void paintTooSmall();
    attr_t cellAttributes(uint8_t attribute, short& pair) const;
    void putCell(int row, int column, const ScreenCell& cell);
    // Moves what the terminal has sent into `pending_`; false when nothing came in time.
    bool receive(int waitMs);
    std::optional<PcKey> takeKey(bool inputPaused);

    bool colour_ = true;
    bool sixteenColours_ = false;
    bool utf8_ = true;
    bool finished_ = false;
    ScreenImage image_;
    std::u32string pending_;
    int failedReads_ = 0;
};

NcursesTerminal::NcursesTerminal() {
    std::setlocale(LC_ALL, "");
    utf8_ = localeSpeaksUtf8();
    set_escdelay(kEscapeWaitMs);
    initscr();
    cbreak();   // Control-C stays a signal and ends the program through its exit screen
    noecho();
    nonl();
    keypad(stdscr, FALSE);   // escape sequences are decoded here, the same on every terminal
    intrflush(stdscr, FALSE);
    meta(stdscr, TRUE);
    colour_ = has_colors() && !noColourRequested();
    if (colour_) setUpColours();
}

void NcursesTerminal::setUpColours() {
    start_color();
    sixteenColours_ = COLORS >= 16 && COLOR_PAIRS > 128;
    for (int background = 0; background < 8; ++background) {
        for (int foreground = 0; foreground < (sixteenColours_ ? 16 : 8); ++foreground) {
            int pair = 1 + background * (sixteenColours_ ? 16 : 8) + foreground;
            if (pair >= COLOR_PAIRS) continue;
            short fg = static_cast<short>(kAnsiOf[foreground & 7] + (foreground & 8));
            init_pair(static_cast<short>(pair), fg, kAnsiOf[background]);
        }
    }
}

attr_t NcursesTerminal::cellAttributes(uint8_t attribute, short& pair) const {
    int foreground = attribute & 0x0f;
    int background = (attribute >> 4) & 0x07;
    attr_t result = (attribute & 0x80) ? A_BLINK : A_NORMAL;
    pair = 0;
    if (colour_) {
        int candidate = sixteenColours_ ? 1 + background * 16 + foreground : 1 + background * 8 + (foreground & 7);
        if (candidate < COLOR_PAIRS) pair = static_cast<short>(candidate);
        if (!sixteenColours_ && (foreground & 8)) result |= A_BOLD;
        return result;
    }
    // Monochrome: a light background is shown reversed, intensity as bold.
    if (background != 0) result |= A_REVERSE;
    if (foreground & 8) result |= A_BOLD;
    if (foreground == 0 && background == 0) result |= A_INVIS;
    return result;
}

void NcursesTerminal::putCell(int row, int column, const ScreenCell& cell) {
    short pair = 0;
    attr_t attributes = cellAttributes(cell.attribute, pair);
    if (utf8_) {
        wchar_t text[2] = {static_cast<wchar_t>(cp437ToUnicode(cell.character)), L'\0'};
        cchar_t shown;
        setcchar(&shown, text, attributes, pair, nullptr);
        mvadd_wch(row, column, &shown);
        return;
    }
    char line = cp437ToLineDrawing(cell.character);
    chtype glyph = line != 0 ? NCURSES_ACS(line) : static_cast<chtype>(static_cast<unsigned char>(cp437ToAscii(cell.character)));
    mvaddch(row, column, glyph | attributes | COLOR_PAIR(pair));
}

void NcursesTerminal::paintTooSmall() {
    erase();
    curs_set(0);
    char request[80];
    std::snprintf(request, sizeof request, "Please enlarge the terminal to 80 x 25 (now %d x %d).", COLS, LINES);
    mvaddnstr(0, 0, request, COLS > 0 ? COLS : 0);
    refresh();
}

void NcursesTerminal::paint() {
    if (finished_) return;
    if (COLS < kScreenColumns || LINES < kScreenRows) {
        paintTooSmall();
        return;
    }
    for (int row = 0; row < kScreenRows; ++row)
        for (int column = 0; column < kScreenColumns; ++column) {
            // The bottom right cell of a terminal exactly 80 x 25 cannot be written without
            // scrolling it; curses reports that as an error but draws the cell.
            putCell(row, column, image_.cells[row][column]);
        }
    move(image_.cursorRow - 1, image_.cursorColumn - 1);
    curs_set(image_.cursorVisible ? 1 : 0);
    refresh();
}

void NcursesTerminal::present(const ScreenImage& image) {
    image_ = image;
    paint();
}

bool NcursesTerminal::receive(int waitMs) {
    timeout(waitMs);
    wint_t character = 0;
    int64_t started = monotonicMs();
    int result = get_wch(&character);
    if (result == ERR) {
        // A read that fails long before its time is up means the terminal is gone (hang-up).
        if (waitMs > 0 && monotonicMs() - started < waitMs / 2) {
            if (++failedReads_ >= kMaxFailedReads) requestTermination(SIGHUP);
        }
        return false;
    }
    failedReads_ = 0;
    if (result == KEY_CODE_YES) {
        if (character == KEY_RESIZE) paint();
        return true;
    }
    pending_ += static_cast<char32_t>(character);
    return true;
}

std::optional<PcKey> NcursesTerminal::takeKey(bool inputPaused) {
    while (!pending_.empty()) {
        SplitKey split = splitKey(pending_, inputPaused);
        if (split.length == 0) return std::nullopt;
        pending_.erase(0, split.length);
        if (split.key) return split.key;
    }
    return std::nullopt;
}

bool NcursesTerminal::keyWaiting() {
    while (receive(0)) {
    }
    return !pending_.empty();
}

PcKey NcursesTerminal::readKey() {
    for (;;) {
        if (std::optional<PcKey> key = takeKey(false)) return *key;
        if (terminationRequested()) return PcKey{};
        bool inSequence = !pending_.empty();
        if (!receive(inSequence ? kEscapeWaitMs : kKeyPollMs) && inSequence) {
            if (std::optional<PcKey> key = takeKey(true)) return *key;
        }
    }
}

void NcursesTerminal::pause(int milliseconds) {
    if (milliseconds > 0) napms(milliseconds);
}

void NcursesTerminal::suspend() {
    def_prog_mode();
    endwin();
}

void NcursesTerminal::resume() {
    reset_prog_mode();
    clearok(curscr, TRUE);
    paint();
}

void NcursesTerminal::finish(const ScreenImage& image) {
    if (finished_) return;
    image_ = image;
    finished_ = true;
    endwin();
    // The alternate screen is gone with curses; the last screen is written out as text so it
    // stays above the shell prompt, down to the row before the cursor.
    for (int row = 0; row < image.cursorRow - 1 && row < kScreenRows; ++row) {
        std::string line;
        for (const ScreenCell& cell : image.cells[row]) line += static_cast<char>(cell.character);
        size_t end = line.find_last_not_of(std::string(" \0", 2));
        line.erase(end == std::string::npos ? 0 : end + 1);
        if (utf8_) {
            std::fputs(cp437ToUtf8(line).c_str(), stdout);
        } else {
            for (char c : line) std::fputc(cp437ToAscii(static_cast<uint8_t>(c)), stdout);
        }
        std::fputc('\n', stdout);
    }
    std::fflush(stdout);
}

}  // namespace

std::unique_ptr<TerminalBackend> openNcursesTerminal() { return std::make_unique<NcursesTerminal>(); }
