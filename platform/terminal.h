#pragma once

#include <cstdint>
#include <memory>

// The text screen as the program sees it: 80 columns by 25 rows of cells, each a character of
// the PC character set and an attribute byte (foreground in bits 0-3, background in bits 4-6,
// blink in bit 7). The console keeps this model; a terminal backend only paints it.
constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;

struct ScreenCell {
    uint8_t character = ' ';
    uint8_t attribute = 0x07;
};

struct ScreenImage {
    ScreenCell cells[kScreenRows][kScreenColumns];
    int cursorColumn = 1;   // 1..80
    int cursorRow = 1;      // 1..25
    bool cursorVisible = true;
};

// One key as the PC keyboard delivers it: a character code, or code 0 with the scan code of
// an extended key (function keys, arrows, Home, ...).
struct PcKey {
    uint8_t code = 0;
    uint8_t scan = 0;
    bool operator==(const PcKey&) const = default;
};

// What the program needs from a terminal. Two backends exist: the curses one for people and the
// headless one for tests; no screen knows which one it has.
class TerminalBackend {
public:
    virtual ~TerminalBackend() = default;
    virtual bool colourDisplay() = 0;                   // false selects the monochrome path
    virtual void present(const ScreenImage& image) = 0; // paint the cells and the cursor
    virtual bool keyWaiting() = 0;
    // Waits for one key. Returns early with a zero key when the program has been asked to end
    // (terminationRequested), so the caller can leave through the exit screen.
    virtual PcKey readKey() = 0;
    virtual void pause(int milliseconds) = 0;
    virtual void ringBell() = 0;
    virtual int64_t nowMs() = 0;
    // Hand the terminal to a child program and take it back afterwards.
    virtual void suspend() = 0;
    virtual void resume() = 0;
    // Give the terminal back for good; the last image stays readable above the shell prompt.
    virtual void finish(const ScreenImage& image) = 0;
};

// The backend in use. Before one is installed a headless backend with no keys stands in, so a
// stray read fails loudly instead of touching the real terminal.
TerminalBackend& terminal();
void installTerminal(std::unique_ptr<TerminalBackend> backend);
