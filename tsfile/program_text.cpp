#include "tsfile/program_text.h"

#include "tsfile/param_text.h"
#include "tsfile/ts10_text.h"

namespace {

constexpr uint8_t kTimeFlag = 0x80;   // the instrument marks a time with bit 7
constexpr int kTimeWidth = 4;

}  // namespace

std::string levelText(uint8_t b, int width) {
    // Levels are 7-bit; the scale has no entry for bit 7, so it does not take part.
    return numberText(kLevelScale[b & 0x7F], width);
}

std::string timeText(uint8_t t) {
    if (t >= kTimeFlag) return numberText(t - kTimeFlag, kTimeWidth) + "*";
    return numberText(t, kTimeWidth) + " ";
}

std::string signedNumberText(uint8_t b, int width) {
    const int value = static_cast<int8_t>(b);
    std::string magnitude = numberText(value < 0 ? -value : value, width);
    if (magnitude[0] == ' ') magnitude[0] = '0';
    return (value < 0 ? "-" : "+") + magnitude;
}
