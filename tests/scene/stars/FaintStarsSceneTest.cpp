// The faint catalogues in a sky view: a guide-star file opened through the registry's
// reader, and a USNO catalogue found in its description folder and built from raw zones.
// A frame draws what a brute-force walk over the records finds in view within the limit,
// each star within a pixel of PyEphem's place, the guide stars' filters hold, and both
// catalogues are found by name and picked through the star layer.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "StarFileFixture.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/containers/TArray.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/stars/THubbleFinderHelper.h"
#include "layers/stars/THubbleSelection.h"
#include "layers/stars/THubbleStar.h"
#include "layers/stars/THubbleStarConverter.h"
#include "layers/stars/THubbleStarsDI.h"
#include "layers/stars/TStarLH.h"
#include "layers/stars/TStarLayer.h"
#include "layers/stars/TStarOptions.h"
#include "layers/stars/TUSNOChunkedDI.h"
#include "layers/stars/TUSNOSelection.h"
#include "projection/TNameList.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "scene/TScene.h"
#include "selection/TInfoAtom.h"
#include "selection/TSearchQuery.h"
#include "selection/TSelectionList.h"
#include "tests/layers/stars/USNOZoneFixture.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/scene/RecordingDrawTimeFunctions.h"
#include "tests/support/Text.h"

namespace scenetest {
namespace {

using startest::BlackHandler;
using startest::Direction;

// Positions are in degrees and the magnitude in whole magnitudes, unlike the hundredths the
// layer's limits use. The number is the part after the dash in the star's GSC name.
struct GuideStar {
  double ra, dec, magnitude;
  int kind = 0;
  int number = 1;
};

// The vector is taken by value, so sorting it by declination leaves the caller's own order alone.
// AGuideStarIsFoundByItsNameUnlessItsClassIsOff depends on that when it refers to stars[10] and
// stars[11] after the file is made.
void MakeGuideStarFile(std::string const& path, std::vector<GuideStar> stars) {
  std::sort(stars.begin(), stars.end(), [](GuideStar const& a, GuideStar const& b) { return a.dec < b.dec; });
  static std::vector<std::string> keep;  // the converter reads the text while it runs
  std::string text;
  for (GuideStar const& s : stars) {
    char line[128];
    // Declination goes first, the reverse of the struct's order. A star {83, -5, 9.5, 0, 1}
    // becomes the tab-separated fields -5.0000000, 83.0000000, 9.50, 0 and 1.
    std::snprintf(line, sizeof line, "%.7f\t%.7f\t%.2f\t%d\t%d\n", s.dec, s.ra, s.magnitude, s.kind, s.number);
    text += line;
  }
  keep.push_back(std::move(text));
  // The stream points into the stored string rather than copying from the local one, so the text
  // has to be moved into keep before its address is taken; a move can change where the characters
  // lie.
  THubbleStarConverter converter(new LDataStream(keep.back().data(), static_cast<SInt32>(keep.back().size())),
                                 static_cast<long>(stars.size()));
  LFile output(path);
  ASSERT_TRUE(converter.DoConversion(&output));
}

// Blue and red tenths that give the magnitude (hundredths) as their mean, both measured.
usnotest::RawStar Raw(double ra, double dec, double magnitude) {
  // The product is rounded because 10.2 * 10 need not come out as exactly 102 in floating point.
  // Anything finer than a tenth is lost: 9.64 becomes 96, the same as 9.6.
  const UInt32 tenths = static_cast<UInt32>(std::lround(magnitude * 10.0));
  return {ra, dec, tenths, tenths};
}

// A test opens its catalogue first and then calls ShowScene, which fills in the situation, layer
// and scene. Aim, InView, LightCentre and FindByName use those pointers without a check, so they
// must not be called before it.
class FaintStarsScene : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The region table is static and outlives the fixture. It is cleared here and again in
    // TearDown so that one test's table does not carry over into the next, which has a data folder
    // of its own.
    THubbleFinderHelper::fHubbleRegions.Reset();
    fFolders = std::make_unique<testsupport::ScopedFolders>("faint-stars");
    ASSERT_TRUE(THubbleFinderHelper::WriteRegionFile(fFolders->DataPath("GSC Regions.dat")));
    ASSERT_TRUE(UOptions::CacheFolders());
  }
  void TearDown() override {
    THubbleFinderHelper::fHubbleRegions.Reset();
    UOptions::ForgetFolders();
    SceneTest::TearDown();
  }

