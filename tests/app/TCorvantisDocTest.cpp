// Documents as the application makes them, saves and opens them: a new document's sky
// window, a save and a reopen that bring back the same time and flow, place, gaze, field,
// mirroring, lock and option sets (and the same picture), both file forms (the value-list
// text and the older binary stream with its version rules), saves that fail without losing
// the previous file or the changes, a list's remote commands that a document never runs,
// and malformed files refused with nothing half-read.

#include "document_dialogs/TCorvantisDoc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "OlderDocumentFile.h"
#include "app/Editions.h"
#include "app/TXApplication.h"
#include "document/TOptions.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/FileManager.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/TLayer.h"
#include "layers/guides/TEquatorialLH.h"
#include "layers/guides/TEquatorialOptions.h"
#include "location/TPlanetLocation.h"
#include "location/TSpaceShipLocation.h"
#include "layers/solar_system/TPlanetLH.h"
#include "bodies/TDynamicPlanet.h"
#include "document/TSituationOptions.h"
#include <SDL.h>
#include "platform/EventLoop.h"
#include "platform/Image.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "render/LCommander.h"
#include "render/LWindow.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"
#include "scene/TSceneTimeServices.h"
#include "selection/TSpotSelection.h"
#include "selection/TZoomSelection.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedFilePanels.h"
#include "tests/support/Text.h"
#include "time/TFlowingTime.h"
#include "side_panels/TDividerControl.h"
#include "framework/LMultiPanelView.h"
#include "side_panels/TSceneTabs.h"

namespace fs = std::filesystem;

namespace {

constexpr double kDate = 2460000.75;       // 2023 February 24, 6h UT
constexpr double kLatitude = 0.61;         // radians north
constexpr double kLongitude = 1.6;         // radians east: local noon, the Sun up
constexpr double kGazeAltitude = 0.35;     // radians, the orientation's frame
constexpr double kGazeAzimuth = 2.4;
constexpr double kFieldWidth = 0.9;        // radians
constexpr SInt32 kFlip = 5809;             // mirrored left to right
constexpr SInt32 kOrientation = 4806;
constexpr SInt32 kUnreadableDocument = 106;  // the alert naming a document that cannot be read
constexpr double kSunRA = 5.903;             // radians
constexpr double kSunDeclination = -0.1606;  // radians

std::vector<SInt32> gAlerts;  // the message items of the alerts shown, in order
std::vector<std::string> gAlertTexts;  // their messages as shown, arguments replaced
std::vector<std::string> gAlertExplanations;  // and their explanations


// Whether the message is the item's text, its "@1" (if any) replaced by anything.
bool IsItem(const LStr255& itemText, const std::string& message) {
  const std::string item = Text(itemText);
  const std::size_t at = item.find("@1");
  if (at == std::string::npos) return item == message;
  const std::string before = item.substr(0, at), after = item.substr(at + 2);
  return message.size() >= before.size() + after.size() && message.starts_with(before) && message.ends_with(after);
}

SInt32 RecordAlert(SInt16, SInt16 list, const LStr255& message, const LStr255& explanation, SInt16, SInt16, SInt16,
                   LWindow*) {
  gAlertTexts.push_back(Text(message));
  gAlertExplanations.push_back(Text(explanation));
  for (SInt16 item = 1; item < 200; ++item) {
    if (message.Length() > 0 && IsItem(LStr255(list, item), Text(message))) {
      gAlerts.push_back(item);
      return UAskUser::kStandardButtonAnswer;
    }
  }
  gAlerts.push_back(0);
  return UAskUser::kStandardButtonAnswer;
}

std::vector<TValueList*> gRemoteCommandLists;
void RecordRemoteCommands(TValueList* list) { gRemoteCommandLists.push_back(list); }

fs::path gReadOnlyFolder;
int FailInsideReadOnlyFolder(EFileStep step, const char* path) {
  // What a folder without write permission does to a user who is not the superuser.
  if (step != EFileStep::kCreate && step != EFileStep::kRename && step != EFileStep::kExchange) return 0;
  return std::string(path).rfind(gReadOnlyFolder.string(), 0) == 0 ? EACCES : 0;
}
int FailEveryExchange(EFileStep step, const char*) { return step == EFileStep::kExchange ? EIO : 0; }

std::string Title(LWindow* window) {
  Str255 title = {0};
  window->GetDescriptor(title);
  return std::string(reinterpret_cast<const char*>(title + 1), title[0]);
}

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// What a document stores, as numbers that can be compared.
struct View {
  double date = 0.0;
  FlowT flow = kFlowStopped;
  double latitude = 0.0, longitude = 0.0;
  double gazeAltitude = 0.0, gazeAzimuth = 0.0, fieldWidth = 0.0;
  SInt32 flip = 0;
  SInt32 orientation = 0;
  bool locked = false;
  double lockPhi = 0.0, lockTheta = 0.0;
  std::vector<bool> layersOn;
  std::vector<double> brightness;
};

View ViewOf(TCorvantisDoc& document) {
  View view;
  TSituation* situation = document.GetSituation();
  view.date = situation->GetTime()->GetJulianDate();
  view.flow = situation->GetTime()->GetFlowState();
  if (auto* place = dynamic_cast<TPlanetLocation*>(situation->GetLocation())) {
    view.latitude = place->GetLatitude();
    view.longitude = place->GetLongitude();
  }
  TScene* scene = document.GetScene();
  view.gazeAltitude = scene->GetProjector()->GetGazeThetaRaw();
  view.gazeAzimuth = scene->GetProjector()->GetGazePhiRaw();
  double height = 0.0;
  scene->GetProjector()->GetFieldOfView(view.fieldWidth, height, true);
  view.flip = scene->GetFlip();
  view.orientation = situation->GetLocalizer()->GetOrientation();
  if (auto* spot = dynamic_cast<TSpotSelection*>(scene->GetLockedSelection())) {
    view.locked = true;
    view.lockPhi = spot->GetDirection().phi;
    view.lockTheta = spot->GetDirection().theta;
  }
  for (TLayer* layer : situation->GetLayers()) {
    auto* options = dynamic_cast<TOptions*>(layer->GetOptions());
    view.layersOn.push_back(options != nullptr && options->GetLayerOn());
    view.brightness.push_back(options != nullptr ? options->GetBrightness() : -1.0);
  }
  return view;
}

void ExpectSameView(const View& a, const View& b) {
  EXPECT_NEAR(b.date, a.date, 1e-9);
  EXPECT_EQ(b.flow, a.flow);
  EXPECT_NEAR(b.latitude, a.latitude, 1e-9);
  EXPECT_NEAR(b.longitude, a.longitude, 1e-9);
  EXPECT_NEAR(b.gazeAltitude, a.gazeAltitude, 1e-9);
  EXPECT_NEAR(b.gazeAzimuth, a.gazeAzimuth, 1e-9);
  EXPECT_NEAR(b.fieldWidth, a.fieldWidth, 1e-9);
  EXPECT_EQ(b.flip, a.flip);
  EXPECT_EQ(b.orientation, a.orientation);
  EXPECT_EQ(b.locked, a.locked);
  EXPECT_NEAR(b.lockPhi, a.lockPhi, 1e-9);
  EXPECT_NEAR(b.lockTheta, a.lockTheta, 1e-9);
  EXPECT_EQ(b.layersOn, a.layersOn);
  EXPECT_EQ(b.brightness, a.brightness);
}

// The scene's picture, every second pixel each way, as RGBA bytes (top row first).
struct DrawnPicture {
  int width = 0, height = 0;
  std::vector<UInt8> rgba;
};

DrawnPicture Draw(TScene* scene) {
  scene->SpendTime(EventRecord{});
  DrawnPicture picture;
  SDimension16 size;
  scene->GetFrameSize(size);
  picture.width = size.width / 2;
  picture.height = size.height / 2;
  TOpenGLDrawer& drawer = scene->GetDrawer();
  drawer.StartDrawing();
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      TOpenGLColour colour(0, 0, 0, 0);
      drawer.GetPixel(2 * x, 2 * y, colour);
      for (float c : {colour.red, colour.green, colour.blue}) picture.rgba.push_back(UInt8(std::lround(c * 255.0f)));
      picture.rgba.push_back(255);
    }
  }
  drawer.StopDrawing();
  return picture;
}

