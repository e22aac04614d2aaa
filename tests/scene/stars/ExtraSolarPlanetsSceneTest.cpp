// The known planets of other stars in a sky view: the planet list of the data folder read
// against a star file's Hipparcos stars, the planets' values and information rows, markers
// at their hosts, picking, and planets stored in documents by their host.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "StarFileFixture.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/containers/TArray.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/stars/TExtraSolarPlanetSelection.h"
#include "layers/stars/TExtraSolarPlanetsData.h"
#include "foundation/files/BigEndianBytes.h"
#include "layers/stars/THTSelection.h"
#include "layers/stars/THipparcosFinderHelper.h"
#include "layers/stars/TStarLH.h"
#include "layers/stars/TStarLayer.h"
#include "layers/stars/TStarOptions.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "scene/TScene.h"
#include "scene/TSceneSelectionActions.h"
#include "scene/TSceneSelectionServices.h"
#include "scene/TSceneToolServices.h"
#include "selection/TSelectionSceneHost.h"
#include "selection/TInfoAtom.h"
#include "selection/TSelectionList.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/Text.h"

namespace scenetest {
namespace {

using startest::BlackHandler;
using startest::Direction;
using startest::SourceStar;

const std::string kHeader = "Known planets of Hipparcos stars\nhost\tplanet\tmass\ta\tP\te\tR\ti\n--\n";

// The rows of a selection's information panel: atom type and text.
std::vector<std::pair<UInt32, std::string>> Rows(TSelection& selection, TSituation* situation) {
  TArray<TInfoAtom*> atoms;
  selection.MakeInfoAtoms(situation, &atoms);
  std::vector<std::pair<UInt32, std::string>> rows;
  for (long i = 1; i <= long(atoms.GetCount()); ++i) {
    TInfoAtom* atom = nullptr;
    atoms.FetchItemAt(i, atom);
    LStr255 text;
    atom->GetDescriptorString(text, nullptr, false);
    rows.emplace_back(atom->GetType(), Text(text));
    delete atom;
  }
  return rows;
}

std::string RowText(std::vector<std::pair<UInt32, std::string>> const& rows, UInt32 type) {
  for (auto const& [t, text] : rows)
    if (t == type) return text;
  return "(none)";
}

class ExtraSolarScene : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    THipparcosFinderHelper::fHipToLocation.Reset();
    fFolders = std::make_unique<testsupport::ScopedFolders>("extrasolar");
    // Stars in declination order: the converter numbers them HIP 1, 2, ...
    fStars = {{-20, 90, 6.0}, {-10, 91, 5.5}, {0.2, 90, 4.0}, {0.7, 90.5, 7.0}, {10, 89, 3.0}};
    WriteLocations();
    ASSERT_TRUE(UOptions::CacheFolders());
    const std::string path = fFolders->DataPath("Stars.cvdata");
    startest::MakeStarFile(path, fStars);
    auto stream = std::make_unique<LFileStream>(LFile(path));
    stream->OpenDataFork(fsRdPerm);
    ASSERT_TRUE(TStarLH::ReadStarCatalogueFile(*fRegistry, stream.get(), nullptr));
    stream.release();
    fHandler = dynamic_cast<TStarLH*>(fRegistry->FindLayerHandler(TStarLH::kStarHandlerID));
  }
  void TearDown() override {
    THipparcosFinderHelper::fHipToLocation.Reset();
    UOptions::ForgetFolders();
    SceneTest::TearDown();
  }
  // The HIP location file of the stars (record n at byte 16 n: RA and Dec, f32 degrees at
  // bytes 4 and 8, the distance at 12), which the HIP-number search reads.
  void WriteLocations() {
    std::vector<unsigned char> bytes(16 * (fStars.size() + 1), 0);
    auto put = [&](std::size_t at, float value) {
      UInt32 bits;
      std::memcpy(&bits, &value, sizeof bits);
      PutBigEndianU32(&bytes[at], bits);
    };
    for (std::size_t i = 0; i < fStars.size(); ++i) {
      put(16 * (i + 1) + 4, float(fStars[i].ra));
      put(16 * (i + 1) + 8, float(fStars[i].dec));
    }
    std::ofstream(fFolders->DataPath("HIP Locations.dat"), std::ios::binary)
        .write(reinterpret_cast<char const*>(bytes.data()), std::streamsize(bytes.size()));
  }
  void WritePlanets(std::string const& lines) {
    std::ofstream(fFolders->DataPath("Extrasolar Planets.txt"), std::ios::binary) << lines;
  }
  TExtraSolarPlanetsData& Planets() { return fHandler->GetExtraSolarPlanets(); }
  void ShowScene(double ra, double dec, double field) {
    fRegistry->AddLayerHandler(new BlackHandler());
    fSituation = NewSituation();
    fLayer = dynamic_cast<TStarLayer*>(fSituation->FindLayer(TStarLayer::kStarLayerID));
    fScene = NewScene(fSituation, 400, 300);
    fScene->GetProjector()->SetFieldOfView(field * kRadiansPerDegree, field * kRadiansPerDegree * 0.75, false);
    fScene->GetProjector()->SetGazeVector(kJ2000Coordinates, Direction(ra, dec), false);
  }

