// Horizon pictures: clouds fading with the Sun, shadows only from pictures on the ground,
// distances held in 4..10000 m by keys, one texture for pictures of one name, the picture's
// selection with its rows and its forgetting of a destroyed picture.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/containers/TArray.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/MathUtilities.h"
#include "horizon/T3DHorizonDrawer.h"
#include "horizon/THorizonPict.h"
#include "horizon/TPictureSelection.h"
#include "horizon/TTextureCache.h"
#include "platform/EventLoop.h"
#include "selection/TInfoAtom.h"
#include "tests/support/ScratchFolder.h"

namespace {

// The caller owns the picture: the tests below keep it in a unique_ptr, delete it themselves or
// pass it to a drawer. The fixed 45.0 is the angle that the arrow key test starts from.
THorizonPict* NewPict(double elevation, UInt32 flags, double distance = 100.0, const char* name = "oak.png") {
  return new THorizonPict(LStr255(name), 45.0, distance, 15.0, elevation, flags);
}

// The character goes in the low byte of the message, where a key-down event carries it; the key
// code bits above it stay zero.
EventRecord Key(UInt8 code, bool option = false) {
  EventRecord event;
  event.what = keyDown;
  event.message = code;
  event.modifiers = option ? optionKey : 0;
  return event;
}

TEST(HorizonPicture, CloudsFadeAsTheSunSinks) {
  T3DHorizonDrawer drawer(nullptr);
  const std::unique_ptr<THorizonPict> cloud(NewPict(500.0, THorizonPict::kSkyElement));
  // Same height as the cloud but without the sky flag, so any difference in fade comes from the
  // flag alone.
  const std::unique_ptr<THorizonPict> raisedTree(NewPict(500.0, 0));
  struct Case {
    double sunDegrees, cloud;
  };
  // (sin(-3°) + 0.173648177667) / 0.24340465141110001 ≈ 0.498 at -3 degrees; full strength
  // from 4 degrees up, nothing from -10 degrees down.
  const Case cases[] = {{10.0, 1.0}, {4.0, 1.0}, {-3.0, 0.49841}, {-10.0, 0.0}, {-11.0, 0.0}};
  for (const Case& c : cases) {
    // The fade is linear in the sine of the altitude, not in degrees. Halfway from -10 to 4
    // degrees is -3, which would give 0.5 by angle; the sine gives 0.4984, and the tolerance of
    // 1e-4 tells the two apart.
    drawer.SetSinSunAltitude(std::sin(c.sunDegrees * kRadiansPerDegree));
    EXPECT_NEAR(cloud->GetFade(&drawer), c.cloud, 1e-4) << c.sunDegrees;
    EXPECT_EQ(raisedTree->GetFade(&drawer), 1.0) << c.sunDegrees;  // not a sky element
  }
  // A cloud on the ground does not fade.
  const std::unique_ptr<THorizonPict> low(NewPict(0.0, THorizonPict::kSkyElement));
  // At this altitude the raised cloud above is down to about half, so a full 1.0 here can only
  // come from the elevation of zero.
  drawer.SetSinSunAltitude(std::sin(-3.0 * kRadiansPerDegree));
  EXPECT_EQ(low->GetFade(&drawer), 1.0);
}

TEST(HorizonPicture, ShadowsFallOnlyFromPicturesOnTheGround) {
  struct Case {
    double elevation;
    UInt32 flags;
    bool shadow;
  };
  // Bit 1 of the flags is needed, whatever else is set: 3 casts a shadow, 2 does not. An elevation
  // of 2.0 still counts as on the ground, 3.0 does not.
  const Case cases[] = {{3.0, 1, false}, {2.0, 1, true}, {0.0, 1, true}, {0.0, 0, false}, {0.0, 2, false},
                        {2.0, 3, true}};
  for (const Case& c : cases) {
    const std::unique_ptr<THorizonPict> picture(NewPict(c.elevation, c.flags));
    EXPECT_EQ(picture->CastsShadow(), c.shadow) << c.elevation << " m, flags " << c.flags;
  }
}

TEST(PictureSelection, KeysTurnAndMoveThePictureWithinItsDistances) {
  T3DHorizonDrawer drawer(nullptr);
  // Starts less than one step of 5 below the upper limit, so that the first key press has to be
  // cut short.
  THorizonPict* picture = NewPict(0.0, 1, 9998.0);
  drawer.AddElement(picture);
  TPictureSelection selection(&drawer, picture);
  // Up at 9998 m gives 10000, not 10003.
  EXPECT_TRUE(selection.HandleKeyPress(Key(THorizonSelection::kUpArrow)));
  EXPECT_EQ(picture->GetDistance(&drawer), 10000.0);
  EXPECT_TRUE(drawer.IsEdited());
  selection.SetDistance(6.0);
  // A full step down from 6 would give 1, so the lower limit of 4 applies. With the option key the
  // step is 1, hence 5 after the next press.
  EXPECT_TRUE(selection.HandleKeyPress(Key(THorizonSelection::kDownArrow)));
  EXPECT_EQ(picture->GetDistance(&drawer), 4.0);
  EXPECT_TRUE(selection.HandleKeyPress(Key(THorizonSelection::kUpArrow, true)));
  EXPECT_EQ(picture->GetDistance(&drawer), 5.0);
  // Left adds 4 degrees to the initial 45; right with the option key then takes off 1.
  EXPECT_TRUE(selection.HandleKeyPress(Key(THorizonSelection::kLeftArrow)));
  EXPECT_EQ(selection.GetAngle(), 49.0);
  EXPECT_TRUE(selection.HandleKeyPress(Key(THorizonSelection::kRightArrow, true)));
  EXPECT_EQ(selection.GetAngle(), 48.0);
  // A key with no meaning for the selection is reported as not handled.
  EXPECT_FALSE(selection.HandleKeyPress(Key('x')));
  // An elevation below the ground is held at zero, not refused.
  selection.SetElevation(-4.0);
  EXPECT_EQ(selection.GetElevation(), 0.0);
}

TEST(PictureSelection, RowsAreNameAzimuthElevationDistanceAndHeight) {
  T3DHorizonDrawer drawer(nullptr);
  THorizonPict* picture = NewPict(0.0, 1);
  drawer.AddElement(picture);
  TPictureSelection selection(&drawer, picture);
  TArray<TInfoAtom*> atoms;
  selection.MakeInfoAtoms(nullptr, &atoms);
  std::vector<UInt32> types;
  TInfoAtom* atom = nullptr;
  // The array counts from 1, and the fetch fails past its last item, which ends the loop. The
  // array holds plain pointers, so each atom is deleted here once its type is noted.
  for (ArrayIndexT i = 1; atoms.FetchItemAt(i, atom); ++i) {
    types.push_back(atom->GetType());
    delete atom;
  }
  // The comparison covers the order of the rows as well as their types.
  EXPECT_EQ(types, (std::vector<UInt32>{100, 510, 4000, 1300, 4010}));
  EXPECT_EQ(selection.GetKey(nullptr), 0u);
  EXPECT_EQ(selection.GetClassID(), OSType('ElSe'));
}

TEST(PictureSelection, ASelectionForgetsItsDestroyedPicture) {
  T3DHorizonDrawer drawer(nullptr);
  auto* picture = NewPict(0.0, 1, 120.0, "elm.png");
  TPictureSelection selection(&drawer, picture);
  // The clone is made while the picture still exists, so it refers to the same picture and has to
  // forget it on its own account.
  std::unique_ptr<TSelection> clone(selection.Clone());
  // The picture was never added to the drawer, so the test may destroy it directly.
  delete picture;
  auto* cloned = dynamic_cast<TPictureSelection*>(clone.get());
  for (TPictureSelection* s : {&selection, cloned}) {
    EXPECT_EQ(s->GetPicture(), nullptr);
    EXPECT_EQ(s->GetDistance(nullptr), 0.0);
    LStr255 name;
    s->GetName(name, nullptr);
    EXPECT_EQ(name.Length(), 0);
    s->SetAngle(10.0);  // ignored
    EXPECT_EQ(s->GetAngle(), 0.0);
  }
}

// Names the image of a key as the pictures do, and counts how often it is asked.
class CountingMaker : public TFileBuiderMixin {
 public:
  // The path is filled in even when the answer is an error, so a caller has to go by the returned
  // code and not by the file.
  SInt32 BuildLFileFromKey(UInt32, LFile& out, UInt8, void*, UInt8) override {
    ++fAsked;
    out.SetPath(fPath);
    return fAnswer;
  }
  std::string fPath;
  SInt32 fAnswer = 0;
  int fAsked = 0;
};

TEST(TextureCache, EachKeyIsLoadedOnceAndAMissingImageAskedOnce) {
  testsupport::ScratchFolder folder("texture-cache");
  TTextureCache cache;
  CountingMaker maker;
  maker.fPath = folder.Write("oak.png", "not really a picture");
  cache.SetFileMakerObject(&maker);
  const UInt32 key = LStr255("oak.png").MakeKey();
  TOpenGLTexture* first = cache.LoadTextureByKey(key, nullptr, 0, 0, nullptr);
  TOpenGLTexture* second = cache.LoadTextureByKey(key, nullptr, 0, 0, nullptr);
  EXPECT_EQ(first, second);
  // The second load is served from the cache: neither the maker nor the load count moves.
  EXPECT_EQ(maker.fAsked, 1);
  EXPECT_EQ(cache.GetLoadCount(), 1);
  // A key whose file cannot be named answers null, and is not asked again.
  maker.fAnswer = -43;
  EXPECT_EQ(cache.LoadTextureByKey(7, nullptr, 0, 0, nullptr), nullptr);
  EXPECT_EQ(cache.LoadTextureByKey(7, nullptr, 0, 0, nullptr), nullptr);
  // One call for the first key and one for key 7. The failure is remembered too, although the
  // maker still names an existing file.
  EXPECT_EQ(maker.fAsked, 2);
  // Asked while no file maker is set: null for good.
  TTextureCache bare;
  EXPECT_EQ(bare.LoadTextureByKey(9, nullptr, 0, 0, nullptr), nullptr);
  // Setting the maker now comes too late for key 9, whose null is already stored; the count stays
  // at 2. A maker has to be set before a key is first asked for.
  bare.SetFileMakerObject(&maker);
  EXPECT_EQ(bare.LoadTextureByKey(9, nullptr, 0, 0, nullptr), nullptr);
  EXPECT_EQ(maker.fAsked, 2);
}

}  // namespace