class CorvantisDocTest : public ApplicationTest {
 protected:
  CorvantisDocTest() : ApplicationTest("documents") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    fApp->Initialize();
    // The application on duty: alerts are shown.
    LCommander::SwitchTarget(fApp.get());
    gAlerts.clear();
    gAlertTexts.clear();
    gAlertExplanations.clear();
    UAskUser::SetAskUserProc(&RecordAlert);
    gRemoteCommandLists.clear();
    TCorvantisDoc::SetRemoteCommandHandler(&RecordRemoteCommands);
  }

  void TearDown() override {
    SetFileFaultHook(nullptr);
    TCorvantisDoc::SetRemoteCommandHandler(nullptr);
    UAskUser::SetAskUserProc(nullptr);
    ApplicationTest::TearDown();
  }

  TCorvantisDoc* NewDocument() {
    fApp->MakeNewDocument();
    return TCorvantisDoc::GetDocuments().back();
  }
  TCorvantisDoc* Open(const fs::path& path) {
    fApp->OpenDocument(LFile(path.string()));
    return TCorvantisDoc::GetDocuments().back();
  }

  // A view unlike a new document's in everything a document stores.
  void Dress(TCorvantisDoc& document) {
    TSituation* situation = document.GetSituation();
    situation->GetTime()->SetFlowState(kFlowStopped);
    situation->GetTime()->SetJulianDirect(kDate, true);
    auto* place = dynamic_cast<TPlanetLocation*>(situation->GetLocation());
    ASSERT_NE(place, nullptr);
    place->SetLatitude(kLatitude, false, false);
    place->SetLongitude(kLongitude, false, false, false);
    situation->GetLocalizer()->SetOrientation(kOrientation);
    TScene* scene = document.GetScene();
    scene->GetProjector()->SetGazeTheta(kOrientationCoordinates, kGazeAltitude, false);
    scene->GetProjector()->SetGazePhi(kOrientationCoordinates, kGazeAzimuth, true);
    scene->SetFieldOfView(kFieldWidth, kFieldWidth * 700.0 / 1024.0);
    scene->SetFlip(kFlip);
    // Locked on the Sun's place at that date (right ascension 22h 33m, declination -9.2
    // degrees, J2000), so that the view shows it.
    scene->SetLocked(new TSpotSelection(TPolar(kSunRA, kSunDeclination, 1.0), kJ2000Coordinates), kZoomStateKeep,
                     false, false);
    // Every option set of the situation's layers dimmed.
    for (TLayer* layer : situation->GetLayers()) {
      if (auto* options = dynamic_cast<TOptions*>(layer->GetOptions())) options->SetBrightness(0.75);
    }
    situation->SetModified(true);
    // One frame: the view turns to the locked spot as it draws, and stays there.
    scene->SpendTime(EventRecord{});
  }

  testsupport::ScratchFolder fFiles{"documents-files"};
};

TEST_F(CorvantisDocTest, TheModifiedMarkIsTheDocumentsOrItsSituationsAndTheTopDocumentFollowsTheActiveScene) {
  EXPECT_EQ(TCorvantisDoc::GetTopDocument(), nullptr);
  const SInt32 made = TCorvantisDoc::GetTotalDocumentsCreated();
  TCorvantisDoc* first = NewDocument();
  TCorvantisDoc* second = NewDocument();
  EXPECT_EQ(TCorvantisDoc::GetTotalDocumentsCreated(), made + 2);
  EXPECT_EQ(TCorvantisDoc::GetTopDocument(), second);
  TScene::SwitchActiveScene(first->GetScene());
  EXPECT_EQ(TCorvantisDoc::GetTopDocument(), first);
  EXPECT_EQ(TCorvantisDoc::GetCorvantisDocFromSituation(second->GetSituation()), second);

  first->GetSituation()->SetModified(true);
  EXPECT_TRUE(first->IsModified()) << "the situation's mark alone";
  first->SetModified(true);
  first->GetSituation()->SetModified(false);
  EXPECT_TRUE(first->IsModified()) << "the document's own mark alone";
  first->GetSituation()->SetModified(true);
  first->SetModified(false);
  EXPECT_FALSE(first->IsModified());
  EXPECT_FALSE(first->GetSituation()->IsModified()) << "clearing clears both";

  delete second;
  EXPECT_EQ(TCorvantisDoc::GetTotalDocumentsCreated(), made + 2) << "the count never goes down";
  EXPECT_EQ(TCorvantisDoc::GetDocuments(), std::vector<TCorvantisDoc*>{first});
}

