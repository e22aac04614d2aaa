// The field-of-view indicators as objects: the field each kind reports (the equipment's
// against the same formulas computed apart in Python for the default instruments of
// Stellarium's oculars list), names, keys and detail records, and the stream and value-list
// forms they are stored in.

#include "foundation/strings/LStringBytes.h"
#include "layers/background/TIndicatorBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "equipment/TBarlow.h"
#include "equipment/TFocalReducer.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/valuelists/TValueListFormat.h"
#include "layers/background/TBinocularsIndicator.h"
#include "layers/background/TCCDIndicator.h"
#include "layers/background/TCircleIndicator.h"
#include "layers/background/TEyepieceIndicator.h"
#include "layers/background/TFinderscopeIndicator.h"
#include "layers/background/TRectangleIndicator.h"
#include "layers/background/TRigelQuickfinderIndicator.h"
#include "layers/background/TTelradIndicator.h"
#include "render/TSceneServices.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/Text.h"
#include "tests/support/equipment/DefaultEquipment.h"

namespace {

using testsupport::DefaultEquipment;


// The label comes back as a Pascal string: byte 0 holds the length and the text starts at byte 1.
// The 256 bytes are room for the length byte and the longest text it can count, 255.
std::string SkyLabel(const TIndicatorBase& indicator) {
  unsigned char label[256];
  indicator.GetIndicatorNameInSky(label, nullptr);
  return std::string(reinterpret_cast<const char*>(label + 1), label[0]);
}

// The classes are registered before each test, because the stored forms are turned back into
// objects from the class they name. The call is therefore repeated within one run and must bear
// that.
class Indicators : public ::testing::Test {
 protected:
  void SetUp() override { TIndicatorBase::RegisterClasses(); }
};

// Each indicator is given a field that differs from its own, or for the circle from its first
// diameter, before it is asked. The Telrad is handed 1 degree and must still report 4, while the
// circle goes from 0.5 to 1.5.
TEST_F(Indicators, UserKindsReportTheirFieldWhateverElseIsSet) {
  struct Case {
    std::unique_ptr<TUserIndicator> indicator;
    double setDegrees;              // handed to SetFOV
    double widthDegrees, heightDegrees;
  };
  Case cases[] = {
      {std::make_unique<TTelradIndicator>(), 1.0, 4.0, 4.0},
      {std::make_unique<TRigelQuickfinderIndicator>(), 7.0, 2.0, 2.0},
      {std::make_unique<TRectangleIndicator>(2.0 * kRadiansPerDegree, 1.0 * kRadiansPerDegree), 5.0, 2.0, 1.0},
      {std::make_unique<TCircleIndicator>(0.5 * kRadiansPerDegree), 1.5, 1.5, 1.5},  // only a circle takes SetFOV
  };
  for (Case& c : cases) {
    // Fields are radians inside the indicators. The table is in degrees, so the values are
    // converted on the way in and again on the way out.
    c.indicator->SetFOV(c.setDegrees * kRadiansPerDegree);
    double width = 0.0;
    double height = 0.0;
    c.indicator->GetFOV(width, height);
    EXPECT_NEAR(width / kRadiansPerDegree, c.widthDegrees, 1e-12) << Text(LStr255(c.indicator->GetClassID()));
    EXPECT_NEAR(height / kRadiansPerDegree, c.heightDegrees, 1e-12) << Text(LStr255(c.indicator->GetClassID()));
  }
}

// Each row of the fixture has six parts split by '|': kind, telescope, device, factor, and the
// expected width and height in degrees. The row's telescope and device are joined in an indicator,
// and its field is compared with the last two.
TEST_F(Indicators, EyepieceAndCameraFieldsAgreeWithTheFormulasComputedApart) {
  DefaultEquipment equipment;
  // These two are only lent to the devices by address. They are locals and go away at the end of
  // the test before the equipment does, which is why each round takes them off again.
  TBarlow barlow(LStr255("2x Barlow"), 2.0);
  TFocalReducer reducer(LStr255("f/6.3 reducer"), 0.63);
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/equipment/equipment_fields.txt");
  ASSERT_TRUE(in) << "tests/fixtures/equipment/equipment_fields.txt";
  std::string line;
  int rows = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream fields(line);
    // A trailing empty part is not delivered by getline, so a row that ends in '|' without a
    // height yields five parts and stops at the count check.
    for (std::string part; std::getline(fields, part, '|');) f.push_back(part);
    ASSERT_EQ(f.size(), 6u) << line;
    TTelescope* telescope = nullptr;
    for (auto& t : TTelescope::sTelescopes)
      if (Text(t->GetName()) == f[1]) telescope = t.get();
    // The pointer stays null when no telescope has the row's name. The assertion turns a misspelt
    // fixture row into a clear failure instead of a field computed without a telescope.
    ASSERT_NE(telescope, nullptr) << line;
    const double factor = std::stod(f[3]);
    std::unique_ptr<TIndicatorBase> indicator;
    TFocalPointBase* device = nullptr;
    if (f[0] == "eyepiece") {
      for (auto& e : TEyepiece::sEyepieces)
        if (Text(e->GetName()) == f[2]) device = e.get();
      ASSERT_NE(device, nullptr) << line;
      indicator = std::make_unique<TEyepieceIndicator>(telescope, static_cast<TEyepiece*>(device));
    } else {
      // A row of another kind than "eyepiece" takes the first camera of the list; the device name
      // in the row is not looked up.
      device = TCCD::sCCDs.front().get();
      indicator = std::make_unique<TCCDIndicator>(telescope, static_cast<TCCD*>(device));
    }
    // The factor only picks the accessory: above 1 the Barlow, below 1 the reducer, exactly 1
    // neither. The optics then use the fixed 2.0 or 0.63 from above, so a new row with a factor of
    // 3 would be computed with 2.
    device->SetBarlow(factor > 1.0 ? &barlow : nullptr);
    device->SetFocalReducer(factor < 1.0 ? &reducer : nullptr);
    double width = 0.0;
    double height = 0.0;
    // The accessories were put on after the indicator was made, so the field has to be worked out
    // from the device's present state, not from values remembered at construction.
    indicator->GetFOV(width, height);
    EXPECT_NEAR(width / kRadiansPerDegree, std::stod(f[4]), 1e-11) << line;
    EXPECT_NEAR(height / kRadiansPerDegree, std::stod(f[5]), 1e-11) << line;
    device->SetBarlow(nullptr);
    device->SetFocalReducer(nullptr);
    ++rows;
  }
  // A fixture holding nothing but comments would otherwise pass without one comparison.
  EXPECT_GT(rows, 0);
}