  // Writes the stars to a catalogue file, has the registry's reader open it and returns the data
  // interface that the star handler then holds, or null when the reader refuses the file.
  THubbleStarsDI* OpenGuideStars(std::vector<GuideStar> const& stars) {
    const std::string path = fFolders->DataPath("Guide Stars.cvdata");
    MakeGuideStarFile(path, stars);
    auto stream = std::make_unique<LFileStream>(LFile(path));
    stream->OpenDataFork(fsRdPerm);
    if (!THubbleStarsDI::ReadHubbleCatalogueFile(*fRegistry, stream.get(), nullptr)) return nullptr;
    // The stream is let go only after the reader has accepted it, as it then stays in use with the
    // catalogue. On the refusal above, the unique_ptr still deletes it.
    stream.release();
    return Find<THubbleStarsDI>();
  }
  // The description of a catalogue in the data folder's USNO folder, found as the program
  // finds it at start, and its chunk files built from the raw zones.
  TUSNOChunkedDI* OpenUSNO(std::vector<usnotest::RawStar> const& stars) {
    // The steps build on each other: the raw zones and the description are on disk before the
    // folder is loaded, and the chunk files are made last, from those zones, once the catalogue is
    // known to the handler.
    usnotest::WriteZones(fFolders->DataPath("unsoa"), stars);
    ChunkedHeader header = usnotest::Header(48, 96, -500, 2300);
    TValueList description(1, 2);
    header.WriteToValueList(&description);
    description.Set(LStr255(10171, 1), LStr255("U"), 0);
    LFile file(fFolders->DataPath("USNO/U description.txt"), LFile::kCreateFile);
    description.WriteToFile(file);
    TFileChunkedDI::LoadTFileChunkedDIFolder(*fRegistry, LStr255(10170, 10));
    TUSNOChunkedDI* usno = Find<TUSNOChunkedDI>();
    // This call is static and names the zone folder alone, not the catalogue found above, so it is
    // made only when there is a catalogue to build for.
    if (usno != nullptr) TUSNOChunkedDI::MakeUSNODataFiles(LStr255("unsoa"));
    return usno;
  }
  // Returns the first data interface of the asked type in the star handler, or null when there is
  // no star handler or no such interface. The pointer is borrowed and must not be deleted.
  template <class DI>
  DI* Find() {
    auto* handler = dynamic_cast<TStarLH*>(fRegistry->FindLayerHandler(TStarLH::kStarHandlerID));
    if (handler == nullptr) return nullptr;
    for (TChunkedDI* di : handler->GetDataInterfaces())
      if (auto* found = dynamic_cast<DI*>(di)) return found;
    return nullptr;
  }
  // The window is 400 by 300 pixels and fieldDegrees is its width on the sky. The scene comes back
  // undrawn, so a test has to call Draw before it reads pixels or the layer's counts.
  TScene* ShowScene(TCartesian const& gaze, double fieldDegrees) {
    fRegistry->AddLayerHandler(new BlackHandler());
    fSituation = NewSituation();
    fLayer = dynamic_cast<TStarLayer*>(fSituation->FindLayer(TStarLayer::kStarLayerID));
    fScene = NewScene(fSituation, 400, 300);
    Aim(gaze, fieldDegrees);
    // Deep enough for the faint catalogues in every field.
    fLayer->GetStarOptions()->SetMagnitudeOffset(2000);
    return fScene;
  }
  // The height gets three quarters of the width's angle, matching the window's shape: 4 degrees
  // across gives 3 degrees down. The product runs from the left in double, so 300 / 400 is not an
  // integer division that would give 0. The picture changes with the next Draw.
  void Aim(TCartesian const& gaze, double fieldDegrees) {
    TProjector* projector = fScene->GetProjector();
    projector->SetFieldOfView(fieldDegrees * kRadiansPerDegree, fieldDegrees * kRadiansPerDegree * 300 / 400, false);
    projector->SetGazeVector(kJ2000Coordinates, gaze, false);
  }
  // Tests a direction against the layer's drawing rectangle, which the tests read after a Draw.
  // The left and top edges count as inside and the right and bottom as outside, so a star exactly
  // on the right edge is not in view.
  bool InView(TCartesian const& direction) {
    FPoint where;
    FRect const& r = fLayer->fDrawRect;
    return fScene->GetProjector()->CoordSphere2WindowIntersection(kJ2000Coordinates, direction, r, where) &&
           where.h >= r.left && where.h < r.right && where.v >= r.top && where.v < r.bottom;
  }
  // The centre of the light drawn within 6 pixels of where the direction projects, and
  // that place; false when nothing is drawn there.
  bool LightCentre(TCartesian const& direction, FPoint& expected, FPoint& centre) {
    if (!fScene->GetProjector()->CoordSphere2Window(kJ2000Coordinates, direction, expected)) return false;
    double sum = 0, v = 0, h = 0;
    // The square is 13 by 13 pixels about the projected place cut to whole pixels. Light from any
    // other source in it would pull the centre away, which is why the scene has a black
    // background.
    for (int y = int(expected.v) - 6; y <= int(expected.v) + 6; ++y)
      for (int x = int(expected.h) - 6; x <= int(expected.h) + 6; ++x) {
        const TOpenGLColour c = PixelAt(fScene, x, y);
        const double light = c.red + c.green + c.blue;
        sum += light;
        // A pixel's light is taken to lie at its middle, hence the half. A single lit pixel at x =
        // 200 gives a centre of 200.5, and equal light at 200 and 201 gives 201.0.
        v += light * (y + 0.5);
        h += light * (x + 0.5);
      }
    // Besides telling a star from an empty patch, this keeps the division below from having a zero
    // sum.
    if (sum <= 0.5) return false;
    centre = FPoint(float(v / sum), float(h / sum));
    return true;
  }
  // Runs an exact-name search through the star layer. The selections in the result belong to the
  // caller, which has to delete them.
  std::vector<TSelection*> FindByName(std::string const& typed) {
    TSearchQuery query(LStr255(typed.c_str()), kSearchEquals, kSearchStarDatabase);
    std::vector<TSelection*> found;
    fLayer->SearchForCatalogue(query, &found);
    return found;
  }