TEST_F(CorvantisDocTest, SaveCloseAndOpenBringBackTheViewAndItsPicture) {
  TCorvantisDoc* document = NewDocument();
  Dress(*document);
  ASSERT_TRUE(document->IsModified());
  // Drawn first: the view turns to the locked spot as it draws.
  const DrawnPicture shown = Draw(document->GetScene());
  const View before = ViewOf(*document);

  const fs::path path = fFiles / "Evening.corvantis";
  LFile file(path.string());
  ASSERT_TRUE(document->DoAESave(file, '****'));
  EXPECT_FALSE(document->IsModified());
  EXPECT_TRUE(document->IsSpecified());
  EXPECT_NE(Title(document->GetWindow()).find("Evening"), std::string::npos) << Title(document->GetWindow());
  EXPECT_TRUE(gAlerts.empty());
  const std::string text = Bytes(path);
  ASSERT_GT(text.size(), 20u);
  EXPECT_EQ(fs::directory_iterator(fFiles.Path())->path(), path) << "no temporary file is left beside it";

  delete document;
  TCorvantisDoc* reopened = Open(path);
  EXPECT_TRUE(gAlerts.empty());
  EXPECT_FALSE(reopened->IsModified());
  ExpectSameView(before, ViewOf(*reopened));
  // Opened with a full reset, the view fades in over the user's cross-fade: ended here.
  reopened->GetScene()->FinalizeAllAnimations();
  reopened->GetScene()->SpendTime(EventRecord{});
  const DrawnPicture again = Draw(reopened->GetScene());

  // The same picture: each is its document's second frame at the same stopped date.
  ASSERT_EQ(again.rgba.size(), shown.rgba.size());
  int differing = 0;
  for (std::size_t i = 0; i < shown.rgba.size(); ++i) differing += shown.rgba[i] != again.rgba[i];
  EXPECT_EQ(differing, 0);
  int lit = 0;
  for (std::size_t i = 0; i < shown.rgba.size(); i += 4) lit += shown.rgba[i] + shown.rgba[i + 1] + shown.rgba[i + 2] > 0;
  EXPECT_GT(lit, 0) << "something was drawn to compare";
  if (const char* keep = std::getenv("CORVANTIS_DOCUMENT_SHOTS")) {
    WritePNG(std::string(keep) + "/before-save.png", shown.rgba.data(), shown.width, shown.height);
    WritePNG(std::string(keep) + "/after-reopen.png", again.rgba.data(), again.width, again.height);
  }

}

TEST_F(CorvantisDocTest, RevertingFadesOverTheUsersCrossFadeNotTheFilesOwn) {
  TCorvantisDoc* document = NewDocument();
  Dress(*document);
  const fs::path path = fFiles / "Fading.corvantis";
  LFile file(path.string());
  ASSERT_TRUE(document->DoAESave(file, '****'));
  struct Case {
    double userSeconds;
    bool fades;
  } const kCases[] = {{2.5, true}, {0.0, false}};
  const double saved = gXApplication->fCrossFadeDuration;
  for (const Case& c : kCases) {
    document->GetScene()->FinalizeAllAnimations();
    ASSERT_FALSE(document->GetScene()->IsCrossFading());
    gXApplication->fCrossFadeDuration = c.userSeconds;
    document->GetSituation()->SetModified(true);
    ASSERT_TRUE(document->ObeyCommand(cmd_Revert, nullptr));
    EXPECT_EQ(document->GetScene()->IsCrossFading(), c.fades) << c.userSeconds << " s";
    EXPECT_FALSE(document->IsModified());
  }
  gXApplication->fCrossFadeDuration = saved;
}

// The Edit menu names the step that Undo takes back: after View ▸ White Sky and after File ▸
// Revert it reads as that step, not as an empty item (which left the previous step's text up).
TEST_F(CorvantisDocTest, WhiteSkyAndRevertNameTheirUndoSteps) {
  TCorvantisDoc* document = NewDocument();
  const fs::path path = fFiles / "Named steps.corvantis";
  LFile file(path.string());
  ASSERT_TRUE(document->DoAESave(file, '****'));
  LCommander::SwitchTarget(document->GetScene());
  ASSERT_NE(LCommander::GetTarget(), nullptr);
  struct Case {
    CommandT command;
    const char* undo;
    const char* redo;
  } const kCases[] = {{4010, "Undo White Sky", "Redo White Sky"}, {cmd_Revert, "Undo Revert", "Redo Revert"}};
  auto itemText = [](CommandT command) {
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name = {0};
    LCommander::GetTarget()->ProcessCommandStatus(command, enabled, usesMark, mark, name);
    return enabled ? std::string(reinterpret_cast<const char*>(name + 1), name[0]) : std::string("(disabled)");
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.undo);
    document->GetSituation()->SetModified(true);  // Revert is offered for a changed document
    ASSERT_TRUE(LCommander::GetTarget()->ProcessCommand(c.command, nullptr));
    EXPECT_EQ(itemText(cmd_Undo), c.undo);
    ASSERT_TRUE(LCommander::GetTarget()->ProcessCommand(cmd_Undo, nullptr));
    EXPECT_EQ(itemText(cmd_Redo), c.redo);
  }
}