TEST_F(Indicators, FindersAndBinocularsTakeTheirFieldAndReticleFromTheirKind) {
  DefaultEquipment equipment;
  struct Case {
    SInt32 kind;
    SInt16 detailKind;
  };
  // Kinds 1 and 2 have detail kinds of their own, while 3 and 7 share one. The pair shows that
  // several finder kinds map to the same record.
  constexpr Case kCases[] = {{1, kIndicatorDetailTelradFinder}, {2, kIndicatorDetailQuikFinderFinder},
                             {3, kIndicatorDetailOtherFinder}, {7, kIndicatorDetailOtherFinder}};
  for (const Case& c : kCases) {
    TFinderscope* finder = DefaultEquipment::AddFinder("Finder", c.kind, 5.0);
    TFinderscopeIndicator indicator(finder);
    // The outputs start at values the call must not leave behind: kind at -1 and shown at 1, where
    // 0 is expected.
    SInt16 kind = -1;
    LStr255 name, second;
    double width = 0, height = 0, angle = 1;
    unsigned char shown = 1;
    indicator.GetDetails(kind, name, width, height, angle, second, shown);
    EXPECT_EQ(kind, c.detailKind) << c.kind;
    // The 5 degrees are those handed to AddFinder and hold for every kind in the table, even kind
    // 1, although the Telrad indicator itself reports 4.
    EXPECT_NEAR(width / kRadiansPerDegree, 5.0, 1e-12);
    EXPECT_EQ(shown, 0) << "made hidden";
  }
  TBinocularsIndicator binoculars(DefaultEquipment::AddBinoculars());
  double width = 0.0, height = 0.0;
  binoculars.GetFOV(width, height);
  EXPECT_NEAR(width / kRadiansPerDegree, 4.4, 1e-12);
  // With no telescope involved, the key is the name of the binoculars alone.
  EXPECT_EQ(Text(binoculars.GetEquipmentKey()), "Celestron 15x70 SkyMaster");
}

