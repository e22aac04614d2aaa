// The equipment model: the kinds and their defaults, the setters that clamp, and the
// messages through which a change of a Barlow lens or reducer reaches the eyepieces and
// cameras that carry it.

#include "equipment/TEquipment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "equipment/TBarlow.h"
#include "equipment/TBinoculars.h"
#include "equipment/TCCD.h"
#include "equipment/TDSLR.h"
#include "equipment/TEyepiece.h"
#include "equipment/TFilters.h"
#include "equipment/TFinderscope.h"
#include "equipment/TFocalReducer.h"
#include "equipment/TTelescope.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "tests/support/Text.h"

namespace {

// Checks the equipment classes through their public calls: kind numbers and labels, the values a
// fresh item starts with, setters and validators that force odd input into range, and lens
// messages. In the last two tests a lens broadcasts, the eyepiece or camera carrying it passes the
// message on, and this counter, registered on the carrier, adds up what arrives. Counts run on
// through a test, so an expected number includes the messages of earlier steps, and adding a step
// shifts those that follow.
class MessageCounter : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override {
    if (message->GetMessage() == msg_FocalPointLensChanged) ++fCount;
  }
  int fCount = 0;
};

TEST(EquipmentModel, KindsAreTheClassesInTheirOrder) {
  const LStr255 name("x");
  TTelescope telescope(name);
  TEyepiece eyepiece(name);
  TBarlow barlow(name);
  TFocalReducer reducer(name);
  TFinderscope finder(name);
  TCCD ccd(name);
  TDSLR dslr(name);
  TBinoculars binoculars(name);
  TFilters filter(name);
  TEquipment other(name, TEquipment::sDefaultEyepieceIndicatorColour);
  // Null has a kind too, 10 like a plain TEquipment, but no label to ask for, hence the check in
  // the loop. Filters have kind 9 yet share the plain item's label, so a label does not identify a
  // kind.
  const struct {
    const TEquipment* item;
    long kind;
    const char* label;
  } cases[] = {{&telescope, 1, "Telescope"}, {&eyepiece, 2, "Eyepiece"},  {&barlow, 3, "Barlow"},
               {&reducer, 4, "FocalReducer"}, {&finder, 5, "Finderscope"}, {&ccd, 6, "CCD"},
               {&dslr, 7, "DSLR"},           {&binoculars, 8, "Binoculars"}, {&filter, 9, "Equipment"},
               {&other, 10, "Equipment"},    {nullptr, 10, nullptr}};
  for (const auto& c : cases) {
    EXPECT_EQ(TEquipment::GetEquipmentType(c.item), c.kind) << c.kind;
    if (c.item != nullptr) {
      EXPECT_EQ(Text(c.item->GetKindLabel()), c.label);
      EXPECT_FALSE(c.item->IsChecked());
    }
  }
}

TEST(EquipmentModel, DefaultItemsOfEachKind) {
  const LStr255 name("x");
  TTelescope telescope(name);
  EXPECT_EQ(telescope.GetAperture(), 200.0);
  EXPECT_EQ(telescope.GetFocalRatio(), 10.0);
  EXPECT_TRUE(telescope.AlignsFramesWithEquator());
  EXPECT_EQ(telescope.GetTelescopeType().Length(), 0);

  TEyepiece eyepiece(name);
  EXPECT_EQ(eyepiece.GetFocalLength(), 25.0);
  // Angles are in radians and compared exactly: 50 degrees here, and below 4 degrees for a finder,
  // 2 for the Rigel kind and 7.5 for binoculars.
  EXPECT_EQ(eyepiece.GetApparentField(), 0.8726646259971648);
  EXPECT_EQ(eyepiece.GetTelescope(), nullptr);
  EXPECT_EQ(eyepiece.GetBarlow(), nullptr);

  EXPECT_EQ(TBarlow(name).GetFactor(), 2.0);
  EXPECT_EQ(TFocalReducer(name).GetFactor(), 0.63);

  EXPECT_EQ(TFinderscope(name).GetFieldOfView(), 0.06981317007977318);
  EXPECT_EQ(TFinderscope(name, TFinderscope::kRigelQuikFinder).GetFieldOfView(), 0.03490658503988659);
  EXPECT_EQ(TFinderscope(name, TFinderscope::kOtherFinder).GetFieldOfView(), 0.06981317007977318);

  TCCD ccd(name);
  TDSLR dslr(name);
  // Both addresses are cast to the base class because the braced list needs one element type to be
  // deduced.
  for (const TCCD* camera : {static_cast<const TCCD*>(&ccd), static_cast<const TCCD*>(&dslr)}) {
    EXPECT_EQ(camera->GetChipWidth(), 4.9);
    EXPECT_EQ(camera->GetChipHeight(), 3.6);
    EXPECT_EQ(camera->GetPixelWidth(), 500.0);
    EXPECT_EQ(camera->GetPixelHeight(), 290.0);
    EXPECT_TRUE(camera->IsColour());
    EXPECT_FALSE(camera->HasGuideChip());
    EXPECT_EQ(camera->GetRotationAngle(), 0.0);
  }
  // The guide chip has measures although HasGuideChip is false: 2.45 is half of the main chip's
  // 4.9, and 145 half of its 290. A DSLR starts with zeros instead, so these checks stay outside
  // the shared loop.
  EXPECT_EQ(ccd.GetGuideChipOffset(), 9.2);
  EXPECT_EQ(ccd.GetGuideChipWidth(), 2.45);
  EXPECT_EQ(ccd.GetGuideChipPixelHeight(), 145.0);
  EXPECT_EQ(dslr.GetGuideChipOffset(), 0.0);
  EXPECT_EQ(dslr.GetGuideChipPixelWidth(), 0.0);

  TBinoculars binoculars(name);
  EXPECT_EQ(binoculars.GetFieldOfView(), 0.1308996938995747);
  EXPECT_EQ(binoculars.GetPower(), 7.0);
  EXPECT_EQ(binoculars.GetAperture(), 50.0);
}