  std::unique_ptr<testsupport::ScopedFolders> fFolders;
  // These three are null until ShowScene sets them. The fixture does not delete them itself.
  TSituation* fSituation = nullptr;
  TStarLayer* fLayer = nullptr;
  TScene* fScene = nullptr;
};

// Scatters stars evenly over a box in right ascension and declination, with magnitudes from 9 up
// to 15 and numbers from 1 to count. The spread is in degrees of coordinate: 6 degrees of right
// ascension at declination 40 cover about 4.6 degrees of sky. The fixed seed repeats the same list
// on each run.
std::vector<GuideStar> GuideStarsAround(double ra, double dec, double spread, int count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<GuideStar> stars;
  for (int i = 0; i < count; ++i)
    stars.push_back({ra + spread * (unit(random) - 0.5), dec + spread * (unit(random) - 0.5), 9.0 + 6.0 * unit(random),
                     0, i + 1});
  return stars;
}

// ---------------------------------------------------------------- guide stars

TEST_F(FaintStarsScene, GuideStarsDrawWhatABruteForceCountFinds) {
  // The stars fill a 6-degree box while the view is 4 by 3 degrees, so a good part of them lies
  // outside and the count also tests that those are left out.
  std::vector<GuideStar> stars = GuideStarsAround(305, 40, 6, 400, 3);
  THubbleStarsDI* di = OpenGuideStars(stars);
  ASSERT_NE(di, nullptr);
  ShowScene(Direction(305, 40), 4);
  fScene->Draw(nullptr);
  ASSERT_GE(fLayer->fLimitingMagnitude, 1050);
  // The brute-force count adds 1 for each star that is bright enough and in view. The 2 hundredths
  // of slack admit a star just past the limit whose stored code may round to within it.
  long expected = 0;
  for (GuideStar const& s : stars)
    expected += std::lround(s.magnitude * 100) <= fLayer->fLimitingMagnitude + 2 && InView(Direction(s.ra, s.dec));
  // Without a lower bound, a frame that drew nothing could agree with an expected count near zero.
  EXPECT_GT(fLayer->fStarsDrawn, 20);
  // Magnitude codes step by 0.03: a star within a code of the limit may fall either side.
  EXPECT_NEAR(fLayer->fStarsDrawn, expected, 2);
}

