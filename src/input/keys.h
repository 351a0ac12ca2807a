// Every key the game reads, by DirectInput scan code (the numbering the
// keyboard table of the game is written in; 0x2B is the backslash key of a
// US layout). The platform maps these onto physical keys.
#pragma once

enum ScanCode : int {
  KeyEscape = 0x01,
  KeyQ = 0x10,
  KeyW = 0x11,
  KeyE = 0x12,
  KeyR = 0x13,
  KeyY = 0x15,
  KeyP = 0x19,
  KeyReturn = 0x1C,
  KeyA = 0x1E,
  KeyS = 0x1F,
  KeyD = 0x20,
  KeyG = 0x22,
  KeyH = 0x23,
  KeyJ = 0x24,
  KeyBackslash = 0x2B,
  KeyZ = 0x2C,
  KeyX = 0x2D,
  KeyM = 0x32,
  KeyPeriod = 0x34,
  KeySlash = 0x35,
  KeyLeftAlt = 0x38,
  KeyF1 = 0x3B,
  KeyF11 = 0x57,
  KeyRightAlt = 0xB8,
  KeyUp = 0xC8,
  KeyLeft = 0xCB,
  KeyRight = 0xCD,
  KeyDown = 0xD0,
};

struct KeyName {
  const char* name;
  int scan_code;
};
// The keys by the names the replay scripts use ("Escape", "Q", ..., "Up", "F1").
extern const KeyName kKeyNames[];
extern const int kKeyNameCount;
