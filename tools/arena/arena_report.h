// The arena's figures, as a table for people or as one JSON object.
#pragma once

#include <cstdio>

#include "arena_options.h"
#include "arena_play.h"

void PrintArenaTable(const ArenaOptions& options, const ArenaResult& result, std::FILE* out);
void PrintArenaJson(const ArenaOptions& options, const ArenaResult& result, std::FILE* out);