TEST_F(FaintStarsScene, GuideStarsHideSuppressedRecordsSwitchedOffClassesAndEverythingUnderTheDistanceCut) {
  // These ten stars serve to bring up the interface and the layer. The cases below pass their own
  // hand-made records straight to DrawChunkAA and SearchChunk.
  THubbleStarsDI* di = OpenGuideStars(GuideStarsAround(90, 0, 2, 10, 5));
  ASSERT_NE(di, nullptr);
  ShowScene(Direction(90, 0), 20);
  fScene->Draw(nullptr);
  // Builds the raw bytes of one record on the equator. The class goes in from bit 10, above the
  // magnitude code, so class 3 adds 3072 to the word; the star number, from bit 14 up, stays 0.
  auto record = [](double ra, long magnitude, UInt32 kind, bool suppressed) {
    std::vector<unsigned char> bytes(THubbleStar::kLength);
    THubbleStar& star = THubbleStar::At(bytes.data());
    star.SetXYZ(Direction(ra, 0));
    star.SetPackedWord(THubbleStar::CodeFromMagnitude(magnitude) | (kind << 10) |
                       (suppressed ? THubbleStar::kSuppressedBit : 0u));
    return bytes;
  };
  struct Case { std::vector<std::vector<unsigned char>> records; long limit; bool distanceCut; int drawn; };
  // Turning 1000 into a code and back gives a magnitude that a record can hold exactly. The
  // inclusive limit can then be tested without rounding, and 3 hundredths more is the next fainter
  // code.
  const long atLimit = THubbleStar::MagnitudeFromCode(THubbleStar::CodeFromMagnitude(1000));
  // In the fifth case the star of magnitude 5.00 is well within the limit and still not drawn,
  // because it comes after a fainter one. The walk ends at the first record past the limit, so it
  // relies on a chunk running from bright to faint.
  const Case kCases[] = {
      {{record(90, 800, 0, false), record(90.5, 900, 0, true)}, 2000, false, 1},   // bit 31 hides
      {{record(90, 800, 0, false), record(90.5, 900, 1, false)}, 2000, false, 2},  // galaxies shown
      {{record(90, 800, 3, false), record(90.5, 900, 0, false)}, 2000, false, 1},  // class 3 off
      {{record(90, atLimit, 0, false)}, atLimit, false, 1},                         // the limit is inclusive
      {{record(90, atLimit + 3, 0, false), record(90.5, 500, 0, false)}, atLimit, false, 0},  // first fainter
      {{record(90, 800, 0, false), record(90.5, 900, 0, false)}, 2000, true, 0},   // the distance cut
  };
  for (Case const& c : kCases) {
    // The records are laid end to end without a header, as the chunk functions take a start and a
    // length in bytes.
    std::vector<unsigned char> chunk;
    for (auto const& r : c.records) chunk.insert(chunk.end(), r.begin(), r.end());
    fLayer->fLimitingMagnitude = static_cast<SInt16>(c.limit);
    fLayer->GetStarOptions()->fDistanceCut = c.distanceCut;
    // DrawChunkAA is called here outside a frame, so the count is set back by hand before each
    // case.
    fLayer->fStarsDrawn = 0;
    di->DrawChunkAA(chunk.data(), long(chunk.size()), fLayer);
    // The pointer difference is the case's index in the table, shown when the check fails.
    EXPECT_EQ(fLayer->fStarsDrawn, c.drawn) << &c - kCases;
    // Picking sees what drawing sees.
    TSelectionList list;
    // The search centre lies midway between the stars at 90 and 90.5, a quarter of a degree from
    // either and well inside the 2-degree radius. Distance therefore excludes nothing, and the
    // filters alone decide the count.
    di->SetSearchState(Direction(90.25, 0), 2 * kRadiansPerDegree, fScene, false, &list);
    di->SearchChunk(chunk.data(), long(chunk.size()), fLayer);
    EXPECT_EQ(list.GetCount(), c.drawn) << &c - kCases;
    // The list is local to this round of the loop, so the interface must not keep its address once
    // the round ends.
    di->fSearchList = nullptr;
  }
}

