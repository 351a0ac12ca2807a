// Who won the battle that has just ended.
#pragma once

// The one player (0..3) with the most lives left, or -1 for a draw: the
// highest count is shared, or nobody has a life left.
int ResultWinner();
