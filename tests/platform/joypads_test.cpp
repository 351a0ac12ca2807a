// Joypads through SDL virtual joysticks: the same slot, hot-plug and
// mapping path as real pads.
#include <SDL.h>

#include "support/platform_fixture.h"

namespace {

class JoypadsTest : public HeadlessTest {
 protected:
  // The opened joystick of the connected virtual device that SDL lists at `index`.
  static SDL_Joystick* Device(int index) { return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index)); }

  static int AttachRaw() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = 2;
    desc.nbuttons = 12;
    desc.nhats = 1;
    desc.name = "raw test pad";
    return SDL_JoystickAttachVirtualEx(&desc);
  }
};

TEST_F(JoypadsTest, ButtonsAndDirectionsComeOutInTheGameNumbering) {
  SetVirtualPadCount(1);
  ASSERT_EQ(GetPadCount(), 1);
  struct Case {
    int input, bits;
  };
  const Case cases[] = {{0, 0x10},   {1, 0x20},   {2, 0x40},   {3, 0x80},     {4, 0x100},   {5, 0x200},
                        {6, 0x400},  {7, 0x800},  {8, 0x1000}, {9, 0x2000},   {PadDown, 0x1}, {PadLeft, 0x2},
                        {PadRight, 0x4}, {PadUp, 0x8}};
  for (const Case& c : cases) {
    SetVirtualPadInput(1, c.input, true);
    PumpEvents();
    EXPECT_EQ(ReadPadButtons(1), c.bits) << "input " << c.input;
    SetVirtualPadInput(1, c.input, false);
    PumpEvents();
    EXPECT_EQ(ReadPadButtons(1), 0) << "input " << c.input;
  }
  SetVirtualPadInput(1, 1, true);
  SetVirtualPadInput(1, PadUp, true);
  EXPECT_EQ(ReadPadButtons(1), 0x20 | 0x8);
  EXPECT_EQ(ReadPadButtons(2), 0);
  EXPECT_EQ(ReadPadButtons(0), 0);
  EXPECT_EQ(ReadPadButtons(5), 0);
}

TEST_F(JoypadsTest, LeftStickPastTheDeadZoneGivesDirections) {
  SetVirtualPadCount(1);
  SDL_Joystick* pad = Device(0);
  ASSERT_NE(pad, nullptr);
  struct Case {
    int x, y, bits;
  };
  for (const Case c : {Case{-32768, 0, 0x2}, Case{32767, 0, 0x4}, Case{0, -32768, 0x8}, Case{0, 32767, 0x1},
                       Case{30000, 30000, 0x5}, Case{5000, -5000, 0}}) {
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(c.x));
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(c.y));
    PumpEvents();
    EXPECT_EQ(ReadPadButtons(1), c.bits) << c.x << "," << c.y;
  }
}

TEST_F(JoypadsTest, PadsKeepTheirSlotsWhenOthersLeave) {
  SetVirtualPadCount(2);
  ASSERT_EQ(GetPadCount(), 2);
  SetVirtualPadInput(2, 3, true);
  // Pull out the first pad: slot 1 reads all up, slot 2 stays pad 2.
  SetVirtualPadInput(1, 0, true);
  ASSERT_EQ(SDL_JoystickDetachVirtual(0), 0);
  PumpEvents();
  EXPECT_EQ(GetPadCount(), 1);
  EXPECT_EQ(ReadPadButtons(1), 0);
  EXPECT_EQ(ReadPadButtons(2), 0x80);
  SetVirtualPadInput(1, 0, false);
  // A pad plugged in now takes the free slot 1, even as a raw joystick.
  const int raw = AttachRaw();
  ASSERT_GE(raw, 0);
  PumpEvents();
  EXPECT_EQ(GetPadCount(), 2);
  SDL_Joystick* joystick = Device(raw);
  ASSERT_NE(joystick, nullptr);
  SDL_JoystickSetVirtualButton(joystick, 2, SDL_PRESSED);
  SDL_JoystickSetVirtualHat(joystick, 0, SDL_HAT_LEFTUP);
  PumpEvents();
  EXPECT_EQ(ReadPadButtons(1), 0x40 | 0x2 | 0x8);
  EXPECT_EQ(ReadPadButtons(2), 0x80);
}

TEST_F(JoypadsTest, PadCountFollowsTheScriptAndAFifthPadIsIgnored) {
  SetVirtualPadCount(4);
  EXPECT_EQ(GetPadCount(), 4);
  ASSERT_GE(AttachRaw(), 0);
  PumpEvents();
  EXPECT_EQ(GetPadCount(), 4);
  SetVirtualPadCount(1);
  EXPECT_EQ(GetPadCount(), 1);
  SetVirtualPadInput(3, 0, true);
  SetVirtualPadCount(3);
  EXPECT_EQ(GetPadCount(), 3);
  EXPECT_EQ(ReadPadButtons(3), 0x10);  // held on the script, seen once plugged
}

// Scripts unplug and plug pads back thousands of times: the same four
// devices serve every time, a parked pad reads all up, and a returning pad
// shows what the script holds.
TEST_F(JoypadsTest, UnpluggingAndPluggingBackMakesNoNewDevices) {
  SetVirtualPadCount(4);
  ASSERT_EQ(SDL_NumJoysticks(), 4);
  SDL_JoystickID ids[4];
  for (int i = 0; i < 4; ++i) ids[i] = SDL_JoystickGetDeviceInstanceID(i);
  for (int round = 0; round < 100; ++round) {
    SetVirtualPadCount(round % 5);
    ASSERT_EQ(GetPadCount(), round % 5);
  }
  SetVirtualPadInput(4, 1, true);
  SetVirtualPadCount(3);
  EXPECT_EQ(ReadPadButtons(4), 0);
  SetVirtualPadCount(4);
  EXPECT_EQ(ReadPadButtons(4), 0x20);
  ASSERT_EQ(SDL_NumJoysticks(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(SDL_JoystickGetDeviceInstanceID(i), ids[i]);
}

TEST_F(JoypadsTest, KeyboardReadsScriptedKeysByScanCode) {
  uint8_t keys[256];
  SetVirtualKey(0x01, true);
  SetVirtualKey(0xCB, true);
  SetVirtualKey(0xCB, false);
  SetVirtualKey(300, true);  // out of the table: ignored
  ASSERT_EQ(ReadKeyboardState(keys), 0);
  int down = 0;
  for (uint8_t key : keys) down += key ? 1 : 0;
  EXPECT_EQ(down, 1);
  EXPECT_NE(keys[0x01], 0);
}

}  // namespace

TEST(ScriptedPadsBeforeStart, ApplyWhenThePlatformStarts) {
  SetPlatformMode(PlatformMode::Headless);
  SetVirtualPadCount(2);
  SetVirtualPadInput(2, PadRight, true);
  ASSERT_EQ(PlatformInit(), 0);
  EXPECT_EQ(GetPadCount(), 2);
  EXPECT_EQ(ReadPadButtons(2), 0x4);
  PlatformEnd();
  SetPlatformMode(PlatformMode::Headless);
  ASSERT_EQ(PlatformInit(), 0);
  EXPECT_EQ(GetPadCount(), 0);  // PlatformEnd forgets the script
  PlatformEnd();
  SetPlatformMode(PlatformMode::Null);
}
