#include "platform/terminal_ncurses.h"

#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <curses.h>
#include <term.h>

#include <chrono>
#include <csignal>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <langinfo.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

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

// Raised by SIGWINCH. The program follows the terminal's size itself, before every paint and
// in every key wait, so a resize is seen also while it works without reading keys; curses
// installs no handler of its own when one is there.
volatile std::sig_atomic_t windowChanges = 0;
extern "C" void noteWindowChange(int) { windowChanges = windowChanges + 1; }

void followWindowChangeSignal() {
    struct sigaction action {};
    action.sa_handler = noteWindowChange;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;   // a resize must not break off the program's file work
    sigaction(SIGWINCH, &action, nullptr);
}

bool noColourRequested() {
    const char* setting = std::getenv("NO_COLOR");
    return setting != nullptr && *setting != '\0';
}

bool localeSpeaksUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// The erase character the terminal driver has for the keyboard (stty erase).
char32_t driverEraseCharacter() {
    struct termios settings {};
    if (tcgetattr(STDIN_FILENO, &settings) != 0) return kDefaultEraseCharacter;
    return eraseCharacterFromDriver(settings.c_cc[VERASE]);
}

bool presentCapability(const char* value) {
    return value != nullptr && value != reinterpret_cast<const char*>(-1) && *value != '\0';
}

int writeOutputByte(int byte) { return std::putchar(byte); }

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
    // Paints the last image (or the request to enlarge the terminal), after following a
    // change of the terminal's size; the whole terminal is drawn anew after a resize.
    void paint();
    void paintTooSmall();
    void followWindowSize();
    bool windowChangePending() const { return windowChanges != seenWindowChanges_; }
    bool tooSmall() const { return COLS < kScreenColumns || LINES < kScreenRows; }
    attr_t cellAttributes(uint8_t attribute, short& pair) const;
    void putCell(int row, int column, const ScreenCell& cell);
    // Moves what the terminal has sent into `pending_`; false when nothing came in time.
    bool receive(int waitMs);
    bool inputHasPaused() const { return monotonicMs() - lastInputAt_ >= kEscapeWaitMs; }
    // Turns what has come in into keys; a Control-L repaints at once and gives no key.
    void decodePending(bool inputPaused);
    // Keys typed while the screen cannot be seen are dropped: nobody could see what they did.
    void dropInput();

    bool colour_ = true;
    bool sixteenColours_ = false;
    bool utf8_ = true;
    bool finished_ = false;
    bool repaintWhole_ = true;
    int seenWindowChanges_ = -1;   // the size is taken from the terminal at the first paint
    char32_t eraseCharacter_ = kDefaultEraseCharacter;
    ScreenImage image_;
    std::u32string pending_;
    std::deque<PcKey> keys_;
    int64_t lastInputAt_ = 0;
    int failedReads_ = 0;
};

NcursesTerminal::NcursesTerminal() {
    std::setlocale(LC_ALL, "");
    utf8_ = localeSpeaksUtf8();
    eraseCharacter_ = driverEraseCharacter();
    followWindowChangeSignal();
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

void NcursesTerminal::followWindowSize() {
    if (!windowChangePending()) return;
    seenWindowChanges_ = windowChanges;
    struct winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
    resize_term(size.ws_row, size.ws_col);
    // What the terminal shows after a resize is its own affair (some move the rows, some wrap
    // them): nothing of it is trusted.
    repaintWhole_ = true;
}

void NcursesTerminal::paint() {
    if (finished_) return;
    followWindowSize();
    if (repaintWhole_) {
        repaintWhole_ = false;
        erase();
        clearok(curscr, TRUE);
    }
    if (tooSmall()) {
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
    const int changesBefore = windowChanges;
    wint_t character = 0;
    int64_t started = monotonicMs();
    int result = get_wch(&character);
    if (result == ERR) {
        // A read that fails long before its time is up means the terminal is gone (hang-up);
        // one cut short by a signal (a resize, a request to end) does not count.
        bool interrupted = windowChanges != changesBefore || terminationRequested();
        if (!interrupted && waitMs > 0 && monotonicMs() - started < waitMs / 2) {
            if (++failedReads_ >= kMaxFailedReads) requestTermination(SIGHUP);
        }
        return false;
    }
    failedReads_ = 0;
    lastInputAt_ = monotonicMs();
    // Codes of curses' own (KEY_RESIZE) say nothing the program does not follow itself.
    if (result == KEY_CODE_YES) return true;
    pending_ += static_cast<char32_t>(character);
    return true;
}

void NcursesTerminal::decodePending(bool inputPaused) {
    while (!pending_.empty()) {
        SplitKey split = splitKey(pending_, inputPaused, eraseCharacter_);
        if (split.length == 0) return;
        pending_.erase(0, split.length);
        if (split.key) keys_.push_back(*split.key);
        if (split.repaint) {
            repaintWhole_ = true;
            paint();
        }
    }
}

void NcursesTerminal::dropInput() {
    pending_.clear();
    keys_.clear();
}

bool NcursesTerminal::keyWaiting() {
    if (windowChangePending()) paint();
    while (receive(0)) {
    }
    decodePending(inputHasPaused());
    if (tooSmall()) dropInput();
    return !keys_.empty();
}

PcKey NcursesTerminal::readKey() {
    for (;;) {
        if (windowChangePending()) paint();
        if (tooSmall()) dropInput();
        if (!keys_.empty()) {
            PcKey key = keys_.front();
            keys_.pop_front();
            return key;
        }
        if (terminationRequested()) return PcKey{};
        receive(pending_.empty() ? kKeyPollMs : kEscapeWaitMs);
        decodePending(inputHasPaused());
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
    repaintWhole_ = true;
    paint();
}

void NcursesTerminal::finish(const ScreenImage& image) {
    if (finished_) return;
    image_ = image;
    finished_ = true;
    endwin();
    // The alternate screen is gone with curses, and the screen the terminal shows now may
    // hold pieces of it (a terminal enlarged meanwhile brings back rows it had pushed away).
    // It is cleared, and the last image is written out as text from the top left, so that it
    // stays above the shell prompt, down to the row before the cursor.
    if (const char* clear = tigetstr("clear"); presentCapability(clear)) tputs(clear, 1, writeOutputByte);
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

std::string ncursesTerminalProblem() {
    if (isatty(STDIN_FILENO) == 0) return "standard input is not a terminal";
    if (isatty(STDOUT_FILENO) == 0) return "standard output is not a terminal";
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') return "TERM does not name the terminal";
    int status = 0;
    if (setupterm(type, STDOUT_FILENO, &status) != OK)
        return std::string("the terminal type \"") + type + "\" is not known here";
    // A terminal that cannot place the cursor (TERM=dumb, a printing terminal) would show
    // nothing of the screens while keys still acted on them.
    bool canPlaceCursor = presentCapability(tigetstr("cup")) && tigetflag("hc") <= 0;
    del_curterm(cur_term);
    if (!canPlaceCursor) return std::string("the terminal type \"") + type + "\" cannot place the cursor";
    return "";
}

std::unique_ptr<TerminalBackend> openNcursesTerminal() { return std::make_unique<NcursesTerminal>(); }