TEST_F(CorvantisDocTest, ANewWindowMadeWithShiftAndControlHeldStartsInASpaceshipAboveTheHomePlace) {
  TPlanetLH* planets = TPlanetLH::sSingleInstance;
  ASSERT_NE(planets, nullptr);
  const bool enlargedMoon = planets->fEnlargeMoon;
  planets->fEnlargeMoon = true;
  struct Case {
    const char* keys;
    SDL_Keymod held;
    bool spaceship;
  } const kCases[] = {{"none", KMOD_NONE, false}, {"Shift", KMOD_LSHIFT, false},
                      {"Control (Super)", KMOD_LGUI, false}, {"Shift and Control", SDL_Keymod(KMOD_LSHIFT | KMOD_LGUI), true}};
  bool plainOverlay = false;
  for (const Case& c : kCases) {
    SDL_SetModState(c.held);
    fApp->ObeyCommand(cmd_New, nullptr);
    SDL_SetModState(KMOD_NONE);
    TCorvantisDoc* document = TCorvantisDoc::GetDocuments().back();
    TSituation* situation = document->GetSituation();
    const bool overlay = situation->GetSituationOptions().fOverlay.GetBoolean();
    if (!c.spaceship) {
      EXPECT_EQ(document->GetWindow()->GetPaneID(), PaneIDT('Sky_')) << c.keys;
      EXPECT_NE(dynamic_cast<TPlanetLocation*>(situation->GetLocation()), nullptr) << c.keys;
      EXPECT_TRUE(planets->fEnlargeMoon) << c.keys;
      plainOverlay = overlay;
      continue;
    }
    EXPECT_EQ(document->GetWindow()->GetPaneID(), PaneIDT('Spac'));
    auto* ship = dynamic_cast<TSpaceShipLocation*>(situation->GetLocation());
    ASSERT_NE(ship, nullptr) << "the observer is in a spaceship";
    EXPECT_NE(overlay, plainOverlay) << "the overlay is switched";
    EXPECT_FALSE(planets->fEnlargeMoon) << "the Moon is drawn at its size";
    // Ten times the lift-off height above the home place: 2500 km over the Earth's surface.
    TDynamicPlanet* earth = situation->FindPlanet(kEarthID);
    earth->ValidatePlanetLocation(0.0);
    TCartesian centre, position;
    earth->GetPlanetCentre(centre);
    ship->GetLocationXYZ(kJNowCoordinates, position);
    const double height = (position - centre).GetLength() * kMetresPerAU - earth->GetRealRadius() * kMetresPerAU;
    EXPECT_NEAR(height / 1000.0, planets->fLiftOffHeight * 10.0, 25.0) << "kilometres above the ground";
  }
  planets->fEnlargeMoon = enlargedMoon;
}

TEST_F(CorvantisDocTest, TheOlderBinaryStreamOpensForVersions2To20AndVersion20SkipsTheWindowsPlace) {
  TCorvantisDoc* document = NewDocument();
  Dress(*document);
  const View before = ViewOf(*document);
  for (SInt32 version : {20, 19, 9}) {
    LHandleStream stream;
    stream.WriteInt32(version);
    if (version == 20) {
      for (SInt16 edge : {SInt16(50), SInt16(60), SInt16(550), SInt16(860)}) stream.WriteInt16(edge);
      stream.WriteUInt8(1);
      stream.WriteUInt8(0);
    }
    UOptions::sVersionBeingRead = version;
    document->WriteToOlderStream(stream, version);
    const SInt32 length = stream.GetLength();
    std::string bytes(std::size_t(length), '\0');
    stream.SetMarker(0, streamFrom_Start);
    stream.ReadBlock(bytes.data(), length);
    const fs::path path = fFiles / ("Version" + std::to_string(version) + ".corvantis");
    WriteBytes(path, bytes);

    TCorvantisDoc* opened = Open(path);
    EXPECT_TRUE(gAlerts.empty()) << version;
    const View read = ViewOf(*opened);
    EXPECT_NEAR(read.date, before.date, 1e-9) << version;
    EXPECT_NEAR(read.latitude, before.latitude, 1e-9) << version;
    EXPECT_NEAR(read.gazeAltitude, before.gazeAltitude, 1e-9) << version;
    EXPECT_NEAR(read.gazeAzimuth, before.gazeAzimuth, 1e-9) << version;
    EXPECT_NEAR(read.fieldWidth, before.fieldWidth, 1e-9) << version;
    EXPECT_EQ(read.locked, before.locked) << version;
    EXPECT_EQ(read.flip, before.flip) << version << ": the stream keeps the flip from version 9";
    delete opened;
  }
}

TEST_F(CorvantisDocTest, AVersionWordOf1OrLessIsRefusedWithTheAlertAndChangesNothing) {
  TCorvantisDoc* document = NewDocument();
  Dress(*document);
  const View before = ViewOf(*document);
  for (SInt32 version : {1, 0, -5}) {
    LHandleStream stream;
    stream.WriteInt32(version);
    document->WriteToOlderStream(stream, 20);
    std::string bytes(std::size_t(stream.GetLength()), '\0');
    stream.SetMarker(0, streamFrom_Start);
    stream.ReadBlock(bytes.data(), stream.GetLength());
    const fs::path path = fFiles / "Refused.corvantis";
    WriteBytes(path, bytes);
    gAlerts.clear();
    LFile file(path.string());
    EXPECT_FALSE(document->ReadFromFile(&file, false, false, false)) << version;
    EXPECT_EQ(gAlerts, std::vector<SInt32>{kUnreadableDocument}) << version;
    ExpectSameView(before, ViewOf(*document));
  }
}

TEST_F(CorvantisDocTest, AValueListFileOfAnyTypeIsReadAsAValueListWhateverItsFirstWord) {
  TCorvantisDoc* document = NewDocument();
  Dress(*document);
  const View before = ViewOf(*document);
  const fs::path saved = fFiles / "Text.corvantis";
  LFile file(saved.string());
  ASSERT_TRUE(document->DoAESave(file, '****'));
  // The same text under a name of another type.
  const fs::path other = fFiles / "Text.txt";
  fs::copy_file(saved, other);
  delete document;
  TCorvantisDoc* opened = Open(other);
  EXPECT_TRUE(gAlerts.empty());
  ExpectSameView(before, ViewOf(*opened));
}

