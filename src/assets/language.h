// The language of every text the game draws and of the pictures that carry
// text. Japanese is the game's own; English is chosen at start-up for
// players who read no Japanese, and changes nothing else.
#pragma once

#include <cstdint>

enum class Language : int32_t { Ja = 0, En = 1 };
extern Language language;  // fixed at start-up, before the assets load

// The text of the chosen language.
inline const char* Say(const char* ja, const char* en) { return language == Language::En ? en : ja; }
