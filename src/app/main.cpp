#include "app/game.h"
#include "platform/platform.h"

int main() {
  SetPlatformMode(PlatformMode::Window);
  return RunGame(GameRun{});
}