// A record's first name is the indicator's or device's own and its second is the telescope's,
// which stays empty for the kinds that have none.
TEST_F(Indicators, DetailRecordsGiveKindNamesSizesAndAngle) {
  DefaultEquipment equipment;
  TTelescope* c1400 = TTelescope::sTelescopes[0].get();
  TCCD* camera = TCCD::sCCDs[0].get();
  // The angle is set on the camera and never on the indicator, yet the record must show it: for a
  // camera field the rotation belongs to the device.
  camera->SetRotationAngle(1.5 * M_PI);
  TRectangleIndicator rectangle(2.0 * kRadiansPerDegree, 1.0 * kRadiansPerDegree);
  rectangle.SetRollAngle(0.25);
  rectangle.SetIndicatorName(LStr255("Box"));
  struct Case {
    const TIndicatorBase* indicator;
    SInt16 kind;
    std::string name, second;
    double width, height, angle;  // radians; NaN: not checked
  };
  TTelradIndicator telrad;
  TEyepieceIndicator eyepiece(c1400, TEyepiece::sEyepieces[0].get());
  TCCDIndicator ccd(c1400, camera);
  double w = 0, h = 0;
  // The camera's expected size is taken from GetFOV, so this case checks that the record and
  // GetFOV agree. The size itself is compared with outside figures in the fixture test.
  ccd.GetFOV(w, h);
  // The Telrad's record carries zero sizes although its GetFOV gives 4 degrees, and its name comes
  // from the string list because none was set. Code that reads records cannot take the size of
  // this kind from them.
  const Case cases[] = {
      {&rectangle, 1, "Box", "", 2.0 * kRadiansPerDegree, 1.0 * kRadiansPerDegree, 0.25},
      {&telrad, 4, Text(LStr255(kIndicatorTextStrings, 1)), "", 0.0, 0.0, 0.0},
      {&eyepiece, 6, "Ocular 0", "C1400", 0.539184952978056 * kRadiansPerDegree, 0.539184952978056 * kRadiansPerDegree, 0.0},
      {&ccd, 5, "EOS 450D", "C1400", w, h, 1.5 * M_PI},
  };
  for (const Case& c : cases) {
    SInt16 kind = -1;
    LStr255 name, second;
    // Starting at -1 makes a zero in the record count as written, not merely left over.
    double width = -1, height = -1, angle = -1;
    unsigned char shown = 1;
    c.indicator->GetDetails(kind, name, width, height, angle, second, shown);
    EXPECT_EQ(kind, c.kind) << c.name;
    EXPECT_EQ(Text(name), c.name);
    EXPECT_EQ(Text(second), c.second) << c.name;
    EXPECT_NEAR(width, c.width, 1e-12) << c.name;
    EXPECT_NEAR(height, c.height, 1e-12) << c.name;
    EXPECT_NEAR(angle, c.angle, 1e-12) << c.name;
    // An indicator never stands for another selection.
    EXPECT_EQ(c.indicator->GetKey(nullptr), UInt32(-1));
    // Even the same object is not equal to itself, so code that compares selections cannot use
    // AreEqual to find an indicator again.
    EXPECT_FALSE(c.indicator->AreEqual(c.indicator));
  }
}