TEST_F(CorvantisDocTest, AFailedSaveKeepsThePreviousFileAndTheChanges) {
  struct Case {
    const char* what;
    bool readOnlyFolder;
    const char* reason;  // the explanation's first sentence
  };
  for (const Case c : {Case{"read-only folder", true, "The file or its folder cannot be written to."},
                       Case{"failing exchange", false, "The system answered error -36."}}) {
    SCOPED_TRACE(c.what);
    testsupport::ScratchFolder folder("documents-failing");
    TCorvantisDoc* document = NewDocument();
    const fs::path path = folder / "Kept.corvantis";
    LFile file(path.string());
    ASSERT_TRUE(document->DoAESave(file, '****'));
    const std::string previous = Bytes(path);
    Dress(*document);
    ASSERT_TRUE(document->IsModified());
    gAlertTexts.clear();
    gAlertExplanations.clear();

    if (c.readOnlyFolder) {
      gReadOnlyFolder = folder.Path();
      fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
      SetFileFaultHook(&FailInsideReadOnlyFolder);
    } else {
      SetFileFaultHook(&FailEveryExchange);
    }
    EXPECT_FALSE(document->SaveToFile());
    // Save As into the same folder fails the same way and the document keeps its file.
    LFile elsewhere((folder / "Other.corvantis").string());
    EXPECT_FALSE(document->DoAESave(elsewhere, '****'));
    SetFileFaultHook(nullptr);
    fs::permissions(folder.Path(), fs::perms::owner_all);

    EXPECT_TRUE(document->IsModified()) << "the changes are not in any file";
    EXPECT_EQ(Bytes(path), previous) << "the previous file is whole";
    // Each failure is reported, naming the file and why.
    EXPECT_EQ(gAlertTexts, (std::vector<std::string>{"The document \xD2Kept.corvantis\xD3 could not be saved.",
                                                     "The document \xD2Other.corvantis\xD3 could not be saved."}));
    ASSERT_EQ(gAlertExplanations.size(), 2u);
    for (const std::string& explanation : gAlertExplanations) EXPECT_EQ(explanation.rfind(c.reason, 0), 0u) << explanation;
    ASSERT_NE(document->GetFile(), nullptr);
    std::string kept;
    document->GetFile()->GetFileSystemPath(kept);
    EXPECT_EQ(kept, path.string());
    EXPECT_NE(Title(document->GetWindow()).find("Kept"), std::string::npos);
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder.Path())) entries.push_back(entry.path().filename());
    EXPECT_EQ(entries, std::vector<std::string>{"Kept.corvantis"}) << "no temporary file is left";

    // Once the folder takes files again, the same document saves.
    EXPECT_TRUE(document->SaveToFile());
    EXPECT_FALSE(document->IsModified());
    EXPECT_NE(Bytes(path), previous);
    delete document;
  }
}

TEST_F(CorvantisDocTest, SaveAsProposesTheTitleWithTheExtensionAndTheDocumentBecomesTheChosenFile) {
  ScriptedFilePanels panels;
  TCorvantisDoc* document = NewDocument();
  Dress(*document);
  const std::string untitled = Title(document->GetWindow());
  document->SaveAs();
  ASSERT_EQ(panels.fSaveDialogs.size(), 1u);
  EXPECT_EQ(panels.fSaveDialogs.front().options.saveFileName, untitled + ".corvantis");
  ASSERT_EQ(panels.AnswerSheet(kNavUserActionSaveAs, (fFiles / "Chosen.corvantis").string()), noErr);
  EXPECT_FALSE(document->IsModified());
  ASSERT_NE(document->GetFile(), nullptr);
  std::string chosen;
  document->GetFile()->GetFileSystemPath(chosen);
  EXPECT_EQ(chosen, (fFiles / "Chosen.corvantis").string());
  EXPECT_NE(Title(document->GetWindow()).find("Chosen"), std::string::npos);
  EXPECT_GT(Bytes(fFiles / "Chosen.corvantis").size(), 20u);

  // A cancelled sheet changes nothing.
  Dress(*document);
  document->SaveAs();
  ASSERT_EQ(panels.AnswerSheet(kNavUserActionCancel, ""), noErr);
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(TCorvantisDoc::GetDocuments().back(), document) << "the document stays open";
}

TEST_F(CorvantisDocTest, AFailedSaveAsOverAnotherFileKeepsThatFileWhole) {
  ScriptedFilePanels panels;
  const fs::path other = fFiles / "Other.corvantis";
  WriteBytes(other, "the other document, as it was");
  TCorvantisDoc* document = NewDocument();
  Dress(*document);
  gAlertTexts.clear();
  document->SaveAs();
  SetFileFaultHook(&FailEveryExchange);
  ASSERT_EQ(panels.AnswerSheet(kNavUserActionSaveAs, other.string()), noErr);
  SetFileFaultHook(nullptr);
  EXPECT_EQ(Bytes(other), "the other document, as it was");
  EXPECT_EQ(gAlertTexts, std::vector<std::string>{"The document \xD2Other.corvantis\xD3 could not be saved."})
      << "the failure is reported";
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(document->GetFile(), nullptr) << "the document did not become the other file";
}

TEST_F(CorvantisDocTest, EveryEditionMakesANewDocumentWithItsSkyView) {
  for (char edition : std::string("ypklaismdgo")) {
    SCOPED_TRACE(edition);
    std::unique_ptr<TProduct> profile = MakeEditionProfile(edition);
    if (profile == nullptr) continue;
    TProduct::SetProduct(profile.release());
    TCorvantisDoc* document = NewDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_NE(document->GetScene(), nullptr) << "the layout's panes down to the sky view are made";
    delete document;
  }
}

