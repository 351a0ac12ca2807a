// The two halves of the COM step: StepComPlayers builds the danger map and
// then lets every COM decide on it.
#pragma once

#include <cstdint>

// Rebuilds `danger` from nothing out of the panels, the live bombs and the
// players that are in.
void BuildDangerMap();

// Fills com_intent (and the re-centring step) of every Com slot from the
// danger map as it stands and the board.
void DecideComIntents();

// How much a painted panel of this age frightens a COM: (age + 3.5) / 4.5,
// rounded down, so 1 just after painting, 10 when it starts to sink and 40
// when it falls.
constexpr int32_t AgeDanger(int32_t age) { return (2 * age + 7) / 9; }