TEST_F(FaintStarsScene, AGuideStarIsFoundByItsNameUnlessItsClassIsOff) {
  std::vector<GuideStar> stars = GuideStarsAround(83, -5, 3, 50, 7);
  // The generated numbers run from 1 to 50, so 4321 and 4322 cannot meet another star's number in
  // the same region.
  stars[10].number = 4321;
  stars[11].number = 4322;
  stars[11].kind = 3;  // a non-stellar object: its class is off by default
  THubbleStarsDI* di = OpenGuideStars(stars);
  ASSERT_NE(di, nullptr);
  ShowScene(Direction(83, -5), 10);
  // Builds the expected name from the region at the star's position and its number, so no region
  // number is written into the test.
  auto nameOf = [&](GuideStar const& s) {
    return "GSC " + std::to_string(THubbleStar::HubbleRegionOf(Direction(s.ra, s.dec))) + "-" + std::to_string(s.number);
  };
  std::vector<TSelection*> found = FindByName(nameOf(stars[10]));
  ASSERT_EQ(found.size(), 1u);
  std::unique_ptr<TSelection> star(found[0]);
  LStr255 name;
  star->GetName(name, nullptr);
  EXPECT_EQ(Text(name), nameOf(stars[10]));
  double magnitude = 0;
  ASSERT_TRUE(star->GetMagnitude(nullptr, magnitude));
  // The nearest magnitude code is at most 0.015 away, and the two decimals written to the file add
  // at most 0.005.
  EXPECT_NEAR(magnitude, stars[10].magnitude, 0.02);
  EXPECT_EQ(star->GetClassID(), OSType('HSel'));

  EXPECT_TRUE(FindByName(nameOf(stars[11])).empty());
  // Turning the class on is enough for the same name to be found, with no redraw and no reopening
  // of the file.
  fLayer->GetStarOptions()->fShowObjectClass[3] = true;
  found = FindByName(nameOf(stars[11]));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->GetObjectTypeID(), ObjectType('Xxxx'));
  delete found[0];
  // A region of another number, or no number at all, finds nothing.
  EXPECT_TRUE(FindByName("GSC 1-1").empty());
  EXPECT_TRUE(FindByName("GSC " + std::to_string(THubbleStar::HubbleRegionOf(Direction(83, -5)))).empty());
}

TEST_F(FaintStarsScene, TheInformationLineOfAGuideStarHasTwelveFields) {
  std::vector<unsigned char> bytes(THubbleStar::kLength);
  THubbleStar& star = THubbleStar::At(bytes.data());
  star.SetXYZ(Direction(305.25, 40.5));
  // The star number 77 is shifted past the magnitude code and the class, which stays 0. The
  // magnitude 1012 comes back unchanged as 10.12 below, so it is one that a code can hold.
  star.SetPackedWord(THubbleStar::CodeFromMagnitude(1012) | (77u << 14));
  LStr255 line;
  THubbleStarsDI::GetMoreInfo(star, nullptr, line);
  std::vector<std::string> fields;
  std::stringstream in(Text(line));
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  ASSERT_EQ(fields.size(), 12u) << Text(line);
  EXPECT_EQ(fields[0], fields[4]);
  EXPECT_EQ(fields[0].rfind("GSC ", 0), 0u);
  EXPECT_NEAR(std::stod(fields[1]), 305.25, 1e-6);
  EXPECT_NEAR(std::stod(fields[2]), 40.5, 1e-6);
  EXPECT_EQ(fields[3], "10.12");
  // The last seven fields are joined so that one comparison covers them; the check for twelve
  // above has already fixed how many there are.
  EXPECT_EQ(fields[5] + fields[6] + fields[7] + fields[8] + fields[9] + fields[10] + fields[11],
            "00.0-99.0000.000.0000");

  // A USNO star's line has the same twelve fields.
  TUSNOStar usno;
  // 83.2521 degrees is 5h 33m 00.50s and -5.5013 degrees is -5° 30' 04.7", which gives the name
  // J0533005-053004 expected below.
  const TCartesian v = Direction(83.2521, -5.5013);
  usno.x = float(v.x);
  usno.y = float(v.y);
  usno.z = float(v.z);
  // The word holds two magnitudes in tenths, 150 and 130. Their mean of 140 tenths is the 14.00
  // expected in the fourth field.
  usno.fPackedWord = 150130;
  TUSNOChunkedDI::GetMoreInfo(usno, nullptr, line);
  fields.clear();
  std::stringstream usnoIn(Text(line));
  for (std::string field; std::getline(usnoIn, field, '\t');) fields.push_back(field);
  ASSERT_EQ(fields.size(), 12u) << Text(line);
  EXPECT_EQ(fields[0], "USNO J0533005-053004");
  EXPECT_NEAR(std::stod(fields[1]), 83.2521, 1e-5);
  EXPECT_EQ(fields[3], "14.00");
}

// ---------------------------------------------------------------- plug-ins

