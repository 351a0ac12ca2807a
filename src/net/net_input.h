// Between this machine's hands and the shared game: what goes into this
// machine's input record, and how every machine's records of a frame become
// the hold counters that the menus read.
#pragma once

#include "net/net_packets.h"

// This machine's record for a frame, from its keyboard state `keys` (256
// bytes by scan code) and its first joypad: its first joypad's word, or without a
// joypad its keyboard player's keys turned into that word (through player
// `slot`'s bindings), plus the menu keys held. The arrow keys walk only in a
// battle; in the menus they are menu keys, so that one press is not counted
// twice.
InputRecord SampleLocalInput(const uint8_t* keys, int slot, bool in_battle);

// Menus in lockstep: the frame's records become key_hold (the menu keys of
// every machine together) and pad_hold (machine m's word as pad m); slots of
// no machine read as pads with nothing held. `machines` becomes pad_count.
void ApplyFrameRecords(const InputRecord (&records)[kNetMachines], int machines);