TEST(EquipmentModel, ColoursComeFromTheKindsDefaults) {
  RGBColor colour;
  TCCD(LStr255("c")).GetIndicatorColour(colour);
  EXPECT_EQ(colour.green, TEquipment::sDefaultCCDIndicatorColour.green);
  TDSLR(LStr255("d")).GetIndicatorColour(colour);
  EXPECT_EQ(colour.green, TEquipment::sDefaultCCDIndicatorColour.green);
  TBinoculars(LStr255("b")).GetIndicatorColour(colour);
  EXPECT_EQ(colour.red, TEquipment::sDefaultBinocularsIndicatorColour.red);
  TFinderscope(LStr255("f")).GetIndicatorColour(colour);
  EXPECT_EQ(colour.green, TEquipment::sDefaultFinderscopeIndicatorColour.green);
  TTelescope(LStr255("t")).GetIndicatorColour(colour);
  EXPECT_EQ(colour.red, TEquipment::sDefaultEyepieceIndicatorColour.red);
}

TEST(EquipmentModel, FinderKindsOutsideTheThreeBecomeAnOpticalFinder) {
  TFinderscope finder(LStr255("f"));
  // The first entry names std::pair so that the element type can be deduced from it; the bare
  // braces after it are converted to that type.
  for (const auto& [given, kept] : {std::pair{1L, 1}, {2L, 2}, {3L, 3}, {0L, 3}, {4L, 3}, {-1L, 3}}) {
    finder.SetFinderKind(given);
    EXPECT_EQ(finder.GetKind(), kept) << given;
  }
}

TEST(EquipmentModel, RotationIsClampedToOneTurnAndNaNIsHalfATurn) {
  TCCD camera(LStr255("c"));
  // Both ends belong to the range: 0 and 2 pi come back unchanged, while 7.0 stops at 2 pi instead
  // of wrapping to about 0.717. NaN needs a rule of its own, since it compares false with either
  // limit.
  const struct {
    double given, kept;
  } cases[] = {{-0.1, 0.0}, {7.0, 6.283185307179586}, {std::numeric_limits<double>::quiet_NaN(), M_PI},
               {1.0, 1.0},  {0.0, 0.0},             {6.283185307179586, 6.283185307179586}};
  for (const auto& c : cases) {
    camera.SetRotationAngle(c.given);
    EXPECT_EQ(camera.GetRotationAngle(), c.kept) << c.given;
  }
  // A caller that turns the camera by a drag wraps whole turns first.
  EXPECT_NEAR(TCCD::NormalizeRotation(-0.5 * M_PI), 1.5 * M_PI, 1e-15);
  // Two whole turns come off 5 pi. The tolerance is wider than in the line before because doubles
  // near 15.7 lie about 1.8e-15 apart.
  EXPECT_NEAR(TCCD::NormalizeRotation(5.0 * M_PI), M_PI, 1e-14);
}