// A frame hands the plug-ins' draw-time functions every drawn guide star, flagged when at
// or beyond the reference magnitude, and the USNO stars brighter than that magnitude, each
// with its place in the window, its catalogue code and its information line.
TEST_F(FaintStarsScene, DrawnFaintStarsGoToThePlugInsDrawTimeFunctions) {
  const std::vector<GuideStar> guide = {{305.0, 40.0, 9.5, 0, 1}, {305.3, 40.2, 10.2, 0, 2}};
  ASSERT_NE(OpenGuideStars(guide), nullptr);
  const std::vector<usnotest::RawStar> usno = {Raw(304.8, 39.8, 9.6), Raw(305.2, 39.7, 10.4)};
  ASSERT_NE(OpenUSNO(usno), nullptr);
  ShowScene(Direction(305, 40), 2);
  // The recorder has to exist before the Draw below, as it collects what that frame hands over.
  testsupport::RecordingDrawTimeFunctions plugins(true);
  fScene->Draw(nullptr);
  ASSERT_GE(fLayer->fLimitingMagnitude, 1040);

  struct Drawn {
    TCartesian direction;
    long magnitude;
    bool handed;
    int32_t kind;
  };
  std::vector<Drawn> expected;
  for (GuideStar const& s : guide) expected.push_back({Direction(s.ra, s.dec), std::lround(s.magnitude * 100), true, ' HUB'});
  for (usnotest::RawStar const& s : usno) {
    // Whole-number division by 1000 keeps the first of the two packed magnitudes, which equals
    // their mean because Raw stores the same value twice. For 10.4, 104104 / 1000 * 10 gives 1040.
    const long m = long(usnotest::PackedWord(s) / 1000 * 10);
    expected.push_back({Direction(s.raDegrees, s.decDegrees), m, m < fLayer->fDimmestReference, 'USNO'});
  }
  long handed = 0;
  for (Drawn const& d : expected) {
    if (!d.handed) continue;
    ++handed;
    FPoint where;
    ASSERT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJ2000Coordinates, d.direction, where));
    // An entry is matched by its catalogue code and a place within a pixel. At 0.005 degrees a
    // pixel, the stars of one catalogue stand tens of pixels apart, so a match cannot be the wrong
    // star.
    testsupport::RecordingDrawTimeFunctions::Entry const* found = nullptr;
    for (auto const& e : plugins.fEntries)
      if (e.record.idKind == d.kind && std::abs(e.record.windowV - where.v) <= 1 && std::abs(e.record.windowH - where.h) <= 1)
        found = &e;
    ASSERT_NE(found, nullptr) << "a star of magnitude " << d.magnitude;
    EXPECT_EQ(found->record.objectKind, int32_t('Sxxx'));
    EXPECT_NEAR(found->record.magnitude, d.magnitude, 3);  // guide-star magnitude codes step by 0.03
    EXPECT_NEAR(found->record.x, d.direction.x, 1e-6);
    EXPECT_EQ(found->record.layerID, TStarLayer::kStarLayerID);
    const std::vector<std::string> fields = testsupport::SplitInfoLine(found->text, "\t");
    ASSERT_EQ(fields.size(), 12u) << found->text;
    EXPECT_EQ(fields[0].rfind(d.kind == ' HUB' ? "GSC " : "USNO J", 0), 0u) << found->text;
  }
  EXPECT_GE(handed, 3) << "the guide stars and the brighter USNO star";
  // The loop above shows that the expected stars arrived. Counting the entries of both codes also
  // catches a star handed over twice or one that should have been held back.
  long faintStars = 0;
  for (auto const& e : plugins.fEntries) faintStars += e.record.idKind == ' HUB' || e.record.idKind == 'USNO';
  EXPECT_EQ(faintStars, handed) << "the fainter USNO stars are not handed over";
}

// ---------------------------------------------------------------- USNO stars

TEST_F(FaintStarsScene, USNOStarsDrawWhatABruteForceCountFinds) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<usnotest::RawStar> stars;
  // The stars cover 10 by 10 degrees around a 4 by 3 degree view, so many of them fall outside it,
  // and their magnitudes run from 9 to 15.
  for (int i = 0; i < 500; ++i) stars.push_back(Raw(300 + 10 * unit(random), 35 + 10 * unit(random), 9 + 6 * unit(random)));
  ASSERT_NE(OpenUSNO(stars), nullptr);
  ShowScene(Direction(305, 40), 4);
  fScene->Draw(nullptr);
  long expected = 0;
  for (auto const& s : stars)
    expected += long(usnotest::PackedWord(s) / 1000 * 10) <= fLayer->fLimitingMagnitude && InView(Direction(s.raDegrees, s.decDegrees));
  EXPECT_GT(fLayer->fStarsDrawn, 10);
  // The walk re-reads the magnitude every hundredth record: up to a hundred records past the
  // limit may be drawn; with fewer than a hundred in a chunk, the first decides.
  EXPECT_GE(fLayer->fStarsDrawn, expected);
}

