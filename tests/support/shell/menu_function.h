#pragma once

// A main-menu function of ts10brisane (F1 to F4) run on the headless terminal with a key
// script, as the menu runs it, so a test can compare its files with what ts10conv writes.
// The settings are those the caller has set.

#include <cstdint>
#include <string_view>

void runMenuFunction(uint8_t function, std::string_view keys);
