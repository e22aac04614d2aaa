// The joystick reader over SDL's joystick subsystem, SDL's virtual joysticks standing for the
// devices: axes numbered by kind (X 1 … slider 7 … wheel 9) as shares of their travel with a
// neutral zone, the first device only, and zeros without one. A virtual device has no input
// codes of its own: its axes take SDL's order unless a test gives it codes.

#include "platform/Joystick.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Linux input codes (linux/input-event-codes.h), written out so the test builds anywhere.
constexpr int ABS_X_CODE = 0, ABS_Y_CODE = 1, ABS_THROTTLE_CODE = 6;

TEST(JoystickAxis, TheNeutralZoneAndPositionFollowTheTravel) {
  const Joystick::AxisInfo axis = Joystick::MakeAxisInfo(0, 255, 0.2);
  EXPECT_EQ(axis.centre, 127u);
  EXPECT_EQ(axis.range, 255u);
  EXPECT_EQ(axis.lowerNeutral, 102u);
  EXPECT_EQ(axis.upperNeutral, 152u);
  struct Case {
    std::uint32_t value;
    double position;
  };
  const Case cases[] = {{200, (200.0 - 127.0) / 255.0}, {140, 0.0}, {102, 0.0}, {152, 0.0},
                        {153, 26.0 / 255.0},           {101, -26.0 / 255.0}, {0, -127.0 / 255.0}, {255, 128.0 / 255.0}};
  for (const Case& c : cases) EXPECT_NEAR(Joystick::Position(axis, c.value), c.position, 1e-12) << c.value;
  EXPECT_NEAR(Joystick::Position(axis, 200), 0.286, 0.0005);
}

class VirtualJoysticks : public ::testing::Test {
 protected:
  void SetUp() override {
    // No window of the test has the focus: SDL would hold the axes at rest.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  }
  void TearDown() override {
    Joystick::sReadAxisCodes = &Joystick::ReadInputAxisCodes;
    for (SDL_Joystick* device : fOpen) SDL_JoystickClose(device);
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
      if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
  }
  SDL_Joystick* Attach(int axes) {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, axes, 0, 0);
    if (index < 0) return nullptr;
    SDL_Joystick* device = SDL_JoystickOpen(index);
    if (device != nullptr) fOpen.push_back(device);
    return device;
  }
  std::vector<SDL_Joystick*> fOpen;
};

TEST_F(VirtualJoysticks, WithoutADeviceEveryAxisReadsZeroAndNoneIsDetected) {
  ASSERT_EQ(SDL_NumJoysticks(), 0);
  Joystick joystick;
  EXPECT_FALSE(joystick.Init(0.2));
  for (std::uint32_t axis = 0; axis <= 10; ++axis) EXPECT_EQ(joystick.GetAxisPosition(axis), 0.0) << axis;
  EXPECT_EQ(joystick.GetDetectedAxes(), "");
}

TEST_F(VirtualJoysticks, TheFirstDevicesAxesReadAsSharesOfTheirTravel) {
  SDL_Joystick* first = Attach(3);
  SDL_Joystick* second = Attach(12);
  ASSERT_NE(first, nullptr) << SDL_GetError();
  ASSERT_NE(second, nullptr) << SDL_GetError();
  Joystick joystick;
  ASSERT_TRUE(joystick.Init(0.2));
  EXPECT_EQ(joystick.GetDetectedAxes(), "123");
  SDL_JoystickSetVirtualAxis(first, 0, 32767);
  SDL_JoystickSetVirtualAxis(first, 1, -32768);
  SDL_JoystickSetVirtualAxis(first, 2, 3000);  // inside the neutral zone (a fifth of the range)
  SDL_JoystickSetVirtualAxis(second, 0, -32768);
  SDL_JoystickUpdate();
  EXPECT_NEAR(joystick.GetAxisPosition(1), 32768.0 / 65535.0, 1e-9);
  EXPECT_NEAR(joystick.GetAxisPosition(2), -32767.0 / 65535.0, 1e-9);
  EXPECT_EQ(joystick.GetAxisPosition(3), 0.0);
  EXPECT_EQ(joystick.GetAxisPosition(4), 0.0) << "the first device has three axes";
}

TEST_F(VirtualJoysticks, OnlyTheFirstNineAxesAreRead) {
  SDL_Joystick* device = Attach(12);
  ASSERT_NE(device, nullptr) << SDL_GetError();
  Joystick joystick;
  ASSERT_TRUE(joystick.Init(0.0));
  EXPECT_EQ(joystick.GetDetectedAxes(), "123456789");
  SDL_JoystickSetVirtualAxis(device, 8, 20000);
  SDL_JoystickSetVirtualAxis(device, 9, 20000);
  SDL_JoystickUpdate();
  EXPECT_GT(joystick.GetAxisPosition(9), 0.3);
  EXPECT_EQ(joystick.GetAxisPosition(10), 0.0);
}

// The codes the kernel gives the axes of the device the next test opens.
std::vector<int> gCodes;
std::vector<int> GivenCodes(_SDL_Joystick*) { return gCodes; }

TEST_F(VirtualJoysticks, AxesAreNumberedByWhatTheyAreNotWhereTheyAre) {
  struct Case {
    int axes;                // of the device
    std::vector<int> codes;  // kernel input codes, in SDL's axis order
    const char* detected;
    std::uint32_t movedAxis;  // the axis number SDL's last axis reads as
  };
  const Case kCases[] = {
      {3, {ABS_X_CODE, ABS_Y_CODE, ABS_THROTTLE_CODE}, "127", 7},                   // a stick with a throttle slider
      {5, {ABS_X_CODE, ABS_Y_CODE, 2, 5, ABS_THROTTLE_CODE}, "12367", 7},           // X, Y, Z, Rz and a slider
      {3, {ABS_X_CODE, ABS_Y_CODE, 8}, "129", 9},                                   // a wheel
      {3, {ABS_Y_CODE, ABS_X_CODE, 0x28}, "12", 0},                                 // another control is not read
      {3, {ABS_X_CODE, ABS_X_CODE, ABS_Y_CODE}, "12", 2},                           // the first of a kind wins
      {3, {ABS_X_CODE, ABS_Y_CODE}, "123", 3},  // codes that do not match the axes: SDL's order
  };
  for (const Case& c : kCases) {
    Joystick::sReadAxisCodes = &GivenCodes;
    gCodes = c.codes;
    SDL_Joystick* device = Attach(c.axes);
    ASSERT_NE(device, nullptr) << SDL_GetError();
    {
      Joystick joystick;
      ASSERT_TRUE(joystick.Init(0.2)) << c.detected;
      EXPECT_EQ(joystick.GetDetectedAxes(), c.detected);
      SDL_JoystickSetVirtualAxis(device, c.axes - 1, 32767);
      SDL_JoystickUpdate();
      for (std::uint32_t axis = 1; axis <= Joystick::kMostAxes; ++axis) {
        if (axis == c.movedAxis) EXPECT_GT(joystick.GetAxisPosition(axis), 0.4) << c.detected << " axis " << axis;
        else EXPECT_EQ(joystick.GetAxisPosition(axis), 0.0) << c.detected << " axis " << axis;
      }
    }
    TearDown();
    fOpen.clear();
  }
}

}  // namespace