TEST_F(FaintStarsScene, AUSNOStarIsFoundByItsNameAndPicked) {
  std::vector<usnotest::RawStar> stars = {Raw(83.8221, -5.3911, 10.2), Raw(83.9, -5.2, 9.4)};
  ASSERT_NE(OpenUSNO(stars), nullptr);
  ShowScene(Direction(83.85, -5.3), 2);
  fScene->Draw(nullptr);
  LStr255 name;
  // 83.8221 degrees is 5h 35m 17.30s and -5.3911 degrees is -5° 23' 27.96". The name cuts off what
  // is left over instead of rounding, so the declination ends in 27 and not 28.
  TUSNOStar::CoordinatesToName(83.8221 * kRadiansPerDegree, -5.3911 * kRadiansPerDegree, name);
  const std::string typed = Text(name);
  EXPECT_EQ(typed, "USNO J0535173-052327");

  // Typed with blanks inside.
  std::vector<TSelection*> found = FindByName("USNO J05 35 173 -05 23 27");
  ASSERT_EQ(found.size(), 1u);
  std::unique_ptr<TSelection> star(found[0]);
  EXPECT_EQ(star->GetClassID(), OSType('NSel'));
  LStr255 back;
  star->GetName(back, nullptr);
  EXPECT_EQ(Text(back), typed);
  TArray<TInfoAtom*> atoms;
  star->MakeInfoAtoms(fSituation, &atoms);
  bool classRow = false;
  // TArray counts from 1, so the loop includes GetCount itself. The atoms belong to the caller,
  // and each is deleted once it has been read.
  for (long i = 1; i <= long(atoms.GetCount()); ++i) {
    TInfoAtom* atom = nullptr;
    atoms.FetchItemAt(i, atom);
    if (atom->GetType() == 2700) {
      LStr255 text;
      atom->GetDescriptorString(text, fScene, false);
      classRow = Text(text) == "Star";
    }
    delete atom;
  }
  EXPECT_TRUE(classRow);

  // A name whose position is 3' off the star's: nothing within 110".
  EXPECT_TRUE(FindByName("USNO J0535173-052627").empty());
  // The declination has one digit too few here, so the text is not a whole USNO name.
  EXPECT_TRUE(FindByName("USNO J0535173-05232").empty());

  // The pointer beside the star picks it.
  FPoint where;
  ASSERT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJ2000Coordinates, Direction(83.8221, -5.3911), where));
  where.h += 1.0f;
  // The radius is given in radians: 8 pixels divided by the pixels in a radian. The other star is
  // about 38 pixels away, so it cannot be the one picked.
  std::unique_ptr<TSelection> picked(fLayer->GetClosest(fScene, where, 8.0 / fScene->GetProjector()->GetPixelsPerRadian(), 0));
  ASSERT_NE(picked, nullptr);
  EXPECT_TRUE(picked->AreEqual(star.get()));
}

// ---------------------------------------------------------------- labels

// With labels on, either catalogue hands the star layer's name list the stars' own names,
// on the screen and in a printout.
class FaintStarLabels : public FaintStarsScene, public ::testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(FaintStarLabels, EachLabelIsTheStarsName) {
  const auto [guideStars, printing] = GetParam();
  struct Star { double ra, dec, magnitude; };
  const std::vector<Star> stars = {{83.8221, -5.3911, 9.2}, {83.8713, -5.3302, 9.6}, {83.7904, -5.2617, 10.1}};
  std::set<std::string> expected;
  if (guideStars) {
    std::vector<GuideStar> file;
    for (std::size_t i = 0; i < stars.size(); ++i) {
      // Numbers from 701 up keep the three names apart even where stars share a region.
      file.push_back({stars[i].ra, stars[i].dec, stars[i].magnitude, 0, int(701 + i)});
      expected.insert("GSC " + std::to_string(THubbleStar::HubbleRegionOf(Direction(stars[i].ra, stars[i].dec))) + "-" +
                      std::to_string(701 + i));
    }
    ASSERT_NE(OpenGuideStars(file), nullptr);
  } else {
    std::vector<usnotest::RawStar> file;
    for (Star const& s : stars) {
      file.push_back(Raw(s.ra, s.dec, s.magnitude));
      LStr255 name;
      TUSNOStar::CoordinatesToName(s.ra * kRadiansPerDegree, s.dec * kRadiansPerDegree, name);
      expected.insert(Text(name));
    }
    ASSERT_NE(OpenUSNO(file), nullptr);
  }
  ShowScene(Direction(83.83, -5.33), 2);
  fLayer->GetStarOptions()->SetLabelsOnImmediate(true);
  // The flag is raised for this one frame and lowered again right after it, before any check can
  // leave the test early.
  fScene->SetPrintingOrOffscreen(printing);
  fScene->Draw(nullptr);
  fScene->SetPrintingOrOffscreen(false);

