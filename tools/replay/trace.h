// One line of the replay trace: a JSON object describing the frame just
// presented and the state behind it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::string TraceLine(int64_t tick, const std::vector<std::string>& played, const std::vector<std::string>& stopped);