TEST_F(CorvantisDocTest, SaveACopyWritesTheChosenFileAndAnotherWindowOpensIt) {
  ScriptedFilePanels panels;
  TCorvantisDoc* document = NewDocument();
  Dress(*document);
  const std::string untitled = Title(document->GetWindow());
  ASSERT_TRUE(document->ObeyCommand(118, nullptr));
  ASSERT_EQ(panels.fSaveDialogs.size(), 1u);
  EXPECT_EQ(panels.fSaveDialogs.front().options.saveFileName, untitled + ".corvantis");
  const fs::path copy = fFiles / "Copy.corvantis";
  ASSERT_EQ(panels.AnswerSheet(kNavUserActionSaveAs, copy.string()), noErr);
  EXPECT_GT(Bytes(copy).size(), 20u);
  EXPECT_TRUE(document->IsModified()) << "the document's own changes stay unsaved";
  EXPECT_FALSE(document->IsSpecified());
  EXPECT_EQ(Title(document->GetWindow()), untitled);
  const View dressed = ViewOf(*document);

  // The open command of another window: a cancelled panel changes nothing, a chosen file
  // becomes that window's view.
  TCorvantisDoc* other = NewDocument();
  const View plain = ViewOf(*other);
  panels.QueueCancel();
  ASSERT_TRUE(other->ObeyCommand(4040, nullptr));
  EXPECT_EQ(ViewOf(*other).date, plain.date);
  EXPECT_FALSE(other->IsSpecified());
  panels.QueueChoice(copy.string());
  ASSERT_TRUE(other->ObeyCommand(4040, nullptr));
  EXPECT_TRUE(gAlerts.empty());
  ExpectSameView(dressed, ViewOf(*other));
}

TEST_F(CorvantisDocTest, AFileThatAsksForNoResetIsSavedAgainWithBothResetFlagsOff) {
  TCorvantisDoc* document = NewDocument();
  const fs::path path = fFiles / "NoReset.corvantis";
  LFile file(path.string());
  ASSERT_TRUE(document->DoAESave(file, '****'));
  std::unique_ptr<TValueList> list(TValueList::File2ValueList(file, true));
  ASSERT_NE(list, nullptr);
  list->SetBoolean(10086, 13, false, 0);
  list->WriteToFile(file);
  delete document;

  TCorvantisDoc* opened = Open(path);
  EXPECT_TRUE(opened->GetNoTotalReset());
  ASSERT_TRUE(opened->SaveToFile());
  std::unique_ptr<TValueList> saved(TValueList::File2ValueList(file, true));
  ASSERT_NE(saved, nullptr);
  unsigned char reset = 1, clearPaths = 1;
  EXPECT_TRUE(saved->GetBoolean(10086, 13, reset));
  EXPECT_TRUE(saved->GetBoolean(10087, 15, clearPaths));
  EXPECT_FALSE(reset);
  EXPECT_FALSE(clearPaths);
}

// The equatorial guide's set, whose circumpolar colour is part of the appearance.
TEquatorialOptions* EquatorialOf(TCorvantisDoc& document) {
  TLayer* layer = document.GetSituation()->FindLayer(TEquatorialLH::kHandlerID);
  return layer != nullptr ? dynamic_cast<TEquatorialOptions*>(layer->GetOptions()) : nullptr;
}

// The side panels of a document's window: the strip, the divider beside it and the sky.
struct SidePanels {
  explicit SidePanels(TCorvantisDoc& document)
      : tabs(dynamic_cast<TSceneTabs*>(document.GetWindow()->FindPaneByID('TabP'))),
        divider(dynamic_cast<TDividerControl*>(document.GetWindow()->FindPaneByID('Divi'))),
        sky(document.GetWindow()->FindPaneByID('SkyV')) {}
  bool Complete() const { return tabs != nullptr && divider != nullptr && sky != nullptr; }
  // The strip open at the width, as a drag of the divider leaves it.
  void Open(SInt16 width) {
    if (tabs->IsCollapsed()) tabs->Expand(false);
    divider->SetLeftViewSize(width, false);
  }
  // The strip shows its panels (not only its button column).
  bool PanelsShow() const { return tabs->GetMultiPanelView() != nullptr && tabs->GetMultiPanelView()->IsVisible(); }
  // The sky starts where the divider ends.
  bool SkyFollows() const {
    SDimension16 size;
    divider->GetFrameSize(size);
    return sky->GetPortLocation().h == divider->GetPortLocation().h + size.width;
  }
  TSceneTabs* tabs;
  TDividerControl* divider;
  LPane* sky;
};

// A document keeps its side panel's width (the strip open at it, or closed); reading a
// document lays the user's stored default appearance over what the file holds, whether it
// opens in a window of its own or the document becomes it.
TEST_F(CorvantisDocTest, TheSidePanelWidthComesBackAndTheStoredDefaultAppearanceWinsOnReading) {
  TCorvantisDoc* document = NewDocument();
  SidePanels panels(*document);
  ASSERT_TRUE(panels.Complete());
  panels.Open(180);
  ASSERT_EQ(panels.divider->GetLeftViewSize(), 180);
  TEquatorialOptions* equatorial = EquatorialOf(*document);
  ASSERT_NE(equatorial, nullptr);
  const RGBColor fileColour = equatorial->fCircumpolarColour;
  const RGBColor defaultColour{0x1234, 0x5678, 0x9ABC};

  const fs::path path = fFiles / "Panel.corvantis";
  LFile file(path.string());
  ASSERT_TRUE(document->DoAESave(file, '****'));
  std::unique_ptr<TValueList> saved(TValueList::File2ValueList(file, true));
  ASSERT_NE(saved, nullptr);
  SInt16 width = 0;
  EXPECT_TRUE(saved->GetInt16(10108, 51, width));
  EXPECT_EQ(width, 180);

  // The stored default appearance changes (another circumpolar colour); the document itself
  // goes back to the file's colour and closes its strip.
  equatorial->fCircumpolarColour = defaultColour;
  gOptions->Situation2Scrap(document->GetSituation());
  gOptions->Scrap2DefaultFiles(UOptions::kAppearanceGroup);
  equatorial->fCircumpolarColour = fileColour;
  panels.tabs->Collapse(false);

  auto sameColour = [](const RGBColor& a, const RGBColor& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
  };
  const fs::path copyPath = fFiles / "PanelCopy.corvantis";
  fs::copy_file(path, copyPath);
  TCorvantisDoc* second = Open(copyPath);
  ASSERT_NE(second, document);
  SidePanels secondPanels(*second);
  ASSERT_TRUE(secondPanels.Complete());
  EXPECT_TRUE(secondPanels.PanelsShow()) << "a new window's closed strip opens";
  EXPECT_EQ(secondPanels.divider->GetLeftViewSize(), 180);
  EXPECT_TRUE(secondPanels.SkyFollows());
  ASSERT_NE(EquatorialOf(*second), nullptr);
  EXPECT_TRUE(sameColour(EquatorialOf(*second)->fCircumpolarColour, defaultColour));
  EXPECT_FALSE(second->IsModified());

  ASSERT_TRUE(document->BecomeFile(file, false, false, true));
  EXPECT_TRUE(panels.PanelsShow());
  EXPECT_EQ(panels.divider->GetLeftViewSize(), 180);
  EXPECT_TRUE(panels.SkyFollows());
  EXPECT_TRUE(sameColour(EquatorialOf(*document)->fCircumpolarColour, defaultColour));
  EXPECT_FALSE(document->IsModified());

  // Saved with the strip closed, the document closes an open strip when it is read.
  secondPanels.tabs->Collapse(false);
  const SInt16 closedWidth = secondPanels.divider->GetLeftViewSize();
  const fs::path closedPath = fFiles / "Closed.corvantis";
  LFile closedFile(closedPath.string());
  ASSERT_TRUE(second->DoAESave(closedFile, '****'));
  ASSERT_TRUE(document->BecomeFile(closedFile, false, false, true));
  EXPECT_FALSE(panels.PanelsShow());
  EXPECT_EQ(panels.divider->GetLeftViewSize(), closedWidth);
  EXPECT_TRUE(panels.SkyFollows());
}