  std::unique_ptr<testsupport::ScopedFolders> fFolders;
  std::vector<SourceStar> fStars;
  TStarLH* fHandler = nullptr;
  TSituation* fSituation = nullptr;
  TStarLayer* fLayer = nullptr;
  TScene* fScene = nullptr;
};

TEST_F(ExtraSolarScene, AFileOfOnlyItsHeaderOrNoFileGivesNoPlanets) {
  Planets().Initialize();
  EXPECT_EQ(Planets().GetCount(), 0);  // no file at all
  TExtraSolarPlanetsData again([&](LStr255 const& name) { return fHandler->FindStarByName(name); });
  WritePlanets(kHeader);
  again.Initialize();
  EXPECT_EQ(again.GetCount(), 0);
}

TEST_F(ExtraSolarScene, LinesNamingNoHipparcosStarAreSkipped) {
  WritePlanets(kHeader + "HIP 3\tfirst b\t1\t2\t3\t4\t5\t6\n" + "HIP 999\tnowhere b\t1\t2\t3\t4\t5\t6\n" +
               "\tno host\t1\t2\t3\n" + "Not A Star\tx b\t1\t2\t3\t4\t5\t6\r\n" + "HIP 5\tlast b\t1\t2\t3\t4\t5\t6\r");
  Planets().Initialize();
  ASSERT_EQ(Planets().GetCount(), 2);
  EXPECT_EQ(Text(*Planets().GetPlanet(0)->GetPlanetName()), "first b");
  EXPECT_EQ(Text(*Planets().GetPlanet(1)->GetPlanetName()), "last b");
}

TEST_F(ExtraSolarScene, ValuesAreReadByColumnAndShownInTheirTemplates) {
  WritePlanets(kHeader + "HIP 3\tHD 209458 b\t0.69\t\t3.52\n" + "HIP 4\tfar b\t-99\t0.05\tx1\t0.2\t1.38\t86.71\n" +
               "HIP 2\tshort\n");
  Planets().Initialize();
  ASSERT_EQ(Planets().GetCount(), 3);
  TExtraSolarPlanetSelection& first = *Planets().GetPlanet(0);
  EXPECT_FLOAT_EQ(first.GetValue(0), 0.69f);
  EXPECT_EQ(first.GetValue(1), TExtraSolarPlanetSelection::kAbsent);
  EXPECT_FLOAT_EQ(first.GetValue(2), 3.52f);
  for (int i = 3; i < 6; ++i) EXPECT_EQ(first.GetValue(i), TExtraSolarPlanetSelection::kAbsent);
  const auto rows = Rows(first, nullptr);
  EXPECT_EQ(RowText(rows, 101), "HD 209458 b");
  EXPECT_EQ(RowText(rows, 3000), "Extrasolar planet");
  EXPECT_EQ(RowText(rows, 3005), "0.690 Jupiter masses");
  EXPECT_EQ(RowText(rows, 3010), "Unknown");
  EXPECT_EQ(RowText(rows, 3020), "3.520 days");
  EXPECT_EQ(first.GetObjectTypeID(), ObjectType('SxEV'));

  // -99 is shown as absent; a value that does not read is not a number.
  TExtraSolarPlanetSelection& second = *Planets().GetPlanet(1);
  const auto secondRows = Rows(second, nullptr);
  EXPECT_EQ(RowText(secondRows, 3005), "Unknown");
  EXPECT_EQ(RowText(secondRows, 3010), "0.050 AU");
  EXPECT_TRUE(std::isnan(second.GetValue(2)));
  EXPECT_EQ(RowText(secondRows, 3050), "86.710 degrees");

  // A line of at most 19 bytes: a planet without name or values, named by its host.
  TExtraSolarPlanetSelection& third = *Planets().GetPlanet(2);
  EXPECT_EQ(third.GetPlanetName(), nullptr);
  LStr255 name;
  third.GetUserFormattedName(name, nullptr, false);
  EXPECT_EQ(Text(name), "HIP 2");
}