  TNameList const* labels = nullptr;
  for (TNameList const* list : fScene->GetNameLists())
    if (list->GetLayerID() == TStarLayer::kStarLayerID) labels = list;
  ASSERT_NE(labels, nullptr) << "the star layer handed no labels to the scene";
  std::set<std::string> names;
  // The label's text is a length-prefixed string: byte 0 holds the number of characters and the
  // text starts at byte 1. It has to be read by that length, not up to a closing zero.
  for (TNameDrawer const* label = labels->GetFirst(); label != nullptr; label = label->fNext)
    names.insert(std::string(reinterpret_cast<char const*>(label->GetText() + 1), label->GetText()[0]));
  // Comparing sets leaves the order of drawing out of it, while a missing, extra or misspelt name
  // still fails.
  EXPECT_EQ(names, expected);
}

// The two flags combine into four runs, named for example GuideStarsPrinted and USNOOnScreen.
INSTANTIATE_TEST_SUITE_P(BothCataloguesOnScreenAndInPrint, FaintStarLabels,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()), [](auto const& info) {
                           return std::string(std::get<0>(info.param) ? "GuideStars" : "USNO") +
                                  (std::get<1>(info.param) ? "Printed" : "OnScreen");
                         });

// ---------------------------------------------------------------- against PyEphem

// PyEphem's astrometric places (tests/fixtures/stars/make_faint_star_fixture.py) of faint
// stars in Cygnus for three observers at J2000: drawn from either catalogue, each star's
// light is centred within a pixel of that place.
class FaintStarPlaces : public FaintStarsScene, public ::testing::WithParamInterface<bool> {};

TEST_P(FaintStarPlaces, EachStarIsDrawnWithinAPixelOfPyEphemsPlace) {
  std::ifstream fixture(testsupport::SourceFolder() + "/tests/fixtures/stars/faint_star_reference.csv");
  ASSERT_TRUE(fixture.good());
  // The first two values are the catalogue position that goes into the star file; aRA and aDec are
  // the place where the light must appear.
  struct Row { double ra, dec, magnitude, aRA, aDec; };
  std::vector<Row> rows;
  for (std::string line; std::getline(fixture, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream fields(line);
    std::string star, observer, ra, dec, magnitude, aRA, aDec;
    // The columns are read in order, so the star and observer names have to be taken off the line
    // even though they are not used afterwards.
    for (std::string* f : {&star, &observer, &ra, &dec, &magnitude, &aRA, &aDec}) std::getline(fields, *f, ',');
    rows.push_back({std::stod(ra), std::stod(dec), std::stod(magnitude), std::stod(aRA), std::stod(aDec)});
  }
  ASSERT_EQ(rows.size(), 18u);
  const bool guideStars = GetParam();
  if (guideStars) {
    std::vector<GuideStar> stars;
    // The rows come in threes, one per observer for the same star, so each third row gives six
    // distinct stars out of eighteen rows. Their numbers come out as 1, 4, 7, 10, 13 and 16.
    for (std::size_t i = 0; i < rows.size(); i += 3) stars.push_back({rows[i].ra, rows[i].dec, rows[i].magnitude, 0, int(i + 1)});
    ASSERT_NE(OpenGuideStars(stars), nullptr);
  } else {
    std::vector<usnotest::RawStar> stars;
    for (std::size_t i = 0; i < rows.size(); i += 3) stars.push_back(Raw(rows[i].ra, rows[i].dec, rows[i].magnitude));
    ASSERT_NE(OpenUSNO(stars), nullptr);
  }
  ShowScene(Direction(305.4, 40.2), 2);  // 18" a pixel
  for (Row const& row : rows) {
    // The view is turned to each expected place in turn, which puts the star near the middle of
    // the window with the whole square that LightCentre reads around it.
    Aim(Direction(row.aRA, row.aDec), 2);
    fScene->Draw(nullptr);
    FPoint expected, centre;
    ASSERT_TRUE(LightCentre(Direction(row.aRA, row.aDec), expected, centre)) << row.ra << " " << row.dec;
    EXPECT_LE(std::hypot(centre.v - expected.v, centre.h - expected.h), 1.0) << row.ra << " " << row.dec;
  }
}

INSTANTIATE_TEST_SUITE_P(BothCatalogues, FaintStarPlaces, ::testing::Values(true, false),
                         [](auto const& info) { return info.param ? "GuideStars" : "USNO"; });

}  // namespace
}  // namespace scenetest