TEST_F(CorvantisDocTest, SavingACopyLeavesTheDocumentsFileTitleAndChanges) {
  TCorvantisDoc* document = NewDocument();
  Dress(*document);
  const std::string title = Title(document->GetWindow());
  LFile copy((fFiles / "Copy.corvantis").string());
  ASSERT_TRUE(document->DoAESaveCopy(copy, '****'));
  EXPECT_TRUE(document->IsModified());
  EXPECT_FALSE(document->IsSpecified()) << "an untitled document stays untitled";
  EXPECT_EQ(Title(document->GetWindow()), title);
  EXPECT_GT(Bytes(fFiles / "Copy.corvantis").size(), 20u);
}

TEST_F(CorvantisDocTest, ADocumentAskingForRemoteCommandsOpensWithoutRunningThem) {
  TCorvantisDoc* document = NewDocument();
  Dress(*document);
  const View before = ViewOf(*document);
  const fs::path path = fFiles / "Remote.corvantis";
  LFile file(path.string());
  ASSERT_TRUE(document->DoAESave(file, '****'));
  // The same file with the flag and a command list the dome network would carry out.
  std::string text = Bytes(path);
  std::unique_ptr<TValueList> list;
  {
    LHandleStream in;
    in.WriteBlock(text.data(), SInt32(text.size()));
    in.SetMarker(0, streamFrom_Start);
    list = std::make_unique<TValueList>(&in, true, nullptr, true);
  }
  ASSERT_GT(LStr255(10193, 14).Length(), 0) << "the flag has its key";
  list->SetBoolean(10193, 14, true, 0);
  list->Set(LStr255(10193, 9), LStr255("Yes"), 0);
  list->WriteToFile(file);
  delete document;

  TCorvantisDoc* opened = Open(path);
  EXPECT_TRUE(gRemoteCommandLists.empty()) << "reading a document runs no remote command";
  ExpectSameView(before, ViewOf(*opened));

  // Over an accepted dome connection the same list is honoured.
  opened->ReadFromDomeValueList(list.get(), false);
  ASSERT_EQ(gRemoteCommandLists.size(), 1u);
  EXPECT_EQ(gRemoteCommandLists.front(), list.get());
}

TEST_F(CorvantisDocTest, ALockedSpotWithAZoomSelectionReopensLockedOnTheSameDirectionFromBothForms) {
  TCorvantisDoc* document = NewDocument();
  Dress(*document);
  TScene* scene = document->GetScene();
  // A spot of its own, off the Sun, and a field being zoomed to while it is locked.
  const TPolar direction(1.234, 0.456, 1.0);
  scene->SetLocked(new TSpotSelection(direction, kJ2000Coordinates), kZoomStateKeep, false, false);
  scene->SetLockedZoom(new TZoomSelection(20.0, 14.0));
  const std::unique_ptr<TSelection> saved(scene->GetLockedSelection()->Clone());
  double savedWidth = 0.0, savedHeight = 0.0;
  scene->GetProjector()->GetFieldOfView(savedWidth, savedHeight, true);

  struct Form {
    const char* name;
    double precision;  // radians: the value list writes the direction as decimal text
  };
  for (const Form form : {Form{"value list", 1e-12}, Form{"older stream", 0.0}}) {
    SCOPED_TRACE(form.name);
    const fs::path path = fFiles / (std::string(form.name) + ".corvantis");
    if (form.precision > 0.0) {
      LFile file(path.string());
      ASSERT_TRUE(document->DoAESaveCopy(file, '****'));
    } else {
      WriteOlderDocumentFile(*document, path);
    }
    TCorvantisDoc* opened = Open(path);
    EXPECT_TRUE(gAlerts.empty());
    TScene* reopened = opened->GetScene();
    auto* spot = dynamic_cast<TSpotSelection*>(reopened->GetLockedSelection());
    ASSERT_NE(spot, nullptr) << "the reopened scene is locked on a spot";
    EXPECT_TRUE(spot->AreEqual(saved.get()));
    EXPECT_TRUE(saved->AreEqual(spot));
    EXPECT_EQ(spot->GetSystem(), kJ2000Coordinates);
    EXPECT_NEAR(spot->GetDirection().phi, direction.phi, form.precision);
    EXPECT_NEAR(spot->GetDirection().theta, direction.theta, form.precision);
    // The field being zoomed to is the view's: both forms keep the field shown.
    double width = 0.0, height = 0.0;
    reopened->GetProjector()->GetFieldOfView(width, height, true);
    EXPECT_NEAR(width, savedWidth, 1e-9);
    // A frame follows the reopened lock without losing it.
    reopened->SpendTime(EventRecord{});
    EXPECT_NE(dynamic_cast<TSpotSelection*>(reopened->GetLockedSelection()), nullptr);
    delete opened;
  }

  // The zoom target itself is in neither form; a lock that zooms is: the value list keeps
  // the spot's zoom state, and the reopened scene zooms to the spot it locks on.
  scene->SetLocked(new TSpotSelection(direction, kJ2000Coordinates, 5.0, 4.0), kZoomStateZoom, false, false);
  const fs::path path = fFiles / "zooming.corvantis";
  LFile file(path.string());
  ASSERT_TRUE(document->DoAESaveCopy(file, '****'));
  TCorvantisDoc* opened = Open(path);
  TScene* reopened = opened->GetScene();
  ASSERT_NE(reopened->GetLockedSelection(), nullptr);
  EXPECT_EQ(reopened->GetLockedSelection()->GetZoomState(), kZoomStateZoom);
  ASSERT_NE(reopened->GetLockedZoomSelection(), nullptr);
  EXPECT_TRUE(reopened->GetLockedZoomSelection()->AreEqual(scene->GetLockedSelection()));
}