TEST_F(Indicators, EquipmentKeysAndSkyLabelsNameTelescopeAndDevice) {
  DefaultEquipment equipment;
  TTelescope* c1400 = TTelescope::sTelescopes[0].get();
  TEyepiece* ocular = TEyepiece::sEyepieces[0].get();
  TEyepieceIndicator indicator(c1400, ocular);
  // The two names run straight together, "C1400" and then "Ocular 0". Code that looks up stored
  // settings by this key depends on exactly that form.
  EXPECT_EQ(Text(indicator.GetEquipmentKey()), "C1400Ocular 0") << "no separator";
  // Two telescopes: the label says which one.
  LStr255 expected(kIndicatorTextStrings, 11);
  // The expected label is built from the same string as the real one, with the telescope as
  // argument 1 and the device as argument 2, so the test does not depend on the wording.
  expected.ReplaceArg(1, LStr255("C1400"));
  expected.ReplaceArg(2, LStr255("Ocular 0"));
  EXPECT_EQ(SkyLabel(indicator), Text(expected));
  // The last telescope is removed, not the first, so c1400 and the indicator that points to it
  // stay valid. The label must look at the list each time it is asked for.
  TTelescope::sTelescopes.pop_back();
  EXPECT_EQ(SkyLabel(indicator), "Ocular 0") << "one telescope: the eyepiece's name alone";
  // Renaming, even only the letter case, makes another key.
  ocular->SetName(LStr255("OCULAR 0"));
  // The indicator was made before the renaming, so the key is built afresh from the present names.
  EXPECT_EQ(Text(indicator.GetEquipmentKey()), "C1400OCULAR 0");
  // Without a telescope there is no key.
  TEyepieceIndicator orphan(nullptr, ocular);
  EXPECT_EQ(orphan.GetEquipmentKey().Length(), 0);
  // Long names are cut at 255 bytes.
  c1400->SetName(LStr255(std::string(200, 'T').c_str()));
  ocular->SetName(LStr255(std::string(200, 'E').c_str()));
  // Together the names have 400 bytes, but a Pascal string's length byte can count no more than
  // 255.
  EXPECT_EQ(indicator.GetEquipmentKey().Length(), 255);
}

// ---- stored forms

TEST_F(Indicators, AValueListRoundTripKeepsEveryFieldUnderItsNumber) {
  TRectangleIndicator written(2.0 * kRadiansPerDegree, 1.0 * kRadiansPerDegree);
  // The name holds quotes, both line break characters and the text form's own tags. If they were
  // written as they stand, the file would end the entry early or gain another.
  written.SetIndicatorName(LStr255("Field \"A\"\r<Entry name=\"x\" value=\"y\">\n</RawEntry>"));  // E5
  written.SetShown(true);
  written.SetOffsets(12, -34);
  written.SetSkyPosition(TCartesian(0.6, 0.8, 0.0), kLocalCoordinates);
  // The three components differ, so checking green alone below is enough to notice components that
  // were shifted or swapped.
  written.SetIndicatorColour(RGBColor{1000, 2000, 3000});
  written.SetAligned(true);
  written.SetRollAngle(0.125);
  TValueList list(1, 2);
  // The 3 becomes part of each key, which lets one list hold several indicators. Reading needs the
  // same number.
  written.WriteToValueList(&list, 3);
  // Through the file text, as the indicator file and documents carry it.
  std::string text = ValueListText::MakeText(list, ValueListText::kNoHeaderLine, 0);
  TValueList read(1, 2);
  LDataStream in(text.data(), SInt32(text.size()));
  read.ReadFromStream(&in, true, true);
  // The class is chosen from what the list holds, so the result arrives as a plain TSelection that
  // the caller owns. The cast then checks that the right class was made.
  std::unique_ptr<TSelection> made(TSelection::CreateSelection(&read, 3));
  auto* back = dynamic_cast<TRectangleIndicator*>(made.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Text(back->GetIndicatorName()), Text(written.GetIndicatorName()));
  EXPECT_TRUE(back->IsShown());
  // Setting the sky position after the offsets took the indicator off the view's centre. The
  // offsets are still stored and come back below, although they do not place it now.
  EXPECT_FALSE(back->IsCentredInView());
  EXPECT_EQ(back->GetHorizontalOffset(), 12);
  EXPECT_EQ(back->GetVerticalOffset(), -34);
  EXPECT_NEAR(back->GetSkyPosition().x, 0.6, 1e-15);
  EXPECT_NEAR(back->GetSkyPosition().y, 0.8, 1e-15);
  EXPECT_EQ(back->GetPositionSystem(), kLocalCoordinates);
  RGBColor colour;
  back->GetIndicatorColour(colour);
  EXPECT_EQ(colour.green, 2000);
  EXPECT_TRUE(back->IsAligned());
  EXPECT_DOUBLE_EQ(back->GetRollAngle(), 0.125);
  double width = 0, height = 0;
  back->GetFOV(width, height);
  EXPECT_NEAR(width, 2.0 * kRadiansPerDegree, 1e-17);
  EXPECT_NEAR(height, 1.0 * kRadiansPerDegree, 1e-17);
  EXPECT_EQ(back->GetLayerID(), kTelradLayerID);
  // Under another number there is nothing.
  EXPECT_EQ(TSelection::CreateSelection(&read, 2), nullptr);
}