TEST(EquipmentModel, ValidatedTextsKeepKnownValuesByteForByte) {
  LStr255 type("Newtonian");
  TTelescope::ValidateTelescopeType(type);
  EXPECT_EQ(Text(type), "Newtonian");
  type = LStr255("newtonian");  // letter case matters
  TTelescope::ValidateTelescopeType(type);
  EXPECT_EQ(Text(type), Text(LStr255(kTelescopeTypeStrings, 14)));

  LStr255 barrel("2 in");
  TEyepiece::ValidateBarrelSize(barrel);
  EXPECT_EQ(Text(barrel), "2 in");
  barrel = LStr255("Other");  // the barrel menu's last item is no size
  // The string is edited in place, and an unknown size falls back to the same entry as an unknown
  // telescope type, so renumbering that list affects eyepieces as well.
  TEyepiece::ValidateBarrelSize(barrel);
  EXPECT_EQ(Text(barrel), Text(LStr255(kTelescopeTypeStrings, 14)));

  LStr255 kind(kFinderKindStrings, 2);
  // This validator also returns a number, the text's place in the finder list. An unknown text
  // yields 3 and is overwritten with item 3, so number and text agree.
  EXPECT_EQ(TFinderscope::ValidateFinderKind(kind), 2);
  kind = LStr255("Red dot");
  EXPECT_EQ(TFinderscope::ValidateFinderKind(kind), 3);
  EXPECT_EQ(Text(kind), Text(LStr255(kFinderKindStrings, 3)));
}

TEST(EquipmentModel, AccessoriesAnnounceTheirChangesThroughEveryCarrier) {
  TBarlow barlow(LStr255("2x"));
  TBarlow other(LStr255("3x"), 3.0);
  TEyepiece eyepiece(LStr255("e"));
  TCCD camera(LStr255("c"));
  MessageCounter eyepieceCount, cameraCount;
  eyepiece.AddListener(&eyepieceCount);
  camera.AddListener(&cameraCount);

  eyepiece.SetBarlow(&barlow);
  eyepiece.SetBarlow(&barlow);  // the same lens again: no message
  EXPECT_EQ(eyepieceCount.fCount, 1);
  camera.SetBarlow(&barlow);
  EXPECT_EQ(cameraCount.fCount, 1);

  // The lens changed: both carriers pass it on, once each.
  barlow.BroadcastMessage(TMessage(msg_FocalPointLensChanged));
  EXPECT_EQ(eyepieceCount.fCount, 2);
  EXPECT_EQ(cameraCount.fCount, 2);
  // Other messages are not passed on.
  barlow.BroadcastMessage(TMessage(1234));
  EXPECT_EQ(eyepieceCount.fCount, 2);

  // Another lens, then none: the eyepiece stops hearing the first one.
  eyepiece.SetBarlow(&other);
  // Swapping one lens for another sends a single message, not one for the removal and one for the
  // new lens.
  EXPECT_EQ(eyepieceCount.fCount, 3);
  eyepiece.SetBarlow(nullptr);
  EXPECT_EQ(eyepieceCount.fCount, 4);
  barlow.BroadcastMessage(TMessage(msg_FocalPointLensChanged));
  other.BroadcastMessage(TMessage(msg_FocalPointLensChanged));
  EXPECT_EQ(eyepieceCount.fCount, 4);
  // The camera still carries the first lens, so its broadcast takes this count from 2 to 3.
  EXPECT_EQ(cameraCount.fCount, 3);

  TFocalReducer reducer(LStr255("r"));
  camera.SetFocalReducer(&reducer);
  reducer.BroadcastMessage(TMessage(msg_FocalPointLensChanged));
  // Setting the reducer sent one message and the reducer's own broadcast another: 3 + 2 = 5.
  EXPECT_EQ(cameraCount.fCount, 5);
}

TEST(EquipmentModel, ACarrierOutlivedByItsLensOrOutlivingItIsSafe) {
  // Declared before the eyepiece, so that it is destroyed after the object that calls it.
  MessageCounter count;
  auto eyepiece = std::make_unique<TEyepiece>(LStr255("e"));
  eyepiece->AddListener(&count);
  {
    TBarlow barlow(LStr255("b"));
    eyepiece->SetBarlow(&barlow);
    eyepiece->SetBarlow(nullptr);
  }
  auto barlow = std::make_unique<TBarlow>(LStr255("b"));
  eyepiece->SetBarlow(barlow.get());
  // The eyepiece goes while still carrying the lens, so its destruction must end its listening;
  // otherwise the broadcast below would call a destroyed object.
  eyepiece.reset();
  barlow->BroadcastMessage(TMessage(msg_FocalPointLensChanged));
  // The three SetBarlow calls gave one message each, and the broadcast after the reset adds none.
  EXPECT_EQ(count.fCount, 3);
}

}  // namespace