TEST_F(ExtraSolarScene, TwoPlanetsOfOneHostAreBothListedAndADocumentRestoresTheFirst) {
  WritePlanets(kHeader + "HIP 3\tinner b\t0.5\t0.1\t4.2\n" + "HIP 3\touter c\t2.5\t1.1\t400\n");
  Planets().Initialize();
  ASSERT_EQ(Planets().GetCount(), 2);
  TExtraSolarPlanetSelection::RegisterClass();
  TExtraSolarPlanetSelection const& outer = *Planets().GetPlanet(1);
  LHandleStream stream;
  outer.WriteSelf(&stream);
  stream.SetMarker(0, streamFrom_Start);
  std::unique_ptr<TSelection> back(TSelection::CreateSelectionFromStream(&stream));
  auto* planet = dynamic_cast<TExtraSolarPlanetSelection*>(back.get());
  ASSERT_NE(planet, nullptr);
  EXPECT_EQ(Text(*planet->GetPlanetName()), "inner b");  // by the host star, first in file order
  EXPECT_FLOAT_EQ(planet->GetValue(2), 4.2f);

  TValueList list(1, 2);
  outer.WriteToValueList(&list, 2);
  std::unique_ptr<TSelection> read(TExtraSolarPlanetSelection::Read(list, 2));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Text(*static_cast<TExtraSolarPlanetSelection&>(*read).GetPlanetName()), "inner b");

  // A host whose planets are no longer listed comes back as a nameless planet of it.
  WritePlanets(kHeader);
  Planets().Forget();
  stream.SetMarker(0, streamFrom_Start);
  std::unique_ptr<TSelection> orphan(TSelection::CreateSelectionFromStream(&stream));
  auto* nameless = dynamic_cast<TExtraSolarPlanetSelection*>(orphan.get());
  ASSERT_NE(nameless, nullptr);
  EXPECT_EQ(nameless->GetPlanetName(), nullptr);
  EXPECT_EQ(nameless->GetValue(0), TExtraSolarPlanetSelection::kAbsent);
}

TEST_F(ExtraSolarScene, MarkersSitOnTheHostStarsAndThePlanetsArePicked) {
  // The sky view's answers to where a selection stands in its window.
  TSceneSelectionActions::Install();
  struct Uninstall {
    ~Uninstall() { TSelectionSceneHost::Set(nullptr); }
  } uninstall;
  // The marker picture of the data folder (a red-orange ring).
  ASSERT_TRUE(fFolders->TakeBuiltDataFile("Variations/Extrasolar Marker.png")) << "build corvantis_data first";
  WritePlanets(kHeader + "HIP 3\tthird b\t1.0\t\t10.0\n" + "HIP 4\tfourth b\t2.0\t\t20.0\n" +
               "HIP 1\toutside b\t3.0\t\t30.0\n");
  ShowScene(90, 0, 10);
  TStarOptions& options = *fLayer->GetStarOptions();
  options.fMarkExtraSolar.SetBooleanImmediate(true);
  fScene->Draw(nullptr);
  TProjector& projector = *fScene->GetProjector();
  for (int hip : {3, 4}) {
    SourceStar const& host = fStars[std::size_t(hip - 1)];
    FPoint at;
    ASSERT_TRUE(projector.CoordSphere2Window(kJ2000Coordinates, Direction(host.ra, host.dec), at));
    // The marker's ring, 8 pixels across about the star, in its red-orange (red dominant).
    int ringPixels = 0;
    for (int dx = -4; dx <= 4; ++dx) {
      if (std::abs(dx) < 2) continue;
      const TOpenGLColour c = PixelAt(fScene, int(at.h) + dx, int(at.v));
      const TOpenGLColour d = PixelAt(fScene, int(at.h), int(at.v) + dx);
      ringPixels += (c.red > 0.3f && c.red > 2 * c.blue) + (d.red > 0.3f && d.red > 2 * d.blue);
    }
    EXPECT_GE(ringPixels, 4) << hip;
  }

  // The closest planet whatever the radius; the host outside the window never.
  FPoint corner(5, 5);
  std::unique_ptr<TSelection> closest(Planets().GetClosest(fScene, corner, 1e-9, 0));
  ASSERT_NE(closest, nullptr);
  LStr255 name;
  closest->GetUserFormattedName(name, fSituation, false);
  EXPECT_TRUE(Text(name) == "third b" || Text(name) == "fourth b") << Text(name);
  TSelectionList list;
  Planets().GetListOfClosestObjects(&list, fScene, corner, 100.0);
  EXPECT_EQ(list.GetCount(), 2u);
  for (long i = 1; i <= long(list.GetCount()); ++i) {
    TSelection* s = nullptr;
    list.FetchItemAt(i, s);
    delete s;
  }

  // Through the star layer the marker wins over its own host star.
  FPoint atThird;
  ASSERT_TRUE(projector.CoordSphere2Window(kJ2000Coordinates, Direction(90, 0.2), atThird));
  std::unique_ptr<TSelection> picked(fLayer->GetClosest(fScene, atThird, 8 * projector.GetRadiansPerPixel(), 0));
  ASSERT_NE(picked, nullptr);
  EXPECT_EQ(picked->GetClassID(), OSType('ExSo'));
  options.fMarkExtraSolar.SetBooleanImmediate(false);
  picked.reset(fLayer->GetClosest(fScene, atThird, 8 * projector.GetRadiansPerPixel(), 0));
  ASSERT_NE(picked, nullptr);
  EXPECT_EQ(picked->GetClassID(), OSType('HipS'));
}