// The indicator is written with local coordinates, so J2000 after reading can only come from the
// fallback and not from the stored value.
TEST_F(Indicators, AMissingOrForeignCoordinateSystemLeavesJ2000) {
  TCircleIndicator written(kRadiansPerDegree);
  written.SetSkyPosition(TCartesian(1, 0, 0), kLocalCoordinates);
  // The empty string stands for a missing entry and deletes the key below; "7" and "-3" are
  // numbers on either side of the known systems.
  for (const char* system : {"", "7", "-3"}) {
    TValueList list(1, 2);
    written.WriteToValueList(&list, 1);
    LStr255 key;
    TSelection::CreateLabel(kIndicatorKeyStrings, kIndicatorSystemKey, key, 1);
    if (*system == 0)
      list.DeleteEntry(key);
    else
      list.Set(key, LStr255(system), 0);
    std::unique_ptr<TSelection> made(TSelection::CreateSelection(&list, 1));
    auto* back = dynamic_cast<TCircleIndicator*>(made.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetPositionSystem(), kJ2000Coordinates) << "system '" << system << "'";
    // A bad coordinate system costs only that field: the indicator is still made and keeps its
    // diameter.
    EXPECT_DOUBLE_EQ(back->GetDiameter(), kRadiansPerDegree);
  }
}

TEST_F(Indicators, TheStreamFormWritesTheHorizontalOffsetFirstAndReadsBack) {
  TCircleIndicator written(3.0 * kRadiansPerDegree);
  written.SetIndicatorName(LStr255("Ring"));
  written.SetOffsets(7, -9);
  LHandleStream stream;
  written.WriteSelf(&stream);
  // Class id 4, layer id 4, shown 1, name 1 + 4, centred 1: the offsets follow.
  const SInt32 at = 4 + 4 + 1 + 5 + 1;
  // The sum is 15. The name takes five bytes, its length byte and the four letters of "Ring", so
  // another name would move the offsets and this position with them.
  stream.SetMarker(at, streamFrom_Start);
  EXPECT_EQ(stream.ReadInt32(), 7) << "horizontal first";
  EXPECT_EQ(stream.ReadInt32(), -9);
  // The record begins with the class id, so the marker has to go back to the very start before an
  // object can be made from it.
  stream.SetMarker(0, streamFrom_Start);
  std::unique_ptr<TSelection> made(TSelection::CreateSelectionFromStream(&stream));
  auto* back = dynamic_cast<TCircleIndicator*>(made.get());
  ASSERT_NE(back, nullptr);
  // Indicators may be followed by other data in a stream. A reader that stopped short or went too
  // far would put everything after it out of step.
  EXPECT_EQ(stream.GetMarker(), stream.GetLength()) << "the whole record is read";
  EXPECT_EQ(back->GetHorizontalOffset(), 7);
  EXPECT_EQ(back->GetVerticalOffset(), -9);
  EXPECT_EQ(Text(back->GetIndicatorName()), "Ring");
  EXPECT_DOUBLE_EQ(back->GetDiameter(), 3.0 * kRadiansPerDegree);
  // A record cut short is refused with the stream's error, not half made.
  LHandleStream cut;
  written.WriteSelf(&cut);
  // Three bytes fewer cut into the last value written, so everything before it can still be read
  // and the failure comes at the very end.
  cut.SetLength(cut.GetLength() - 3);
  cut.SetMarker(0, streamFrom_Start);
  // The result is wrapped in a unique_ptr so that an object returned against expectation would be
  // freed and not leaked.
  EXPECT_ANY_THROW(std::unique_ptr<TSelection>(TSelection::CreateSelectionFromStream(&cut)));
}

