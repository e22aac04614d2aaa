#include "foundation/system/TProduct.h"
#include "foundation/system/TApplicationBase.h"

#include <gtest/gtest.h>

#include "foundation/strings/LString.h"

namespace {

class DomeEdition : public TProduct {
 public:
  bool GetIsADomeProduct() const override { return true; }
  void GetSKUString(LStr255& out, unsigned char) const override { out = "Dome"; }
};

}  // namespace

TEST(TProduct, MadeOnDemandAndReplaceable) {
  TProduct::SetProduct(nullptr);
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

TEST(TProduct, PlainProfileAllowsTheWholeDateRange) {
  TProduct p;
  EXPECT_EQ(p.GetMinJulianDate(), -34802846.5);
  EXPECT_EQ(p.GetMaxJulianDate(), 38245309.5);
  EXPECT_FALSE(p.HasSphericalScreen());
  EXPECT_FALSE(p.GetIsLumenvault());
  EXPECT_FALSE(p.GetIsADomeProduct());
  EXPECT_FALSE(p.GetUserInteractionOccuring());
  p.SetUserInteractionOccuring(true);
  EXPECT_TRUE(p.GetUserInteractionOccuring());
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
    SetMemorySizes(c.physical, c.logical);
    EXPECT_EQ(gPhysicalBytesOfRAM, c.physical32);
    EXPECT_EQ(gLogicalBytesOfRAM, c.logical32);
    EXPECT_EQ(gVMOn, c.vm) << c.physical << " " << c.logical;
  }
}

TEST(MemorySizes, MeasuredFromThisMachine) {
  MeasureMemorySizes();
  EXPECT_GT(gPhysicalBytesOfRAM, 0u);
  EXPECT_GE(gLogicalBytesOfRAM, gPhysicalBytesOfRAM);
}