// Without the marker picture in the data folder no marker is shown, but the star still is.
TEST_F(ExtraSolarScene, WithoutItsPictureAMarkerLeavesOnlyTheStar) {
  TSceneSelectionActions::Install();
  struct Uninstall {
    ~Uninstall() { TSelectionSceneHost::Set(nullptr); }
  } uninstall;
  WritePlanets(kHeader + "HIP 3\tthird b\t1.0\t\t10.0\n");
  ShowScene(90, 0, 10);
  fLayer->GetStarOptions()->fMarkExtraSolar.SetBooleanImmediate(true);
  fScene->Draw(nullptr);
  fScene->Draw(nullptr);  // the picture is not looked for again
  FPoint at;
  ASSERT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJ2000Coordinates, Direction(90, 0.2), at));
  int red = 0;
  for (int dx = -4; dx <= 4; ++dx) {
    if (std::abs(dx) < 2) continue;
    const TOpenGLColour c = PixelAt(fScene, int(at.h) + dx, int(at.v));
    const TOpenGLColour d = PixelAt(fScene, int(at.h), int(at.v) + dx);
    red += (c.red > 0.3f && c.red > 2 * c.blue) + (d.red > 0.3f && d.red > 2 * d.blue);
  }
  EXPECT_EQ(red, 0);
  float centre = 0.0f;
  for (int dv : {0, 1})
    for (int dh : {0, 1}) centre = std::max(centre, PixelAt(fScene, int(at.h) + dh, int(at.v) + dv).green);
  EXPECT_GT(centre, 0.2f) << "the host star is drawn";
}

// A click on a planet's marker in the sky view makes the planet the situation's selection,
// through the change the program records for undo and sends to the render machines, and the
// information panel shows its rows: its name, its object type and its values.
TEST_F(ExtraSolarScene, AClickOnAMarkerSelectsThePlanetWhoseRowsTheInformationPanelShows) {
  TExtraSolarPlanetSelection::RegisterClass();
  TSceneSelectionActions::Install();
  TSceneSelectionServices::Install();
  // The selection services stay until the fixture has closed the scene, which gives its
  // last click's find back through them.
  struct Uninstall {
    ~Uninstall() { TSelectionSceneHost::Set(nullptr); }
  } uninstall;
  WritePlanets(kHeader + "HIP 3\tthird b\t0.69\t\t3.52\n");
  ShowScene(90, 0, 10);
  TScene::SwitchActiveScene(fScene);
  TSceneToolServices::Get().SetCurrentTool(TScene::kArrowTool);
  fLayer->GetStarOptions()->fMarkExtraSolar.SetBooleanImmediate(true);
  fScene->Draw(nullptr);
  FPoint at;
  ASSERT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJ2000Coordinates, Direction(90, 0.2), at));
  SMouseDownEvent press;
  press.whereLocal = Point{SInt16(at.v + 1), SInt16(at.h + 2)};  // on the marker's ring
  press.wherePort = press.whereLocal;
  press.macEvent.what = mouseDown;
  press.macEvent.when = TickCount();
  fScene->ClickSelf(press);

  auto* planet = dynamic_cast<TExtraSolarPlanetSelection*>(fSituation->GetSelected());
  ASSERT_NE(planet, nullptr) << "the planet, not its host star, is selected";
  const auto rows = Rows(*planet, fSituation);
  EXPECT_EQ(RowText(rows, 101), "third b");
  EXPECT_EQ(RowText(rows, 3000), "Extrasolar planet");
  EXPECT_EQ(RowText(rows, 3005), "0.690 Jupiter masses");
  EXPECT_EQ(RowText(rows, 3010), "Unknown");
  EXPECT_EQ(RowText(rows, 3020), "3.520 days");
  EXPECT_NE(RowText(rows, 165), "(none)") << "the host star's rows come first";
}

}  // namespace
}  // namespace scenetest
