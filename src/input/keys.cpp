/*
 * Lists the keys that replay scripts may name, pairing each name with its scan code. Lookups go
 * through `kKeyNameCount`. Return and both Alt keys have no name here.
 */
#include "input/keys.h"

const KeyName kKeyNames[] = {
    {"Escape", KeyEscape}, {"Q", KeyQ},         {"W", KeyW},
    {"E", KeyE},           {"R", KeyR},         {"Y", KeyY},
    {"A", KeyA},           {"S", KeyS},         {"D", KeyD},
    {"G", KeyG},           {"H", KeyH},         {"J", KeyJ},
    {"Z", KeyZ},           {"X", KeyX},         {"Backslash", KeyBackslash},
    {"Period", KeyPeriod}, {"Slash", KeySlash}, {"Up", KeyUp},
    {"Down", KeyDown},     {"Left", KeyLeft},   {"Right", KeyRight},
    {"F1", KeyF1},         {"F11", KeyF11},     {"P", KeyP},
    {"M", KeyM},
};
// Follows the table's size, so an added entry is counted without further change.
const int kKeyNameCount = sizeof(kKeyNames) / sizeof(kKeyNames[0]);