TEST_F(CorvantisDocTest, MalformedFilesAreRefusedAndLeaveNothingHalfRead) {
  TCorvantisDoc* document = NewDocument();
  Dress(*document);
  const View before = ViewOf(*document);

  // A good older stream, then every cut of it short of its end: whatever was read is put back.
  LHandleStream stream;
  stream.WriteInt32(19);
  UOptions::sVersionBeingRead = 19;
  document->WriteToOlderStream(stream, 19);
  std::string good(std::size_t(stream.GetLength()), '\0');
  stream.SetMarker(0, streamFrom_Start);
  stream.ReadBlock(good.data(), stream.GetLength());

  TCorvantisDoc* other = NewDocument();  // a different view to read into
  other->GetSituation()->GetTime()->SetFlowState(kFlowStopped);
  const View otherBefore = ViewOf(*other);
  const std::vector<std::pair<std::string, std::string>> kFiles = {
      {"cut in the time", good.substr(0, 10)},
      {"cut in the place", good.substr(0, 40)},
      {"cut before the scene", good.substr(0, good.size() - 30)},
      {"cut in the last byte", good.substr(0, good.size() - 1)},
      {"an empty file", ""},
      {"text that is not a value list", "<?xml version=\"1.0\"?>\r<not a list"},
  };
  for (const auto& [what, bytes] : kFiles) {
    const fs::path path = fFiles / "Malformed.corvantis";
    WriteBytes(path, bytes);
    gAlerts.clear();
    LFile file(path.string());
    EXPECT_FALSE(other->ReadFromFile(&file, false, false, false)) << what;
    EXPECT_EQ(gAlerts, std::vector<SInt32>{kUnreadableDocument}) << what;
    ExpectSameView(otherBefore, ViewOf(*other));
  }
  ExpectSameView(before, ViewOf(*document));
}

// A document that is not whole (cut short, a tag damaged) or empty is refused as it is
// opened: an alert names the file, no window opens, the file stays as it was, and a document
// asked to become it keeps its own file, title and view (so that a later save cannot write
// the defaults over the user's file).
TEST_F(CorvantisDocTest, ADamagedOrEmptyFileIsRefusedByNameAndOpensNothing) {
  TCorvantisDoc* document = NewDocument();
  Dress(*document);
  const fs::path saved = fFiles / "Whole.corvantis";
  LFile file(saved.string());
  ASSERT_TRUE(document->DoAESave(file, '****'));
  const std::string whole = Bytes(saved);
  const View before = ViewOf(*document);
  const std::string title = Title(document->GetWindow());
  std::string changedTag = whole;
  const std::size_t tag = whole.find("<Entry", whole.size() / 2);
  ASSERT_NE(tag, std::string::npos);
  changedTag[tag + 3] = 'x';  // "<Enxry": the entry is no entry any more
  const std::vector<std::pair<std::string, std::string>> kFiles = {
      {"cut in half", whole.substr(0, whole.size() / 2)},
      {"cut before its closing line", whole.substr(0, whole.rfind("</CorvantisValueList>"))},
      {"a tag changed", changedTag},
      {"empty", ""},
  };
  for (const auto& [what, bytes] : kFiles) {
    const fs::path path = fFiles / "Damaged.corvantis";
    WriteBytes(path, bytes);
    const std::size_t open = TCorvantisDoc::GetDocuments().size();
    gAlerts.clear();
    gAlertTexts.clear();
    fApp->OpenDocument(LFile(path.string()));
    EXPECT_EQ(TCorvantisDoc::GetDocuments().size(), open) << what << ": no window opens";
    EXPECT_EQ(gAlerts, std::vector<SInt32>{kUnreadableDocument}) << what;
    ASSERT_EQ(gAlertTexts.size(), 1u) << what;
    EXPECT_NE(gAlertTexts[0].find("Damaged"), std::string::npos) << what << ": " << gAlertTexts[0];
    EXPECT_EQ(Bytes(path), bytes) << what << ": the file is left as it was";

    gAlerts.clear();
    EXPECT_FALSE(document->BecomeFile(LFile(path.string()), false, false, true)) << what;
    EXPECT_EQ(gAlerts, std::vector<SInt32>{kUnreadableDocument}) << what;
    ASSERT_NE(document->GetFile(), nullptr) << what;
    EXPECT_EQ(*document->GetFile()->GetPathPtr(), saved.string()) << what << ": the document keeps its own file";
    EXPECT_EQ(Title(document->GetWindow()), title) << what;
    ExpectSameView(before, ViewOf(*document));
  }
  // The whole file still opens.
  gAlerts.clear();
  EXPECT_TRUE(document->BecomeFile(file, false, false, true));
  EXPECT_TRUE(gAlerts.empty());
}

}  // namespace
