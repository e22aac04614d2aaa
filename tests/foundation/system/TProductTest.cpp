/*
 * Checks the installed product profile, the default answers of a plain one, the application
 * object's starting values and the memory-size globals. The profile, the application pointer and
 * the memory sizes are global, so tests that change the first two put them back or clear them. A
 * profile is made only when asked for with create set, can be replaced by a subclass, and takes
 * itself out when it is destroyed.
 */
#include <gtest/gtest.h>

#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"

namespace {

class DomeEdition : public TProduct {
 public:
  bool GetIsADomeProduct() const override { return true; }
};

}  // namespace

TEST(TProduct, MadeOnDemandAndReplaceable) {
  // An earlier test may have left a profile installed, so this one starts by clearing it.
  TProduct::SetProduct(nullptr);
  EXPECT_EQ(TProduct::GetProduct(false), nullptr);  // asking without create makes nothing
  EXPECT_EQ(TProduct::GetProduct(false), nullptr);
  TProduct* made = TProduct::GetProduct(true);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(TProduct::GetProduct(true), made);

  auto* dome = new DomeEdition;
  TProduct::SetProduct(dome);
  EXPECT_EQ(TProduct::GetProduct(false), dome);
  EXPECT_TRUE(TProduct::GetProduct(false)->GetIsADomeProduct());
  TProduct::SetProduct(nullptr);
}

TEST(TProduct, DestroyingTheInstalledProfileUninstallsIt) {
  auto* dome = new DomeEdition;
  TProduct::SetProduct(dome);
  // The profile's destructor clears the global pointer, but only if it points to that very
  // profile; the second half of the test covers the other case.
  delete dome;
  EXPECT_EQ(TProduct::GetProduct(false), nullptr);

  // Another profile's end leaves the installed one alone.
  auto* installed = new DomeEdition;
  TProduct::SetProduct(installed);
  { DomeEdition other; }
  EXPECT_EQ(TProduct::GetProduct(false), installed);
  TProduct::SetProduct(nullptr);
}

TEST(TProduct, PlainProfileGivesTheBaseAnswers) {
  TProduct p;
  EXPECT_EQ(p.GetProductChar(), 0);
  // The two dates lie 73,048,156 days apart, close to 200,000 years.
  EXPECT_EQ(p.GetMinJulianDate(), -34802846.5);
  EXPECT_EQ(p.GetMaxJulianDate(), 38245309.5);
  EXPECT_FALSE(p.HasSphericalScreen());
  EXPECT_FALSE(p.GetIsLumenvault());
  EXPECT_FALSE(p.GetIsADomeProduct());
  EXPECT_TRUE(p.AskForHomeLocationOnStartup());
  EXPECT_FALSE(p.HasCobaltFeatures());
  EXPECT_EQ(p.GetMaxNumberOfWindows(), 10);
  EXPECT_EQ(p.GetAboutBoxID(), 32767);
  EXPECT_EQ(p.GetStarSettingsID(), 1108);
  EXPECT_EQ(p.GetMaxElevation(), 4.730264840843531e19);
  EXPECT_EQ(p.GetMinFOV(true), 0.0017453292519943294);  // 0.1 degree
  EXPECT_EQ(p.GetMinFOV(false), 1.454441043328608e-5);  // 3 arcseconds
  EXPECT_EQ(p.GetVersionNumber(), 643);
  RGBColor lcd{};
  p.Colour_LCDUIText(lcd);
  EXPECT_EQ(lcd.red, 10023);
  EXPECT_EQ(lcd.green, 42148);
  EXPECT_EQ(lcd.blue, 65535);
  EXPECT_FALSE(p.GetUserInteractionOccuring());
  p.SetUserInteractionOccuring(true);
  EXPECT_TRUE(p.GetUserInteractionOccuring());
}

TEST(TProduct, RemotePortFollowsTheApplicationsPreference) {
  TProduct p;
  TApplicationBase application;
  // Other tests need the real application object, so the pointer is saved here and put back at the
  // end.
  TApplicationBase* const saved = gXApplication;
  gXApplication = &application;
  EXPECT_EQ(p.GetRemoteServerPortNumber(), 56895);
  application.fRemoteServerPort = 4000;
  // The port is read from the application at each call and not remembered, so a changed preference
  // shows at once.
  EXPECT_EQ(p.GetRemoteServerPortNumber(), 4000);
  gXApplication = nullptr;
  EXPECT_EQ(p.GetRemoteServerPortNumber(), 0);  // no application object
  gXApplication = saved;
}
TEST(TApplicationBase, DefaultApplicationHasFactoryValues) {
  ASSERT_NE(gXApplication, nullptr);
  EXPECT_EQ(gXApplication->fDeltaTMode, 0);
  EXPECT_EQ(gXApplication->fUserDeltaT, 63.8);
  EXPECT_EQ(gXApplication->fDefaultFlowState, 3);
  EXPECT_EQ(gXApplication->fRAFormat, 2);
  EXPECT_EQ(gXApplication->fAzimuthFormat, 5);
  EXPECT_EQ(gXApplication->fGazeAltitude, 25.0);
}

TEST(MemorySizes, ClampedTo32BitsAndVirtualMemoryBeyondATenth) {
  constexpr UInt64 GB = 1ull << 30;
  // Each row holds the sizes passed in, the 32-bit sizes expected back and the expected
  // virtual-memory flag.
  struct Case {
    UInt64 physical, logical;
    UInt32 physical32, logical32;
    UInt8 vm;
  };
  constexpr Case kCases[] = {
      {GB, GB, UInt32(GB), UInt32(GB), 0},
      {1000000, 1100000, 1000000, 1100000, 0},  // exactly a tenth more: still off
      {1000000, 1100001, 1000000, 1100001, 1},
      {16 * GB, 16 * GB, 0xFFFFFFFFu, 0xFFFFFFFFu, 0},
      {16 * GB, 20 * GB, 0xFFFFFFFFu, 0xFFFFFFFFu, 1},  // judged before clamping
  };
  for (const Case& c : kCases) {
    // 16 GB is 2^34 bytes and is cut to 2^32 - 1. In the last row both results are cut to the same
    // value, so the flag can only come from the full sizes: 20 GB is a quarter more than 16 GB.
    SetMemorySizes(c.physical, c.logical);
    EXPECT_EQ(gPhysicalBytesOfRAM, c.physical32);
    EXPECT_EQ(gLogicalBytesOfRAM, c.logical32);
    // The sizes are printed on failure to tell which row it was.
    EXPECT_EQ(gVMOn, c.vm) << c.physical << " " << c.logical;
  }
}

TEST(MemorySizes, MeasuredFromThisMachine) {
  MeasureMemorySizes();
  EXPECT_GT(gPhysicalBytesOfRAM, 0u);
  // This holds even on large machines, because both sizes are cut at the same limit and may end up
  // equal.
  EXPECT_GE(gLogicalBytesOfRAM, gPhysicalBytesOfRAM);
}