// The settings go through two copies, source to clone and clone to target, so a field dropped by
// either one is missing at the end. The target starts with a size of zero to show that the size
// travels too.
TEST_F(Indicators, ClonesAndCopiedSettingsCarryEveryField) {
  TRectangleIndicator source(0.1, 0.05);
  source.SetIndicatorName(LStr255("Source"));
  source.SetAligned(true);
  source.SetRollAngle(1.0);
  source.SetOffsets(3, 4);
  source.SetShown(true);
  std::unique_ptr<TSelection> clone(source.Clone());
  auto* copy = dynamic_cast<TRectangleIndicator*>(clone.get());
  ASSERT_NE(copy, nullptr);
  TRectangleIndicator target(0.0, 0.0);
  target.CopyIndicatorSettings(copy);
  EXPECT_EQ(Text(target.GetIndicatorName()), "Source");
  EXPECT_TRUE(target.IsAligned());
  EXPECT_EQ(target.GetRollAngle(), 1.0);
  EXPECT_EQ(target.GetVerticalOffset(), 4);
  EXPECT_TRUE(target.IsShown());
  double width = 0, height = 0;
  target.GetFOV(width, height);
  // The values are only copied and never turned into text, so they must match exactly.
  EXPECT_EQ(width, 0.1);
  EXPECT_EQ(height, 0.05);
}

// A 400 x 300 view for the placement of centred indicators.
class FixedExtent : public TSceneServices {
 public:
  // The rectangle's order is top, left, bottom, right: 300 high and 400 wide. The scene is not
  // used, which is why the test can pass a null one.
  void GetFExtent(TScene*, FRect& extent) override { extent = FRect(0, 0, 300, 400); }
};

TEST_F(Indicators, ACentredIndicatorIsOnScreenWithinAHundredPixelsOfTheView) {
  FixedExtent extent;
  TSceneServices::Set(&extent);
  struct Case {
    SInt32 horizontal, vertical;
    bool onScreen;
  };
  // The view's centre is (150, 200): 150 pixels outside is off screen, 50 on.
  constexpr Case kCases[] = {{0, 0, true},      {250, 0, true},    {-300, 0, true}, {-301, 0, false}, {-250, 0, true},
                             {0, 350, false},   {0, 200, true},    {350, 0, false},  {0, -249, true},
                             {0, -250, true},   {0, -251, false},  {299, 0, true},   {300, 0, false}};
  TCircleIndicator circle(kRadiansPerDegree);
  // Horizontally the centre is 200, so -300 lands at -100 and is still on screen, while -301 is
  // not. On the right 299 lands at 499 and is on, but 300 lands at 500, exactly 100 past the edge,
  // and is off: the near limit counts as inside and the far one does not.
  for (const Case& c : kCases) {
    circle.SetOffsets(c.horizontal, c.vertical);
    FPoint where;
    EXPECT_EQ(circle.GetWindowLocation(nullptr, where), c.onScreen) << c.horizontal << ", " << c.vertical;
    // The position is filled in for cases that are off screen as well, so the return value alone
    // says whether to use it.
    EXPECT_EQ(where.h, 200.0f + float(c.horizontal));
    EXPECT_EQ(where.v, 150.0f + float(c.vertical));
  }
  // The extent object is a local of this test, so the global pointer to it must be cleared before
  // it goes away.
  TSceneServices::Set(nullptr);
}

}  // namespace
