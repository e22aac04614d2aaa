// The functions the program exports to plug-ins, called by a plug-in bundle built from the
// public header alone (tests/plugins/bundles/TestAPIPlugin.c) from its idle operation, in
// the running program: a table of calls per family, the answers and outputs compared with
// the program's own state and, for coordinates and places, with PyEphem
// (tests/fixtures/plugins/make_api_coordinates_fixture.py).

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "layers/stars/TStarLayer.h"
#include "layers/stars/TStarOptions.h"
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "SceneScreenshot.h"
#include "app/AlertScript.h"
#include "app/TBaseWindow.h"
#include "find/TFindPanel.h"
#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/FileManager.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "framework/LMenuBar.h"
#include "layers/background/TCircleIndicator.h"
#include "layers/background/TTelradLH.h"
#include "layers/background/TTelradLayer.h"
#include "location/TPlanetLocation.h"
#include "location/TStationaryLocation.h"
#include "plugins/TExternalPlugin.h"
#include "plugins/TPlugin.h"
#include "plugins/TPluginReferences.h"
#include "plugins/UPlugins.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "tests/plugins/bundles/TestAPICalls.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedFilePanels.h"
#include "tests/support/Text.h"
#include "time/TFlowingTime.h"
#include "app/TXApplication.h"
#include "document/TLabelOptions.h"
#include "foundation/files/LFileStream.h"
#include "horizon/THorizonOptions.h"
#include "internet/UNetscape.h"
#include "layers/CustBinaryRec.h"
#include "layers/CustomHeader.h"
#include "layers/MetaChunkedHeader.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandler.h"
#include "layers/TMetaChunkedDI.h"
#include "layers/background/TBackgroundOptions.h"
#include "layers/background/TInfoLH.h"
#include "layers/background/TInfoOptions.h"
#include "layers/constellations/TConstellationDI.h"
#include "layers/constellations/TConstellationOptions.h"
#include "layers/guides/TGuideOptionsBase.h"
#include "layers/images/TImageLH.h"
#include "layers/images/TImageObject.h"
#include "platform/QuickDraw.h"
#include "plugins/PluginAPIServices.h"
#include "plugins/TTelescopeServices.h"
#include "render/TOpenGLDrawer.h"
#include "render/TStarDrawer.h"
#include "side_panels/TDividerControl.h"
#include "side_panels/TSceneScroller.h"

namespace {

// Outputs hold this value before a call, so one still equal to it afterwards was not written.
// Reals compare with this double; integers compare with the macro itself and document references
// with the macro cast to 32 unsigned bits.
constexpr double kUntouched = TEST_API_UNTOUCHED;

// One call for the plug-in to make.
struct Call {
  // One of the kTA_ codes shared with the plug-in bundle. It decides what the numbers and texts
  // below mean, so each row has to follow the argument order of its own function.
  std::int32_t function;
  // A reference from UPlugins::DocumentReference. 0 names the top document, and a number that
  // belongs to no open document is used on purpose in the rows that expect a refusal.
  std::uint32_t document = 0;
  // At most six entries reach the plug-in; entries left out arrive as 0, because the record they
  // are copied into starts zeroed.
  std::vector<std::int32_t> ints = {};
  std::vector<double> reals = {};
  std::string text1 = {};
  std::string text2 = {};
  // Bit i makes the plug-in pass a null pointer for the function's pointer argument i. For example
  // 1 << 3 with kTA_Julian2CivilTime nulls the hour, the fourth output after year, month and day,
  // and 3 with kTA_GetWindowSizeAndLocation nulls both rectangles.
  std::int32_t nullMask = 0;
};

// Flattens a call into the fixed C record that crosses into the plug-in, which knows no C++
// containers. Numbers past the sixth are dropped. Texts become Pascal strings, a length byte
// followed by the characters without a terminator, so a text must not exceed 255 bytes; "Mars"
// becomes 4, 'M', 'a', 'r', 's'.
TestAPICall ToRecord(const Call& call) {
  TestAPICall record{};
  record.function = call.function;
  record.document = call.document;
  // Both limits matter: the call may hold fewer numbers than the record, whose remaining places
  // stay 0, and never more than six are copied, which is the record's room.
  for (std::size_t i = 0; i < call.ints.size() && i < 6; ++i) record.ints[i] = call.ints[i];
  for (std::size_t i = 0; i < call.reals.size() && i < 6; ++i) record.reals[i] = call.reals[i];
  record.text1[0] = static_cast<unsigned char>(call.text1.size());
  std::memcpy(record.text1 + 1, call.text1.data(), call.text1.size());
  record.text2[0] = static_cast<unsigned char>(call.text2.size());
  std::memcpy(record.text2 + 1, call.text2.data(), call.text2.size());
  record.nullMask = call.nullMask;
  return record;
}

// A unit vector of a longitude and latitude (radians).
std::vector<double> Unit(double longitude, double latitude) {
  // Right-handed axes with x at longitude 0 on the equator and z at the pole: Unit(kPi / 2, 0) is
  // (0, 1, 0) within rounding. The same helper serves right ascension and declination, galactic
  // and horizon angles, because only the pair of angles matters.
  return {std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude), std::sin(latitude)};
}

// The angle between two directions (radians).
double Separation(const double* a, const std::vector<double>& b) {
  // Dividing by both lengths lets either vector be of any length; neither may be zero, as the
  // quotient would then not be a number.
  const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  const double na = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  const double nb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
  // Rounding can leave the cosine of two equal directions a little above 1, where acos gives no
  // number, hence the clamp. Near 1 a double's last bit is worth about 1.5e-8 radians of angle, so
  // a tolerance of 1e-7 is close to the finest this method can support.
  return std::acos(std::clamp(dot / (na * nb), -1.0, 1.0));
}

// One row of the PyEphem fixture.
struct Reference {
  // The kind sorts the rows between two tests: "dir" rows are fixed directions for the coordinate
  // conversions, "body" rows are objects the program finds by name.
  std::string kind, place, name;
  // All angles are in radians once read. The elevation stays in metres as the file gives it, and
  // the tests divide it by the metres in an astronomical unit before handing it to the plug-in.
  double latitude, longitude, elevation, jd, raJ2000, decJ2000, altitude, azimuth, raOfDate, decOfDate, eclipticLon,
      eclipticLat, galacticLon, galacticLat;
};

// Reads the fixture into rows, converting degrees to radians on the way. A file that cannot be
// opened gives an empty list and no error here, which is why the conversion test first asserts a
// minimum number of rows.
std::vector<Reference> ReadReferences() {
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/plugins/api_coordinates.csv");
  std::vector<Reference> rows;
  std::string line;
  while (std::getline(in, line)) {
    // Blank lines and the lines starting with # carry no row and must go before the fields are
    // split.
    if (line.empty() || line[0] == '#') continue;
    std::stringstream fields(line);
    Reference r;
    std::string field;
    std::vector<std::string> f;
    while (std::getline(fields, field, ',')) f.push_back(field);
    // Only complete rows count. Splitting with getline yields no field after a trailing comma, so
    // a row whose last column is empty has 16 fields and is passed over as well. A row that does
    // have 17 fields must hold numbers from its third column on, the name apart, since stod throws
    // on other text.
    if (f.size() != 17) continue;
    r.kind = f[0];
    r.place = f[1];
    // The column order is kind, place, latitude, longitude, elevation, name, Julian date and then
    // ten angles; the name stands in the middle, not with the other texts.
    r.latitude = std::stod(f[2]) * kRadiansPerDegree;
    r.longitude = std::stod(f[3]) * kRadiansPerDegree;
    r.elevation = std::stod(f[4]);
    r.name = f[5];
    r.jd = std::stod(f[6]);
    // The order of these pointers is the order of columns 7 to 16 of the file. A column moved in
    // the fixture script has to move here too, or angles land in the wrong fields without any
    // error.
    double* values[] = {&r.raJ2000,   &r.decJ2000,   &r.altitude,    &r.azimuth,     &r.raOfDate,
                        &r.decOfDate, &r.eclipticLon, &r.eclipticLat, &r.galacticLon, &r.galacticLat};
    for (int i = 0; i < 10; ++i) *values[i] = std::stod(f[7 + i]) * kRadiansPerDegree;
    rows.push_back(r);
  }
  return rows;
}

// Starts the program with one external plug-in and lets a test speak to that plug-in. Run hands a
// table of calls to the loaded bundle, sets off the plug-in operation that makes them and brings
// the answers back, which the test compares with the scene, situation and options reached through
// the members below.
class PluginAPIStartUp : public ApplicationTest {
 protected:
  PluginAPIStartUp() : ApplicationTest("plugin-api") {}

  // The order is fixed: the plug-in folder, the alert answers and the data files have to be in
  // place before StartAndTakeTopScene, since the program looks for them as it starts. An early
  // return leaves the members null, so every test body asks StartedUp() again before it uses them.
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    const std::string bundle = fFolder.MakeFolder("Plug-ins/Sky Tour");
    // The modes are set outright so that they do not depend on the umask of whoever runs the
    // tests: the owner may write to the folders, group and others may not.
    chmod(fFolder.PathTo("Plug-ins").c_str(), 0755);
    chmod(bundle.c_str(), 0755);
    // The executable line must name the file that the next step copies into the bundle folder,
    // here tour.so.
    fFolder.Write("Plug-ins/Sky Tour/Info.txt", "type: BNDL\ncreator: xPLG\nexecutable: tour.so\n");
    std::filesystem::copy_file(TEST_PLUGIN_API, bundle + "/tour.so");
    // A static of the program's class, so it outlives the test; TearDown clears it again for the
    // next one.
    UPlugins::sPluginsFolder = fFolder.PathTo("Plug-ins");
    // Answers the alerts with "ok", so that start-up cannot stop to wait for a user.
    ASSERT_TRUE(InstallAlertScript("ok"));
    TakeDataFiles();
    // TakeDataFiles may have skipped the test from a derived class. GTEST_SKIP returns only from
    // the function it stands in, so the skip has to be noticed here before the program is started
    // for nothing.
    if (IsSkipped()) return;
    fApp->MakeMenuBar();
    fScene = StartAndTakeTopScene();
    ASSERT_NE(fScene, nullptr);
    auto* host = dynamic_cast<UPlugins*>(gPlugins);
    ASSERT_NE(host, nullptr);
    // The scratch folder holds a single bundle, so the last external plug-in found is the one
    // under test. The pointer is borrowed; the host's list keeps the plug-in.
    for (const auto& plugin : host->GetPlugins())
      if (auto* external = dynamic_cast<TExternalPlugin*>(plugin.get())) fPlugin = external;
    ASSERT_NE(fPlugin, nullptr);
    // RTLD_NOLOAD gives a handle only to a library that is already in memory. The test therefore
    // shares the globals of the very copy the program calls, and a plug-in the host had not loaded
    // shows up as a null handle rather than as a second, idle copy.
    fLibrary = dlopen(fPlugin->GetLibraryPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(fLibrary, nullptr);
    fSituation = fScene->GetSituation();
    ASSERT_NE(fSituation, nullptr);
    // With the flow stopped the clock keeps the date a test sets, however many frames are drawn or
    // idle operations run between setting and checking it.
    fSituation->GetTime()->SetFlowState(kFlowStopped);
  }

  // The data files a family of tests needs beyond the fixture's, before the program starts.
  virtual void TakeDataFiles() {}

  // Runs after a failed or skipped SetUp too, hence the null check. The handle goes first, giving
  // back the extra reference that dlopen took, before the program itself is taken down; the
  // plug-in folder and the alert script are process-wide and must not reach the next test.
  void TearDown() override {
    if (fLibrary != nullptr) dlclose(fLibrary);
    UPlugins::sPluginsFolder.clear();
    InstallAlertScript("");
    ApplicationTest::TearDown();
  }

  template <class F>
  F Symbol(const char* name) {
    // F has to match the C signature in the bundle exactly, as nothing checks the cast. A name the
    // bundle does not export gives null, and calling that crashes.
    return reinterpret_cast<F>(dlsym(fLibrary, name));
  }

  // The plug-in makes the calls from its next idle operation (or, duringDrawing, from its
  // post-draw operation while the sky view draws a frame); their answers.
  // kTA_AtLayerDrawing: from the plug-in's layer while the frame is drawn.
  std::vector<TestAPIResult> Run(const std::vector<Call>& calls, int when = kTA_AtIdle) {
    // The records are a local of this function and stay alive until the operation below has made
    // the calls, so the pointer given to the plug-in is good for that long.
    std::vector<TestAPICall> records;
    for (const Call& call : calls) records.push_back(ToRecord(call));
    // Submitting only hands the table over. The calls are made later, inside a plug-in operation,
    // because the functions answer differently depending on when they are called.
    Symbol<void (*)(const TestAPICall*, std::int32_t, std::int32_t)>("TestAPISubmit")(
        records.data(), std::int32_t(records.size()), when);
    // Drawing a frame brings on the plug-in's layer and post-draw operations, SpendTime its idle
    // one. An empty table with kTA_AtLayerDrawing simply draws one frame, which the pixel tests
    // use to get a picture without the plug-in's marks.
    if (when != kTA_AtIdle)
      fScene->Draw(nullptr);
    else
      fPlugin->SpendTime(EventRecord{});
    // If the operation never ran, the results would be meaningless. This is an expectation rather
    // than an assertion because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_EQ(Symbol<std::int32_t (*)()>("TestAPIDone")(), 1) << "the plug-in made its calls";
    const TestAPIResult* results = Symbol<const TestAPIResult* (*)()>("TestAPIResults")();
    // Copied out of the plug-in's memory, one result for each call in the same order, so a test
    // can keep the answers of one run while it makes another.
    return std::vector<TestAPIResult>(results, results + calls.size());
  }

  // For a single call. Use Run with several calls when they must share one operation, for instance
  // when a later call depends on what an earlier one left behind.
  TestAPIResult Run1(const Call& call, int when = kTA_AtIdle) { return Run({call}, when).front(); }

  // Needs fScene to be an open document's scene. Tests take the reference once at the start,
  // before they open or close windows.
  std::uint32_t TopReference() { return UPlugins::DocumentReference(fScene); }

  testsupport::ScratchFolder fFolder{"plugin-api"};
  // Borrowed from the open document. A test that closes the window sets it to null, since the
  // scene is gone with it.
  TScene* fScene = nullptr;
  TSituation* fSituation = nullptr;
  TExternalPlugin* fPlugin = nullptr;
  // This test's own reference to the plug-in's library, apart from the one the host holds; null
  // until SetUp has found the plug-in loaded.
  void* fLibrary = nullptr;
};

// ---------------------------------------------------------------- the frame

TEST_F(PluginAPIStartUp, ANullOutputIsRefusedAndNoOtherOutputIsWritten) {
  // Each row is a call that would succeed but for its null pointer, so the refusal can come only
  // from that. A function with several outputs gets the null in different places across the rows,
  // to show that all pointers are looked at before the first one is written.
  if (!StartedUp()) return;
  const std::uint32_t top = TopReference();
  struct Row {
    Call call;
    const char* what;
  };
  // The last number of each row is the null mask. The window list is refused for a null array only
  // because its capacity is 2; with a capacity of 0 the same null array is accepted, as the
  // document test shows.
  const std::vector<Row> rows = {
      {{kTA_GetTopDocumentRef, 0, {}, {}, "", "", 1}, "top document"},
      {{kTA_Mathematical2RealWorldAzimuth, 0, {}, {1.0}, "", "", 1}, "azimuth"},
      {{kTA_NewWindow, 0, {}, {}, "", "", 1}, "new window"},
      {{kTA_OpenWindow, 0, {}, {}, "", "", 1}, "open window"},
      {{kTA_SaveAsWindow, top, {}, {}, "", "", 1}, "save as, no name"},
      {{kTA_GetWindowList, 0, {2}, {}, "", "", 1}, "window list, no array"},
      {{kTA_GetWindowList, 0, {2}, {}, "", "", 2}, "window list, no count"},
      {{kTA_GetWindowSizeAndLocation, top, {}, {}, "", "", 3}, "window rectangles"},
      {{kTA_GrabScreenshot, top, {}, {}, "", "", 1}, "screenshot"},
      {{kTA_GetFieldOfView, top, {}, {}, "", "", 1}, "field of view"},
      {{kTA_GetWindowCentreCoords, top, {5}, {}, "", "", 1}, "centre"},
      {{kTA_XYZToWindowPoint, top, {5}, {1, 0, 0}, "", "", 4}, "window point, no visible flag"},
      {{kTA_XYZToWindowPoint, top, {5}, {1, 0, 0}, "", "", 1}, "window point, no horizontal"},
      {{kTA_WindowPointToXYZ, top, {5}, {10, 10}, "", "", 2}, "vector, no on-sky flag"},
      {{kTA_SphericalToXYZ, 0, {}, {1, 0.5, 1}, "", "", 1}, "spherical"},
      {{kTA_XYZToSpherical, 0, {}, {1, 0, 0}, "", "", 1}, "cartesian"},
      {{kTA_CoordinateConversion, top, {5, 2}, {1, 0, 0}, "", "", 1}, "conversion"},
      {{kTA_GetPSelection, top, {}, {}, "", "", 1}, "selection"},
      {{kTA_FindObject, top, {0, 0, 0, 1}, {}, "Vega", "All", 1}, "find, no record"},
      {{kTA_FindObject, top, {0, 0, 0, 1}, {}, "Vega", "All", 2}, "find, no name"},
      {{kTA_GetObjectAtTime, top, {}, {2461000.5}, "Mars", "", 4}, "object at time, no right ascension"},
      {{kTA_GetFOVIndicators, 0, {}, {}, "", "", 2}, "indicators, no count"},
      {{kTA_GetCurrentTime, top, {}, {}, "", "", 1}, "time"},
      {{kTA_GetDeltaT, top, {}, {}, "", "", 1}, "delta T"},
      {{kTA_Civil2JulianTime, 0, {2000, 1, 1, 12, 0, 0}, {}, "", "", 1}, "civil to Julian"},
      {{kTA_Julian2CivilTime, 0, {}, {2451545.0}, "", "", 1 << 3}, "Julian to civil, no hour"},
      {{kTA_GetTimeZoneSeconds, top, {}, {}, "", "", 1}, "time zone"},
      {{kTA_GetViewerLocationInfo, top, {}, {}, "", "", 1 << 2}, "observer, no distance"},
      {{kTA_GetViewerHelioEcliptic, top, {}, {}, "", "", 1}, "heliocentric"},
      {{kTA_GotoPlanet, top, {}, {}, "Mars", "", 1}, "go to a planet"},
      {{kTA_GetViewerPlanetName, top, {}, {}, "", "", 1}, "planet name"},
  };
  std::vector<Call> calls;
  for (const Row& row : rows) calls.push_back(row.call);
  // Going to a planet would change the observer, so the same location object afterwards shows that
  // the refused call did not act.
  const TLocation* before = fSituation->GetLocation();
  const std::vector<TestAPIResult> results = Run(calls);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TestAPIResult& r = results[i];
    EXPECT_EQ(r.status, kCVErrNullArgument) << rows[i].what;
    // Every real is checked, not just the one whose pointer was null, so an output written before
    // the refusal is caught.
    for (double value : r.reals) EXPECT_EQ(value, kUntouched) << rows[i].what;
    EXPECT_EQ(r.refs[0], std::uint32_t(TEST_API_UNTOUCHED)) << rows[i].what;
    // The six integers are the civil fields. With the hour null, year, month and day come before
    // it and would already hold values if the function wrote as it went.
    if (rows[i].call.function == kTA_Julian2CivilTime) {
      for (int k = 0; k < 6; ++k) EXPECT_EQ(r.ints[k], TEST_API_UNTOUCHED) << "civil field " << k;
    }
  }
  EXPECT_EQ(fSituation->GetLocation(), before) << "the observer stayed";
  // The refused new-window and open-window calls must not leave a window whose reference nobody
  // received.
  EXPECT_EQ(TCorvantisDoc::GetDocuments().size(), 1u) << "no window made";
}

// Makes state-changing calls from inside a frame and compares the state before and after. A
// refused status alone would not be enough, since a function could act first and refuse later.
TEST_F(PluginAPIStartUp, StateChangingFunctionsRefuseWhileTheSkyIsDrawnAndChangeNothing) {
  if (!StartedUp()) return;
  const std::uint32_t top = TopReference();
  TLocalizer* localizer = fSituation->GetLocalizer();
  ASSERT_NE(localizer, nullptr);
  // The state is read before the calls, so the test does not depend on the defaults of a new
  // window.
  const SInt32 orientation = localizer->GetOrientation();
  const TLocation* location = fSituation->GetLocation();
  const bool locked = fScene->IsLocked();
  // Arguments are picked to differ from the current state, so that a call which went through would
  // be seen. The orientation is the clearest case: 4806 is the equatorial one, so the ecliptic is
  // asked for then and the equatorial otherwise.
  const std::vector<Call> refused = {
      {kTA_SetTimeFlowState, top, {kCVFlowForward}},
      {kTA_SetOrientation, top, {orientation == 4806 ? kCVOrientEcliptic : kCVOrientEquatorial}},
      {kTA_CentreWindowAtCoords, top, {5, 0, 1}, {1, 0, 0, 0.1}},
      {kTA_GotoPlanet, top, {}, {}, "Mars"},
      {kTA_GotoFixedLocation, top},
      {kTA_SetViewerLocation, top, {0}, {0.1, 0.2, 0.0}},
      {kTA_NewWindow},
      {kTA_CloseWindow, top},
      {kTA_FullScreenMode, top, {kCVScreenFull}},
      {kTA_SetFlip, top, {kCVFlipBoth}},
      {kTA_GoHome, top},
      {kTA_FindObject, top, {1, 0, 0, 1}, {}, "Vega", "All"},
      {kTA_GetPSelection, top},
      {kTA_CentreSelection, top},
      {kTA_GrabScreenshot, top},
      {kTA_ShowHidePalettes, 0, {0}},
  };
  for (const TestAPIResult& r : Run(refused, true)) EXPECT_EQ(r.status, kCVErrNotNow);
  // SetUp stopped the flow and the first call asked for it to run forward.
  EXPECT_EQ(fSituation->GetTime()->GetFlowState(), kFlowStopped);
  EXPECT_EQ(localizer->GetOrientation(), orientation);
  EXPECT_EQ(fSituation->GetLocation(), location);
  EXPECT_EQ(fScene->IsLocked(), locked);
  EXPECT_EQ(TCorvantisDoc::GetDocuments().size(), 1u);
  // Functions that read, or that the interface lets run at any time, answer while drawing.
  const std::vector<TestAPIResult> answered =
      Run({{kTA_GetFieldOfView, top}, {kTA_GetCurrentTime, top}, {kTA_SetFieldOfView, top, {}, {0.5}}}, true);
  // Setting the field of view is among the answered calls although it changes the view: the
  // refusal depends on the function, not on whether it writes.
  for (const TestAPIResult& r : answered) EXPECT_EQ(r.status, kCVNoErr);
  EXPECT_GT(answered[0].reals[0], 0.0);
}

// Mathematical azimuths grow the opposite way to compass ones, so each function returns 2 pi minus
// its input and the two undo each other: 0.5 becomes about 5.783 and 5.783 becomes 0.5.
TEST_F(PluginAPIStartUp, AzimuthsTurnTheCompassWayAndWhatIsNotOfferedSaysSo) {
  if (!StartedUp()) return;
  const std::vector<TestAPIResult> r = Run({{kTA_Mathematical2RealWorldAzimuth, 0, {}, {0.5}},
                                           {kTA_RealWorldAzimuth2Mathematical, 0, {}, {2.0 * kPi - 0.5}},
                                           {kTA_QuitCV},
                                           {kTA_ExportBookmarks},
                                           {kTA_ShowHideHRDiagram, 0, {1}}});
  EXPECT_NEAR(r[0].reals[0], 2.0 * kPi - 0.5, 1e-15);
  EXPECT_NEAR(r[1].reals[0], 0.5, 1e-15);
  // Quitting and exporting bookmarks are answered with a status of their own, so a plug-in can
  // tell "not offered" from a failure. The last call, for the diagram, is accepted.
  EXPECT_EQ(r[2].status, kCVErrNotAvailable);
  EXPECT_EQ(r[3].status, kCVErrNotAvailable);
  EXPECT_EQ(r[4].status, kCVNoErr);
}

// ---------------------------------------------------------------- documents and windows

TEST_F(PluginAPIStartUp, DocumentReferencesNameOpenDocumentsOnlyAndZeroNamesTheTopOne) {
  // Follows references through the life of their documents: made, listed, closed and finally with
  // no document open at all. The runs build on each other, so their order cannot be changed.
  if (!StartedUp()) return;
  const std::uint32_t first = TopReference();
  const std::vector<TestAPIResult> made = Run({{kTA_GetTopDocumentRef}, {kTA_NewWindow}, {kTA_NewWindow}});
  EXPECT_EQ(made[0].refs[0], first);
  ASSERT_EQ(made[1].status, kCVNoErr);
  ASSERT_EQ(made[2].status, kCVNoErr);
  // The references come back through the first output slot of each call, in the order the calls
  // were submitted.
  const std::uint32_t second = made[1].refs[0], third = made[2].refs[0];
  EXPECT_NE(second, 0u);
  EXPECT_NE(second, first);
  EXPECT_NE(third, second);
  ASSERT_EQ(TCorvantisDoc::GetDocuments().size(), 3u);

  // The list: counted with no room, then two of three.
  const std::vector<TestAPIResult> lists = Run({{kTA_GetWindowList, 0, {0}, {}, "", "", 1}, {kTA_GetWindowList, 0, {2}}});
  // A capacity of 0 with a null array is the way to ask only how many documents are open.
  EXPECT_EQ(lists[0].status, kCVNoErr);
  EXPECT_EQ(lists[0].ints[0], 3);
  // The count is the number of open documents, not of entries written: 3 comes back although only
  // two references fit. A plug-in can compare it with its capacity to see that it needs more room.
  EXPECT_EQ(lists[1].ints[0], 3);
  EXPECT_EQ(lists[1].refs[0], first);
  EXPECT_EQ(lists[1].refs[1], second);
  EXPECT_EQ(lists[1].refs[2], std::uint32_t(TEST_API_UNTOUCHED)) << "nothing written past the capacity";

  // A closed document's reference names nothing, never the top document.
  EXPECT_EQ(Run1({kTA_CloseWindow, second}).status, kCVNoErr);
  // All calls use the reference of the window just closed, apart from the last, which lists what
  // is left. Falling back to the top document would make a plug-in save or close the wrong window.
  const std::vector<TestAPIResult> stale = Run({{kTA_GetCurrentTime, second},
                                               {kTA_SaveWindow, second},
                                               {kTA_CloseWindow, second},
                                               {kTA_GetFieldOfView, second},
                                               {kTA_GetViewerPlanetName, second},
                                               {kTA_GetWindowList, 0, {4}}});
  EXPECT_EQ(stale[0].status, kCVErrNoDocument);
  EXPECT_EQ(stale[0].reals[0], kUntouched);
  // The status for an unknown document differs between functions: reading the time or the field of
  // view says there is no document, saving and closing say they failed, and the planet's name says
  // the observer is not on a planet. Plug-ins see these codes, so each is pinned.
  EXPECT_EQ(stale[1].status, kCVErrFailed);
  EXPECT_EQ(stale[2].status, kCVErrFailed);
  EXPECT_EQ(stale[3].status, kCVErrNoDocument);
  EXPECT_EQ(stale[4].status, kCVErrNotOnPlanet);
  EXPECT_EQ(stale[4].text[0], 0) << "the name is cleared";
  // Four places were offered and two documents are open, so entries 0 and 1 hold references and
  // the rest are zeroed. Only room inside the capacity is cleared; the earlier list with room for
  // two left its third slot alone.
  EXPECT_EQ(stale[5].ints[0], 2);
  EXPECT_EQ(stale[5].refs[1], third);
  EXPECT_EQ(stale[5].refs[2], 0u) << "the room past the open documents holds 0";

  // No document open: 0 names nothing.
  Run({{kTA_CloseWindow, third}, {kTA_CloseWindow, 0}});
  ASSERT_TRUE(TCorvantisDoc::GetDocuments().empty());
  // Asking for the top reference with nothing open is no error and yields 0. The same 0 passed as
  // a document is then refused, as there is no top document for it to stand for.
  const std::vector<TestAPIResult> none = Run({{kTA_GetCurrentTime, 0}, {kTA_GetTopDocumentRef}, {kTA_SetFieldOfView, 0, {}, {0.5}}});
  EXPECT_EQ(none[0].status, kCVErrNoDocument);
  EXPECT_EQ(none[1].status, kCVNoErr);
  EXPECT_EQ(none[1].refs[0], 0u);
  EXPECT_EQ(none[2].status, kCVErrNoDocument);
  // The scene went with its window.
  fScene = nullptr;
}

// An unknown mode is tried first, while the screen state just read is still the one to compare
// with; the rectangle is set and read back in the same run.
TEST_F(PluginAPIStartUp, TheWindowMovesAndAnUnknownScreenModeChangesNothing) {
  if (!StartedUp()) return;
  const std::uint32_t top = TopReference();
  auto* window = dynamic_cast<TBaseWindow*>(TCorvantisDoc::GetTopDocument()->GetWindow());
  ASSERT_NE(window, nullptr);
  const SInt32 state = window->GetScreenState();
  // The rectangle goes in as top, left, bottom, right: 60, 40, 460, 640 is a content area 600 wide
  // and 400 high, with its corner 40 from the left and 60 from the top.
  const std::vector<TestAPIResult> r = Run({{kTA_FullScreenMode, top, {1000}},
                                           {kTA_SetWindowContentRect, top, {60, 40, 460, 640}},
                                           {kTA_GetWindowSizeAndLocation, top},
                                           {kTA_BringDocumentWindowToFront, top},
                                           {kTA_ImmediateUpdateWindow, top}});
  EXPECT_EQ(r[0].status, kCVErrBadScreenMode);
  EXPECT_EQ(window->GetScreenState(), state);
  EXPECT_EQ(r[1].status, kCVNoErr);
  EXPECT_EQ(r[2].status, kCVNoErr);
  // Both rectangles asked for: only the content is filled (top and left, then bottom and right).
  CVRect content;
  // The plug-in stores the two rectangles as raw bytes over its integer slots, the content in
  // ints[0] and ints[1] and the other in ints[2] and ints[3]. Copying the bytes reads the first
  // back without depending on how the integers themselves would look.
  std::memcpy(&content, &r[2].ints[0], sizeof content);
  EXPECT_EQ(content.top, 60);
  EXPECT_EQ(content.left, 40);
  EXPECT_EQ(content.bottom, 460);
  EXPECT_EQ(content.right, 640);
  // The second rectangle was asked for too and keeps its marker, so a plug-in that wants the other
  // rectangle has to ask for that one alone.
  EXPECT_EQ(r[2].ints[2], TEST_API_UNTOUCHED);
  EXPECT_EQ(r[2].ints[3], TEST_API_UNTOUCHED);
  EXPECT_EQ(r[3].status, kCVNoErr);
  EXPECT_EQ(r[4].status, kCVNoErr);
}

// The plug-in's palettes call takes the window's controls away as View > Hide Controls
// does: the side tabs go, the toolbar slides out with the sky taking its place, and in full
// screen without the menu bar the divider goes dark; showing them brings all of it back.
TEST_F(PluginAPIStartUp, HidingThePalettesTakesTheTabsAndToolbarAwayAndDarkensTheDividerInFullScreen) {
  // The panes are found by their four-letter identifiers and watched from outside while the
  // plug-in switches them, in each of three screen modes.
  if (!StartedUp()) return;
  auto* window = dynamic_cast<TBaseWindow*>(TCorvantisDoc::GetTopDocument()->GetWindow());
  ASSERT_NE(window, nullptr);
  LPane* tabs = window->FindPaneByID('TabP');
  LPane* toolbar = window->FindPaneByID('TolB');
  auto* divider = dynamic_cast<TDividerControl*>(window->FindPaneByID('Divi'));
  ASSERT_NE(tabs, nullptr);
  ASSERT_NE(toolbar, nullptr);
  ASSERT_NE(divider, nullptr);
  // Only triState_On counts as shown; any other state of a pane reads as hidden here.
  auto shown = [](LPane* pane) { return pane->GetVisibleState() == triState_On; };
  ASSERT_TRUE(shown(tabs));
  ASSERT_TRUE(shown(toolbar));
  // Where the sky view stands in the ordinary window with all controls showing. Every case
  // compares with this point, and the test ends by checking that the view is back on it exactly.
  const SPoint32 skyAt = fScene->GetPortLocation();

  struct Case {
    std::int32_t screenMode;  // the plug-in's full-screen mode first
    bool darkWhileHidden;
  };
  // The divider goes dark only in full screen without the menu bar; the windowed and menu-bar
  // cases are there to show that hiding the palettes alone does not darken it.
  constexpr Case kCases[] = {{kCVScreenWindowed, false}, {kCVScreenFullWithMenuBar, false}, {kCVScreenFull, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.screenMode);
    // The mode is set before the palettes are hidden, because the divider's look depends on both.
    // Each case starts with the controls showing, as the one before ended by bringing them back.
    ASSERT_EQ(Run1({kTA_FullScreenMode, 0, {c.screenMode}}).status, kCVNoErr);
    ASSERT_EQ(Run1({kTA_ShowHidePalettes, 0, {0}}).status, kCVNoErr);
    EXPECT_FALSE(shown(tabs));
    EXPECT_FALSE(shown(toolbar));
    EXPECT_LT(fScene->GetPortLocation().v, skyAt.v) << "the sky takes the toolbar's place";
    EXPECT_LT(fScene->GetPortLocation().h, skyAt.h) << "and the tabs'";
    EXPECT_EQ(divider->IsDark(), c.darkWhileHidden);
    // Asked again, nothing changes: the toolbar does not slide back in.
    ASSERT_EQ(Run1({kTA_ShowHidePalettes, 0, {0}}).status, kCVNoErr);
    EXPECT_FALSE(shown(toolbar));
    ASSERT_EQ(Run1({kTA_ShowHidePalettes, 0, {1}}).status, kCVNoErr);
    EXPECT_TRUE(shown(tabs));
    EXPECT_TRUE(shown(toolbar));
    // Still in the case's screen mode, so it is showing the controls, not leaving full screen,
    // that makes the divider light again.
    EXPECT_FALSE(divider->IsDark());
  }
  // Back to the ordinary window, since the starting position was measured there.
  ASSERT_EQ(Run1({kTA_FullScreenMode, 0, {kCVScreenWindowed}}).status, kCVNoErr);
  EXPECT_EQ(fScene->GetPortLocation().h, skyAt.h);
  EXPECT_EQ(fScene->GetPortLocation().v, skyAt.v);
}

// The scroll bars come and go only when they are not already as asked, and the window hides
// and shows through the desktop as the Window menu does.
TEST_F(PluginAPIStartUp, ScrollBarsFollowThePluginOnlyWhenNotAlreadySoAndTheWindowHidesAndShows) {
  if (!StartedUp()) return;
  const std::uint32_t top = TopReference();
  LWindow* window = TCorvantisDoc::GetTopDocument()->GetWindow();
  ASSERT_NE(window, nullptr);
  // The state is read from an attribute of the window, so it reflects what was really applied and
  // not what the plug-in asked for.
  auto barsShown = [window] { return window->HasAttribute(TSceneScroller::kScrollBarsShownAttribute); };
  const bool before = barsShown();
  struct Case {
    bool on;
  };
  // On, on, off, off, on: whatever the window starts with, both directions are crossed and each is
  // asked for once more while already in force. If a repeated request toggled the bars, the second
  // or the fourth step would fail.
  constexpr Case kCases[] = {{true}, {true}, {false}, {false}, {true}};
  for (const Case& c : kCases) {
    EXPECT_EQ(Run1({kTA_ScrollbarsOnOff, top, {c.on ? 1 : 0}}).status, kCVNoErr);
    EXPECT_EQ(barsShown(), c.on);
  }
  // Puts the bars back as they were before the test.
  Run1({kTA_ScrollbarsOnOff, top, {before ? 1 : 0}});

  EXPECT_EQ(Run1({kTA_ShowHideWindow, top, {0}}).status, kCVNoErr);
  EXPECT_FALSE(window->IsVisible());
  EXPECT_EQ(Run1({kTA_ShowHideWindow, top, {1}}).status, kCVNoErr);
  EXPECT_TRUE(window->IsVisible());
  // A reference that names no document.
  EXPECT_EQ(Run1({kTA_ScrollbarsOnOff, 0x7FFF0000u, {1}}).status, kCVErrNoDocument);
  EXPECT_EQ(Run1({kTA_ShowHideWindow, 0x7FFF0000u, {1}}).status, kCVErrNoDocument);
}

// File functions name a file by volume, folder number and name. An empty name means that the user
// chooses; any other must be a plain name inside that folder, which the test proves by looking at
// the disk afterwards.
TEST_F(PluginAPIStartUp, AnEmptyNameOpensTheChooserAndFileNamesStayInTheirFolder) {
  if (!StartedUp()) return;
  const std::uint32_t top = TopReference();
  testsupport::ScratchFolder files("plugin-api-files");
  const std::string inner = files.MakeFolder("inner");
  SInt32 folder = 0;
  // Turns the path into the folder number that the calls take together with the root volume.
  ASSERT_EQ(FSGetDirID(inner, &folder), noErr);

  ScriptedFilePanels panels;
  // The scripted panels stand in for the file chooser and this is their one prepared answer, so
  // the open call below meets a user who cancels.
  panels.QueueCancel();
  const TestAPIResult cancelled = Run1({kTA_OpenWindow, 0, {0, 0}});
  EXPECT_EQ(cancelled.status, kCVErrFailed);
  // The reference is set to 0 on a cancel and not left at its marker, so a plug-in that ignores
  // the status still holds no document.
  EXPECT_EQ(cancelled.refs[0], 0u);
  EXPECT_EQ(panels.fPanels.size(), 1u) << "the chooser was shown";

  // One run in a fixed order: "Sky Settings" is written by the third call and read by the fifth.
  // The names ".." and "." come between good ones to show that a refusal does not disturb the
  // calls after it.
  const std::vector<TestAPIResult> saved = Run({{kTA_SaveAsWindow, top, {kRootVolumeRefNum, folder}, {}, "Plug-in Sky"},
                                               {kTA_SaveAsWindow, top, {kRootVolumeRefNum, folder}, {}, ".."},
                                               {kTA_SaveSettings, top, {kRootVolumeRefNum, folder}, {}, "Sky Settings"},
                                               {kTA_SaveSettings, top, {kRootVolumeRefNum, folder}, {}, "."},
                                               {kTA_UseOtherSettings, top, {kRootVolumeRefNum, folder}, {}, "Sky Settings"},
                                               {kTA_UseOtherSettings, top, {kRootVolumeRefNum, folder}, {}, "Nothing There"}});
  EXPECT_EQ(saved[0].status, kCVNoErr);
  EXPECT_TRUE(std::filesystem::is_regular_file(inner + "/Plug-in Sky"));
  EXPECT_EQ(saved[1].status, kCVErrFailed) << "\"..\" names no file of the folder";
  EXPECT_EQ(saved[2].status, kCVNoErr);
  EXPECT_TRUE(std::filesystem::is_regular_file(inner + "/Sky Settings"));
  EXPECT_EQ(saved[3].status, kCVErrFailed);
  EXPECT_EQ(saved[4].status, kCVNoErr);
  EXPECT_EQ(saved[5].status, kCVErrFailed) << "a file that is not there is no success";
  // Counts the level above the chosen folder without going into it. It holds only "inner", so a
  // file that escaped through ".." would raise the count to 2.
  std::size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(files.PathTo(""))) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 1u) << "nothing written beside the folder";

  // The saved document opens as a new one.
  TCorvantisDoc::GetTopDocument()->AttemptClose(false);
  // The document was closed just before, so the reference can only belong to a document made from
  // the saved file.
  const TestAPIResult opened = Run1({kTA_OpenWindow, 0, {kRootVolumeRefNum, folder}, {}, "Plug-in Sky"});
  EXPECT_EQ(opened.status, kCVNoErr);
  EXPECT_NE(UPlugins::DocumentOfReference(CVDocRef(opened.refs[0])), nullptr);
  // Its window has been closed.
  fScene = nullptr;
}

TEST_F(PluginAPIStartUp, ASettingIsReadAndWrittenByKeyAndAMissingKeyIsSaid) {
  if (!StartedUp()) return;
  const std::uint32_t top = TopReference();
  // Reading an unknown key says so, while writing one is accepted. A reference with no document
  // gets the general failure instead of the missing-key status, so the two cases can be told
  // apart.
  const std::vector<TestAPIResult> r = Run({{kTA_GetWindowSetting, top, {}, {}, "No Such Setting"},
                                           {kTA_SetWindowSetting, top, {}, {}, "No Such Setting", "1"},
                                           {kTA_GetWindowSetting, top + 1000, {}, {}, "No Such Setting"}});
  EXPECT_EQ(r[0].status, kCVErrNoSuchKey);
  EXPECT_EQ(r[1].status, kCVNoErr);
  EXPECT_EQ(r[2].status, kCVErrFailed);
}

// ---------------------------------------------------------------- the view and coordinates

TEST_F(PluginAPIStartUp, ConversionsBetweenSystemsAgreeWithPyEphem) {
  // For each fixture row the observer and the clock are moved through the plug-in functions, then
  // one J2000 direction is converted into several systems and each result is measured as an angle
  // on the sky. Comparing directions instead of longitudes avoids trouble at the 0 to 2 pi seam
  // and near the poles.
  if (!StartedUp()) return;
  const std::uint32_t top = TopReference();
  const std::vector<Reference> rows = ReadReferences();
  // Stops the test when the fixture is missing or short; otherwise the loop would have nothing to
  // check and the test would pass.
  ASSERT_GE(rows.size(), 16u);
  double worstHorizon = 0.0, worstOfDate = 0.0, worstEcliptic = 0.0, worstGalactic = 0.0;
  for (const Reference& row : rows) {
    if (row.kind != "dir") continue;
    // The observer on the Earth at the row's place (elevation in AU), the clock at its instant.
    const std::vector<TestAPIResult> moved =
        Run({{kTA_SetViewerLocation, top, {0}, {row.latitude, row.longitude, row.elevation / 149597870660.0}},
             {kTA_SetCurrentTime, top, {}, {row.jd}},
             {kTA_GetCurrentTime, top}});
    ASSERT_EQ(moved[0].status, kCVNoErr);
    // The date is read back before it is used. 1e-8 of a day is just under a millisecond, while a
    // double near 2.46 million days resolves about 5e-10.
    ASSERT_NEAR(moved[2].reals[0], row.jd, 1e-8);
    const std::vector<double> j2000 = Unit(row.raJ2000, row.decJ2000);
    // The checks below go by position: 0 horizon, 1 of date, 2 and 3 the codes 0 and 99, 4
    // ecliptic, 5 galactic, 6 no conversion.
    const std::vector<TestAPIResult> r = Run({{kTA_CoordinateConversion, top, {kCVSystemJ2000, kCVSystemHorizon}, j2000},
                                             {kTA_CoordinateConversion, top, {kCVSystemJ2000, kCVSystemOfDate}, j2000},
                                             {kTA_CoordinateConversion, top, {kCVSystemJ2000, 0}, j2000},
                                             {kTA_CoordinateConversion, top, {kCVSystemJ2000, 99}, j2000},
                                             {kTA_CoordinateConversion, top, {kCVSystemJ2000, kCVSystemEcliptic}, j2000},
                                             {kTA_CoordinateConversion, top, {kCVSystemJ2000, kCVSystemGalactic}, j2000},
                                             {kTA_CoordinateConversion, top, {kCVSystemJ2000, kCVSystemNone}, j2000}});
    for (const TestAPIResult& result : r) ASSERT_EQ(result.status, kCVNoErr);
    // The horizon system's longitude runs against the compass.
    const double horizon = Separation(r[0].reals, Unit(2.0 * kPi - row.azimuth, row.altitude));
    const double ofDate = Separation(r[1].reals, Unit(row.raOfDate, row.decOfDate));
    const double ecliptic = Separation(r[4].reals, Unit(row.eclipticLon, row.eclipticLat));
    const double galactic = Separation(r[5].reals, Unit(row.galacticLon, row.galacticLat));
    // Within 2 seconds of arc (0.3 measured); the ecliptic of date within 20 (10 measured:
    // the two take the obliquity of date a little apart).
    EXPECT_LT(horizon, 1e-5) << row.place << " " << row.name << " " << row.jd;
    EXPECT_LT(ofDate, 1e-5) << row.place << " " << row.name;
    EXPECT_LT(ecliptic, 1e-4) << row.place << " " << row.name;
    EXPECT_LT(galactic, 1e-5) << row.place << " " << row.name;
    for (int k = 0; k < 3; ++k) {
      // Compared exactly, not within a tolerance: codes 0 and 99 must take the same path as the
      // equator of date, and then every bit agrees. Code 1 must hand back the input unchanged.
      EXPECT_EQ(r[2].reals[k], r[1].reals[k]) << "code 0 is the equator of date";
      EXPECT_EQ(r[3].reals[k], r[1].reals[k]) << "an unknown code is the equator of date";
      EXPECT_EQ(r[6].reals[k], j2000[k]) << "code 1 converts nothing";
    }
    // Kept over all rows so that the report shows how close the program comes, even when every row
    // is inside its tolerance.
    worstHorizon = std::max(worstHorizon, horizon);
    worstOfDate = std::max(worstOfDate, ofDate);
    worstEcliptic = std::max(worstEcliptic, ecliptic);
    worstGalactic = std::max(worstGalactic, galactic);
  }
  // Radians to seconds of arc: a worst angle of 1e-5 is recorded as about 2.06. The properties go
  // into the test report and decide nothing.
  RecordProperty("worst_horizon_arcsec", std::to_string(worstHorizon / kRadiansPerDegree * 3600.0));
  RecordProperty("worst_of_date_arcsec", std::to_string(worstOfDate / kRadiansPerDegree * 3600.0));
  RecordProperty("worst_ecliptic_arcsec", std::to_string(worstEcliptic / kRadiansPerDegree * 3600.0));
  RecordProperty("worst_galactic_arcsec", std::to_string(worstGalactic / kRadiansPerDegree * 3600.0));
}

TEST_F(PluginAPIStartUp, AnObjectsPlaceAtAnotherTimeAgreesWithPyEphem) {
  // Each body is found by name with the document's clock 40 days early, then asked for at the
  // row's date by two functions. An answer for the document's own date would miss the reference by
  // far more than the tolerance for a moving planet.
  if (!StartedUp()) return;
  const std::uint32_t top = TopReference();
  for (const Reference& row : ReadReferences()) {
    if (row.kind != "body") continue;
    // The document's own date is another: the place is computed at the date asked for.
    Run({{kTA_SetViewerLocation, top, {0}, {row.latitude, row.longitude, row.elevation / 149597870660.0}},
         {kTA_SetCurrentTime, top, {}, {row.jd - 40.0}}});
    // The first number asks the view to lock on the object, which makes the record name a
    // selection the program holds. The second call gives no object name of its own and works from
    // that record, so it has to follow the find in the same run.
    const std::vector<TestAPIResult> r = Run({{kTA_FindObject, top, {1, 0, 0, 0}, {}, row.name, "All"},
                                             {kTA_GetSelectionAtTime, 0, {}, {row.jd}},
                                             {kTA_GetObjectAtTime, top, {}, {row.jd}, row.name}});
    ASSERT_EQ(r[0].status, kCVNoErr) << row.name;
    ASSERT_NE(r[0].selection.selection, 0u) << "locked: the record names the object the view holds";
    ASSERT_EQ(r[1].status, kCVNoErr);
    ASSERT_EQ(r[2].status, kCVNoErr);
    const PSelection& s = r[1].selection;
    EXPECT_EQ(Text(s.englishName), row.name);
    const double tolerance = 1e-4;  // Mars's topocentric parallax and light time, 20 seconds of arc
    // The record's right ascension and declination are compared with the J2000 columns, its
    // azimuth and altitude with the horizon ones. The azimuth already runs the compass way, so it
    // is not turned round as the horizon vector is in the conversion test.
    EXPECT_LT(Separation(Unit(s.rightAscension, s.declination).data(), Unit(row.raJ2000, row.decJ2000)), tolerance)
        << row.place;
    EXPECT_LT(Separation(Unit(s.azimuth, s.altitude).data(), Unit(row.azimuth, row.altitude)), tolerance) << row.place;
    // The function that takes a name must give the same four angles as the one that takes a
    // record, in the order azimuth, altitude, right ascension, declination.
    EXPECT_NEAR(r[2].reals[0], s.azimuth, 1e-9);
    EXPECT_NEAR(r[2].reals[1], s.altitude, 1e-9);
    EXPECT_NEAR(r[2].reals[2], s.rightAscension, 1e-9);
    EXPECT_NEAR(r[2].reals[3], s.declination, 1e-9);
  }
  // A record whose object the view no longer holds names nothing.
  fScene->SetLocked(nullptr, kZoomStateKeep, false, false);
  // The same find without a lock fills the record but leaves its object reference 0. Asking for
  // that record at another time then has nothing to resolve and answers that there is no document.
  const std::vector<TestAPIResult> gone = Run({{kTA_FindObject, top, {0, 0, 0, 0}, {}, "Mars", "All"},
                                              {kTA_GetSelectionAtTime, 0, {}, {2461000.5}}});
  EXPECT_EQ(gone[0].status, kCVNoErr);
  EXPECT_EQ(gone[0].selection.selection, 0u) << "not locked: no object named";
  EXPECT_EQ(gone[1].status, kCVErrNoDocument);
}

TEST_F(PluginAPIStartUp, WindowPointsAndDirectionsGoBothWaysAndBehindTheObserverIsNotVisible) {
  if (!StartedUp()) return;
  const std::uint32_t top = TopReference();
  // J2000 right ascension and declination of Sirius, in degrees.
  const std::vector<double> sirius = Unit(101.287155333 * kRadiansPerDegree, -16.716115861 * kRadiansPerDegree);
  // New Year's midnight at the home place: Sirius near its highest, so that the view may
  // centre on it whatever hour the test runs (it keeps above the horizon otherwise).
  fSituation->GetTime()->SetJulianDirect(2461041.5, true);
  // The fourth real is the field of view in radians, read back below as 0.5.
  ASSERT_EQ(Run1({kTA_CentreWindowAtCoords, top, {kCVSystemJ2000, 0, 1}, {sirius[0], sirius[1], sirius[2], 0.5}}).status,
            kCVNoErr);
  // The view takes up the new centre and field as frames are drawn, so a few are drawn before
  // anything is measured.
  for (int frame = 0; frame < 3; ++frame) fScene->Draw(nullptr);
  Rect frame{};
  fScene->CalcLocalFrameRect(frame);
  // The opposite point of the sky, as far behind the view as a direction can be.
  const std::vector<double> behind = {-sirius[0], -sirius[1], -sirius[2]};
  const std::vector<TestAPIResult> r = Run({{kTA_XYZToWindowPoint, top, {kCVSystemJ2000}, sirius},
                                           {kTA_XYZToWindowPoint, top, {kCVSystemJ2000}, behind},
                                           {kTA_GetFieldOfView, top}});
  ASSERT_EQ(r[0].status, kCVNoErr);
  // The integer output is the visible flag. A direction that cannot be seen is an ordinary answer:
  // the call behind the observer succeeds as well and only its flag is 0.
  EXPECT_EQ(r[0].ints[0], 1) << "visible";
  // Centred: the middle of the sky view.
  EXPECT_NEAR(r[0].reals[0], (frame.right - frame.left) / 2.0, 1.0);
  EXPECT_NEAR(r[0].reals[1], (frame.bottom - frame.top) / 2.0, 1.0);
  EXPECT_NEAR(r[2].reals[0], 0.5, 0.01) << "zoomed to the field asked for";
  EXPECT_EQ(r[1].status, kCVNoErr);
  EXPECT_EQ(r[1].ints[0], 0) << "behind the observer";

  // Back from a point 100 pixels off the centre: the direction there, projected again.
  const double h = r[0].reals[0] + 100.0, v = r[0].reals[1] - 40.0;
  // Uses the galactic system for both legs although the view was centred in J2000, so the round
  // trip also depends on the conversion to and from a second system.
  const TestAPIResult back = Run1({kTA_WindowPointToXYZ, top, {kCVSystemGalactic}, {h, v}});
  ASSERT_EQ(back.status, kCVNoErr);
  EXPECT_EQ(back.ints[0], 1) << "on the sky";
  const TestAPIResult again =
      Run1({kTA_XYZToWindowPoint, top, {kCVSystemGalactic}, {back.reals[0], back.reals[1], back.reals[2]}});
  EXPECT_NEAR(again.reals[0], h, 0.01);
  EXPECT_NEAR(again.reals[1], v, 0.01);

  // A point far outside the sky view is off the sky.
  const TestAPIResult off = Run1({kTA_WindowPointToXYZ, top, {kCVSystemJ2000}, {-1e6, -1e6}});
  EXPECT_EQ(off.status, kCVNoErr);
  // A point off the sky is reported by the flag with a good status, in the same way as a direction
  // that is not visible.
  EXPECT_EQ(off.ints[0], 0);
}

// Locks the view twice on one place, once by its J2000 vector and once by its horizon vector, and
// compares what the two locks hold. A lock that kept the horizon numbers as if they were J2000
// ones would land elsewhere.
TEST_F(PluginAPIStartUp, CentringOnAHorizonVectorLocksOnTheSameSkyPointAsItsJ2000Equivalent) {
  if (!StartedUp()) return;
  const std::uint32_t top = TopReference();
  const std::vector<double> vega = Unit(279.234734787 * kRadiansPerDegree, 38.783688956 * kRadiansPerDegree);
  // The horizon vector is good only for this instant and place. It may be used again below because
  // the clock is stopped and the observer does not move in between.
  const TestAPIResult horizon = Run1({kTA_CoordinateConversion, top, {kCVSystemJ2000, kCVSystemHorizon}, vega});
  ASSERT_EQ(horizon.status, kCVNoErr);
  const std::vector<double> local = {horizon.reals[0], horizon.reals[1], horizon.reals[2]};
  TPolar fromJ2000, fromHorizon;
  ASSERT_EQ(Run1({kTA_CentreWindowAtCoords, top, {kCVSystemJ2000, 0, 0}, {vega[0], vega[1], vega[2], 0.2}}).status,
            kCVNoErr);
  ASSERT_NE(fScene->GetLockedSelection(), nullptr);
  ASSERT_TRUE(fScene->GetLockedSelection()->GetCentrePolar(fSituation, kJ2000Coordinates, fromJ2000));
  ASSERT_EQ(Run1({kTA_CentreWindowAtCoords, top, {kCVSystemHorizon, 0, 0}, {local[0], local[1], local[2], 0.2}}).status,
            kCVNoErr);
  // Both locks are read in J2000, the one system in which the two can be compared directly.
  ASSERT_TRUE(fScene->GetLockedSelection()->GetCentrePolar(fSituation, kJ2000Coordinates, fromHorizon));
  const TCartesian a(fromJ2000), b(fromHorizon);
  const double x[3] = {a.x, a.y, a.z};
  // 1e-7 radians is about 0.02 seconds of arc. The lock is held to it against the other lock and
  // against the place asked for.
  EXPECT_LT(Separation(x, {b.x, b.y, b.z}), 1e-7);
  EXPECT_LT(Separation(x, vega), 1e-7);
  // The gaze of the view reads back through the same codes.
  for (int frame = 0; frame < 3; ++frame) fScene->Draw(nullptr);
  const TestAPIResult centre = Run1({kTA_GetWindowCentreCoords, top, {kCVSystemJ2000}});
  // The gaze is compared more loosely than the lock, within 1e-4 radians or about 20 seconds of
  // arc.
  EXPECT_LT(Separation(centre.reals, vega), 1e-4);
}

TEST_F(PluginAPIStartUp, OrientationFlipAndSphericalVectorsFollowTheirCodes) {
  if (!StartedUp()) return;
  const std::uint32_t top = TopReference();
  TLocalizer* localizer = fSituation->GetLocalizer();
  ASSERT_NE(localizer, nullptr);
  // Public code on the left, the program's own number on the right. 0 and the unknown 777 both
  // give 4805, so an unknown orientation is accepted with a default instead of being refused.
  const struct {
    std::int32_t code;
    SInt32 orientation;
  } orientations[] = {{kCVOrientEquatorial, 4806}, {kCVOrientEcliptic, 4807}, {kCVOrientGalactic, 4808},
                      {kCVOrientSupergalactic, 4809}, {0, 4805}, {777, 4805}};
  for (const auto& row : orientations) {
    EXPECT_EQ(Run1({kTA_SetOrientation, top, {row.code}}).status, kCVNoErr);
    EXPECT_EQ(localizer->GetOrientation(), row.orientation) << row.code;
  }
  // The same pairing for the flips; code 0 gives 5812 and comes last, so it has to undo the flip
  // in both directions set just before.
  const struct {
    std::int32_t code;
    SInt32 flip;
  } flips[] = {{kCVFlipHorizontal, 5809}, {kCVFlipVertical, 5810}, {kCVFlipBoth, 5811}, {0, 5812}};
  for (const auto& row : flips) {
    EXPECT_EQ(Run1({kTA_SetFlip, top, {row.code}}).status, kCVNoErr);
    EXPECT_EQ(fScene->GetFlip(), row.flip) << row.code;
  }
  // The field of view, set and read back.
  fScene->SetLocked(nullptr, kZoomStateKeep, false, false);
  // The view was unlocked just above, so the field set here is the view's own and no lock is still
  // asking for another. It is read back after a frame has been drawn.
  ASSERT_EQ(Run1({kTA_SetFieldOfView, top, {}, {0.25}}).status, kCVNoErr);
  fScene->Draw(nullptr);
  EXPECT_NEAR(Run1({kTA_GetFieldOfView, top}).reals[0], 0.25, 1e-6);

  // Longitude, latitude and distance: (1.0, 0.5, 2.0) gives about (0.948, 1.477, 0.959). The third
  // call is worked backwards from its answer: (1, 1, sqrt 2) has the length sqrt(1 + 1 + 2) = 2,
  // and both its angles are pi / 4.
  const std::vector<TestAPIResult> r = Run({{kTA_SphericalToXYZ, 0, {}, {1.0, 0.5, 2.0}},
                                           {kTA_XYZToSpherical, 0, {}, {0.0, -1.0, 0.0}},
                                           {kTA_XYZToSpherical, 0, {}, {1.0, 1.0, std::sqrt(2.0)}}});
  EXPECT_NEAR(r[0].reals[0], 2.0 * std::cos(0.5) * std::cos(1.0), 1e-12);
  EXPECT_NEAR(r[0].reals[1], 2.0 * std::cos(0.5) * std::sin(1.0), 1e-12);
  EXPECT_NEAR(r[0].reals[2], 2.0 * std::sin(0.5), 1e-12);
  // For (0, -1, 0) the arc tangent alone would give -pi / 2. The function adds a full turn to a
  // negative longitude, which makes 3 pi / 2.
  EXPECT_NEAR(r[1].reals[0], 1.5 * kPi, 1e-12) << "longitude in [0, 2 pi)";
  EXPECT_NEAR(r[1].reals[1], 0.0, 1e-12);
  EXPECT_NEAR(r[2].reals[0], kPi / 4.0, 1e-12);
  EXPECT_NEAR(r[2].reals[1], kPi / 4.0, 1e-12);
  EXPECT_NEAR(r[2].reals[2], 2.0, 1e-12);
}

TEST_F(PluginAPIStartUp, FindingAnObjectSelectsOrLocksItAndSaysWhatItCouldNotFind) {
  if (!StartedUp()) return;
  const std::uint32_t top = TopReference();
  // Starts from no selection, so that the first two calls must be refused for want of one.
  fSituation->SetSelected(nullptr);
  // The calls build on each other: nothing is selected for the first two, the third selects Vega,
  // and the next two read and centre that selection. The last number of the find asks for the
  // selection, as the first asks for a lock.
  const std::vector<TestAPIResult> r = Run({{kTA_GetPSelection, top},
                                           {kTA_CentreSelection, top},
                                           {kTA_FindObject, top, {0, 0, 0, 1}, {}, "Vega", "All"},
                                           {kTA_GetPSelection, top},
                                           {kTA_CentreSelection, top, {0, 1}},
                                           {kTA_FindObject, top, {0, 0, 0, 0}, {}, "Vega", "No Such Layer"},
                                           {kTA_FindObject, top, {0, 0, 0, 0}, {}, "No Such Star 123", "All"}});
  EXPECT_EQ(r[0].status, kCVErrNothingSelected);
  EXPECT_EQ(r[1].status, kCVErrNothingSelected);
  ASSERT_EQ(r[2].status, kCVNoErr);
  EXPECT_EQ(Text(r[2].selection.englishName), "Vega");
  EXPECT_EQ(r[2].selection.selection, 0u) << "selected, not locked: no object named";
  // The first layer, in the situation's order, whose search knows the name gave it.
  TLayer* first = nullptr;
  // Repeats the search for "All" by hand, layer by layer, so the expected layer comes from the
  // situation and not from a fixed number that would change with the layers installed.
  for (TLayer* layer : fSituation->GetLayers()) {
    if (!layer->SupportsSelections()) continue;
    // The search hands back a new selection or null, and the unique_ptr frees the one that is
    // found; only the layer is of interest.
    std::unique_ptr<TSelection> found(TFindPanel::IsObjectInLayer(LStr255("Vega"), layer, 'xxxx'));
    if (found != nullptr) {
      first = layer;
      break;
    }
  }
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(r[2].selection.layerID, first->GetLayerID());
  ASSERT_EQ(r[3].status, kCVNoErr);
  EXPECT_EQ(Text(r[3].selection.englishName), "Vega") << "the situation's selection";
  EXPECT_EQ(r[4].status, kCVNoErr);
  EXPECT_TRUE(fScene->IsLocked());
  // With two separate objects, changing or clearing the selection later cannot pull the locked one
  // from under the view.
  EXPECT_NE(fScene->GetLockedSelection(), fSituation->GetSelected()) << "the view locks on a copy";
  // A layer that does not exist and an object that does not exist get different codes, so a
  // plug-in knows which of its two texts was wrong.
  EXPECT_EQ(r[5].status, kCVErrNotFound);
  EXPECT_EQ(r[6].status, kCVErrNoSuchObject);

  // Locked: the record names the object the view holds.
  const TestAPIResult locked = Run1({kTA_FindObject, top, {1, 0, 0, 0}, {}, "Vega", "All"});
  ASSERT_EQ(locked.status, kCVNoErr);
  // Turns the number in the record back into a pointer. The kind is passed along so that the
  // number is looked up as a selection and not as another sort of reference.
  EXPECT_EQ(PluginReferences().Resolve(locked.selection.selection, TPluginReferences::kSelection),
            fScene->GetLockedSelection());
}

TEST_F(PluginAPIStartUp, TheFieldOfViewIndicatorsAreListedForThePluginToFree) {
  if (!StartedUp()) return;
  // The layer may be missing, or the number may belong to another class; either gives null and
  // stops the test.
  auto* layer = dynamic_cast<TTelradLayer*>(fSituation->FindLayer(59000));
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(TTelradLH::sSingleInstance, nullptr);
  // One circle of the chart's own (2 degrees), one shared by all charts (3 degrees): a plug-in
  // sees them in that order, each with its kind, before any equipment indicator.
  auto circle = [](double degrees) {
    // Sizes are given in degrees for reading and stored in radians, the unit in which they come
    // back through the plug-in.
    auto* indicator = new TCircleIndicator(degrees * kRadiansPerDegree);
    indicator->SetIndicatorName(LStr255("Circle"));
    return indicator;
  };
  ASSERT_TRUE(layer->GetUserIndicators().empty()) << "a new window has no indicators of its own";
  layer->GetUserIndicators().push_back(circle(2.0));
  std::vector<TIndicatorBase*>& shared = TTelradLH::sSingleInstance->GetAllChartsIndicators();
  // Kept in a variable because this test has to take the circle out of the shared list again and
  // delete it.
  TIndicatorBase* sharedCircle = circle(3.0);
  shared.push_back(sharedCircle);
  // Equipment indicators depend on the installation, so their number is read rather than assumed
  // to be 0.
  const std::size_t equipment = layer->GetEquipmentIndicators().size();

  const TestAPIResult r = Run1({kTA_GetFOVIndicators});

  // Taken out before any assertion on the answer can end the test, otherwise a failure would leave
  // the test's circle in the list that all charts use.
  shared.erase(std::find(shared.begin(), shared.end(), sharedCircle));
  delete sharedCircle;
  ASSERT_EQ(r.status, kCVNoErr);
  // The plug-in reports the count in ints[0], whether it received an array in ints[1] and the
  // kinds from ints[2] on, with the sizes in the reals. The kinds are 2 for the chart's own, 3 for
  // shared ones and 1 for equipment.
  EXPECT_EQ(r.ints[0], std::int32_t(2 + equipment));
  EXPECT_EQ(r.ints[1], 1) << "an array, empty or not";
  EXPECT_EQ(r.ints[2], 2) << "the chart's own first";
  EXPECT_NEAR(r.reals[0], 2.0 * kRadiansPerDegree, 1e-9);
  EXPECT_EQ(r.ints[3], 3) << "then the shared ones";
  EXPECT_NEAR(r.reals[1], 3.0 * kRadiansPerDegree, 1e-9);
  // Kind 1 follows the two circles only if there is any equipment at all.
  if (equipment > 0) EXPECT_EQ(r.ints[4], 1) << "then the equipment's";
}

// ---------------------------------------------------------------- time and location

TEST_F(PluginAPIStartUp, CivilAndJulianDatesConvertBothWays) {
  if (!StartedUp()) return;
  // Meeus's examples (Astronomical Algorithms, chapter 7), as the time code's own tests use.
  const struct {
    double jd;
    std::int32_t year, month, day, hour, minute, second;
  } dates[] = {{2451545.0, 2000, 1, 1, 12, 0, 0},    {2446822.5, 1987, 1, 27, 0, 0, 0},
               {2305812.5, 1600, 12, 31, 0, 0, 0},   {2026871.8, 837, 4, 10, 7, 12, 0},
               {1356001.0, -1001, 7, 12, 12, 0, 0},  {2436116.31, 1957, 10, 4, 19, 26, 24}};
  for (const auto& date : dates) {
    const std::vector<TestAPIResult> r =
        Run({{kTA_Civil2JulianTime, 0, {date.year, date.month, date.day, date.hour, date.minute, date.second}},
             {kTA_Julian2CivilTime, 0, {}, {date.jd}}});
    // 1e-5 of a day is 0.864 seconds, so the time is right to the second. The way back is compared
    // exactly, since the fields are whole numbers and must not come out a second early.
    EXPECT_NEAR(r[0].reals[0], date.jd, 1e-5) << date.year;
    const std::int32_t civil[] = {date.year, date.month, date.day, date.hour, date.minute, date.second};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(r[1].ints[k], civil[k]) << date.jd << " field " << k;
  }
}

TEST_F(PluginAPIStartUp, TheDateFlowAndStepFollowThePluginAndAnUnknownFlowIsRefused) {
  if (!StartedUp()) return;
  const std::uint32_t top = TopReference();
  TFlowingTime* time = fSituation->GetTime();
  // A single script for the clock. The refused flow code and the NaN date stand between good
  // calls, and the date read after each shows whether they left it alone. The step call takes 1
  // for forward and 0 for backward.
  const std::vector<TestAPIResult> r = Run({{kTA_SetCurrentTime, top, {}, {2460000.25}},
                                           {kTA_GetCurrentTime, top},
                                           {kTA_GetDeltaT, top},
                                           {kTA_SetTimeFlowState, top, {1100}},
                                           {kTA_TimeFlowOneStep, top, {1}},
                                           {kTA_GetCurrentTime, top},
                                           {kTA_TimeFlowOneStep, top, {0}},
                                           {kTA_GetCurrentTime, top},
                                           {kTA_SetCurrentTime, top, {}, {std::nan("")}},
                                           {kTA_GetCurrentTime, top}});
  EXPECT_EQ(r[0].status, kCVNoErr);
  EXPECT_NEAR(r[1].reals[0], 2460000.25, 1e-9);
  EXPECT_NEAR(r[2].reals[0], time->GetDeltaT(), 1e-15);
  EXPECT_GT(r[2].reals[0], 0.0);
  EXPECT_EQ(r[3].status, kCVErrBadFlowState);
  EXPECT_EQ(time->GetFlowState(), kFlowStopped) << "the flow is left alone";
  // Only the direction is checked, as the size of a step is a setting of the program; the step
  // back must then return to the starting date.
  EXPECT_GT(r[5].reals[0], 2460000.25) << "a step forward";
  EXPECT_NEAR(r[7].reals[0], 2460000.25, 1e-6) << "and back";
  EXPECT_EQ(r[8].status, kCVErrOutOfRange);
  EXPECT_NEAR(r[9].reals[0], 2460000.25, 1e-6) << "no date that is not a number";
  // Undoable, as the time panel sets it.
  LCommander::SwitchTarget(fScene);
  ASSERT_NE(LCommander::GetTarget(), nullptr);
  // The undo is sent as a menu command to the current target, which is why the scene was made the
  // target first.
  EXPECT_TRUE(LCommander::GetTarget()->ProcessCommand(cmd_Undo));
  // The date must differ from the one before the undo. The refused NaN cannot have been the change
  // undone, since it changed nothing.
  EXPECT_NE(time->GetJulianDate(), r[7].reals[0]);

  EXPECT_EQ(Run1({kTA_SetTimeFlowState, top, {kCVFlowForward}}).status, kCVNoErr);
  EXPECT_EQ(time->GetFlowState(), kFlowForward);
  EXPECT_EQ(Run1({kTA_SetTimeFlowState, top, {kCVFlowStopped}}).status, kCVNoErr);
  EXPECT_EQ(time->GetFlowState(), kFlowStopped);
  // The program keeps a step as a multiplier and a unit, and the split between them is its own
  // choice, so the check below multiplies them. A speed of 0.01 must give 0.01 * 10000 = 100.
  EXPECT_EQ(Run1({kTA_SetTimeStep, top, {}, {0.01}}).status, kCVNoErr);
  double multiplier = 0.0, unit = 0.0;
  LStr255 unitName;
  time->GetTimeStepInformation(multiplier, unitName, unit);
  EXPECT_NEAR(multiplier * unit, 100.0, 1e-9) << "a real-time step of the speed times 10000";
}

TEST_F(PluginAPIStartUp, TheObserverStandsHoversAndMovesBetweenBodiesAndFixedPoints) {
  if (!StartedUp()) return;
  const std::uint32_t top = TopReference();
  // The integer is the hover setting, -1 for standing on the surface and 1 for hovering; the reals
  // are latitude and longitude in radians and the height in astronomical units. A height of 100
  // metres is about 6.7e-10 of the unit.
  const std::vector<TestAPIResult> r = Run({{kTA_SetViewerLocation, top, {-1}, {0.6, -1.2, 100.0 / 149597870660.0}},
                                           {kTA_GetViewerLocationInfo, top},
                                           {kTA_GetTimeZoneSeconds, top},
                                           {kTA_GetViewerPlanetName, top},
                                           {kTA_SetViewerLocation, top, {1}, {0.6, -1.2, 1000.0 / 149597870660.0}},
                                           {kTA_GetViewerLocationInfo, top}});
  ASSERT_EQ(r[0].status, kCVNoErr);
  // Read after the run, and the cast also proves that the observer is now on a body and not at a
  // fixed point.
  auto* place = dynamic_cast<TPlanetLocation*>(fSituation->GetLocation());
  ASSERT_NE(place, nullptr);
  EXPECT_NEAR(r[1].reals[0], 0.6, 1e-12);
  EXPECT_NEAR(r[1].reals[1], -1.2, 1e-12);
  // Turned back into metres so that the tolerance means a millimetre; in astronomical units any
  // small tolerance would hide an error of many metres.
  EXPECT_NEAR(r[1].reals[2] * 149597870660.0, 100.0, 1e-3);
  EXPECT_EQ(r[1].ints[0], kCVOnPlanet);
  EXPECT_EQ(r[1].ints[1], 0) << "hover -1: on the surface";
  EXPECT_EQ(r[2].status, kCVNoErr);
  EXPECT_EQ(r[2].ints[0], place->GetTimeZoneSeconds());
  EXPECT_EQ(Text(r[3].text), "Earth");
  EXPECT_EQ(r[5].ints[1], 1) << "hover 1: hovering";
  // Checked on the program's side as well, since the information call could repeat the plug-in's
  // number without the observer really hovering.
  EXPECT_EQ(place->GetHoverType(), kHoverOrbital);

  // An observer an astronomical unit up reports a distance of 1.
  place->SetHover(kOnSurface, nullptr);
  // Sets the height in metres straight on the location, by a way the plug-in does not have, after
  // putting the observer back on the surface.
  place->SetElevationQuiet(149597870660.0, false);
  // The expected value is worked out from the height the location now holds, so the check is about
  // the conversion alone.
  EXPECT_NEAR(Run1({kTA_GetViewerLocationInfo, top}).reals[2], place->GetElevation() / 149597870660.0, 1e-12);

  // To Mars, its centre, then a fixed point in space, twice.
  const std::vector<TestAPIResult> m = Run({{kTA_GotoPlanet, top, {}, {}, "Mars"},
                                           {kTA_GetViewerPlanetName, top},
                                           {kTA_GotoPlanet, top, {}, {}, "Nowhere"},
                                           {kTA_GotoPlanetCenter, top},
                                           {kTA_GetViewerHelioEcliptic, top},
                                           {kTA_GotoFixedLocation, top},
                                           {kTA_GotoFixedLocation, top},
                                           {kTA_GetViewerLocationInfo, top},
                                           {kTA_GetTimeZoneSeconds, top},
                                           {kTA_GotoPlanetCenter, top},
                                           {kTA_GetViewerPlanetName, top}});
  EXPECT_EQ(m[0].status, kCVNoErr);
  EXPECT_EQ(Text(m[1].text), "Mars");
  // The unknown name is refused and the observer stays on Mars, which the next two calls rely on
  // when they go to its centre and read the distance from the Sun.
  EXPECT_EQ(m[2].status, kCVErrNoSuchBody);
  EXPECT_EQ(m[3].status, kCVNoErr);
  EXPECT_EQ(m[4].status, kCVNoErr);
  // The length of the heliocentric vector. Mars moves between about 1.38 and 1.67 astronomical
  // units from the Sun, so the bounds of 1.3 and 1.7 hold for any date the test runs on.
  const double sunDistance = std::sqrt(m[4].reals[0] * m[4].reals[0] + m[4].reals[1] * m[4].reals[1] +
                                       m[4].reals[2] * m[4].reals[2]);
  EXPECT_GT(sunDistance, 1.3);
  EXPECT_LT(sunDistance, 1.7) << "about Mars's distance from the Sun";
  EXPECT_EQ(m[5].status, kCVNoErr);
  // Fixing a point that is already fixed gets a status of its own and leaves the location as it
  // is.
  EXPECT_EQ(m[6].status, kCVErrAlreadyFixed);
  EXPECT_NE(dynamic_cast<TStationaryLocation*>(fSituation->GetLocation()), nullptr);
  EXPECT_EQ(m[7].ints[0], kCVFixedPoint);
  // The third number changes its meaning with the kind of location: the height above the body on a
  // planet, the distance from the Sun at a fixed point. The kind in ints[0] tells which it is.
  EXPECT_NEAR(m[7].reals[2], sunDistance, 0.01) << "the heliocentric distance";
  EXPECT_EQ(m[8].status, kCVErrNotOnPlanet);
  // From a fixed point there is no body to find the centre, the time zone or the name of, so all
  // three are refused alike.
  EXPECT_EQ(m[9].status, kCVErrNotOnPlanet);
  EXPECT_EQ(m[10].status, kCVErrNotOnPlanet);
  // The name is emptied, not left as it was, so a plug-in that ignores the status does not show an
  // old planet.
  EXPECT_EQ(m[10].text[0], 0);
}

// ---------------------------------------------------------------- the tour

TEST_F(PluginAPIStartUp, TheTouringPluginSetsTheDateLocksOnAPlanetAndZooms) {
  // The bundle's tour runs on its own from idle operations and the test only supplies the ticks.
  // It checks the date, lock and field at the first stop and then that the second begins when due.
  if (!StartedUp()) return;
  Symbol<void (*)(std::int32_t)>("TestAPITour")(1);
  fPlugin->SpendTime(EventRecord{});
  for (int frame = 0; frame < 3; ++frame) fScene->Draw(nullptr);
  std::int32_t worst = 0;
  // The plug-in counts its stops and keeps its worst status, so an error in any call of the tour
  // is seen although the test makes none of those calls itself.
  EXPECT_EQ(Symbol<std::int32_t (*)(std::int32_t*)>("TestAPITourStops")(&worst), 1);
  EXPECT_EQ(worst, kCVNoErr);
  EXPECT_NEAR(fSituation->GetTime()->GetJulianDate(), 2461000.5, 1e-6);
  ASSERT_TRUE(fScene->IsLocked());
  LStr255 name;
  fScene->GetLockedSelection()->GetEnglishName(name, fSituation);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length()), "Mars");
  // Once there (2.5 seconds of idle time, operations every 0.1 s), the show's field.
  for (int tick = 1; tick <= 25; ++tick) fPlugin->SpendTime(EventRecord{});
  // The field set during idle time is looked at after one more frame has been drawn.
  fScene->Draw(nullptr);
  double width = 0.0, height = 0.0;
  fScene->GetProjector()->GetFieldOfView(width, height, false);
  // 0.0015 radians is about 5 minutes of arc, far narrower than any field the view starts with, so
  // the zoom cannot pass by accident.
  EXPECT_NEAR(width, 0.0015, 1e-4);
  // The next stop after 4 seconds.
  for (int tick = 26; tick <= 40; ++tick) fPlugin->SpendTime(EventRecord{});
  // With ticks of 0.1 seconds the 40th falls at 4.0 seconds, when the second stop is due.
  EXPECT_EQ(Symbol<std::int32_t (*)(std::int32_t*)>("TestAPITourStops")(&worst), 2);
  EXPECT_EQ(worst, kCVNoErr);
  fScene->GetLockedSelection()->GetEnglishName(name, fSituation);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length()), "Jupiter");
  // Stops the tour, so that no later idle operation moves the view.
  Symbol<void (*)(std::int32_t)>("TestAPITour")(0);
}

// ---------------------------------------------------------------- layers and display switches

template <class Options>
Options* OptionsOfLayer(TSituation* situation, SInt32 layerID) {
  // Finds a layer's options as the type a test needs. It gives null when the situation has no such
  // layer and also when the options are of another class, so callers check one pointer for both.
  // The options belong to the layer and must not be kept after its document closes.
  TLayer* layer = situation->FindLayer(layerID);
  return layer != nullptr ? dynamic_cast<Options*>(layer->GetOptions()) : nullptr;
}

// With the constellation layer, made from its tables.
class PluginAPIConstellations : public PluginAPIStartUp {
 protected:
  // Called from SetUp before the program starts, since these files are looked for at start-up. The
  // first one missing skips the whole test: half a set of tables would give failures that say
  // nothing about the plug-in functions.
  void TakeDataFiles() override {
    for (const char* table : {"0.hex", "1.hex", "2.hex", "3.hex", "4.hex"})
      if (!fFolders->TakeBuiltDataFile(std::string("Resources/CoD2/") + table))
        GTEST_SKIP() << "no constellation tables: build corvantis_data first";
    // The constellations' names.
    if (!fFolders->TakeBuiltDataFile("Resources/strings/9500.txt"))
      GTEST_SKIP() << "no constellation names: build corvantis_data first";
  }
};

TEST_F(PluginAPIConstellations, ALayerNamedByThePluginIsSwitchedWithItsLabelsAtOnce) {
  if (!StartedUp()) return;
  auto* constellations = OptionsOfLayer<TConstellationOptions>(fSituation, kConstellationLayerID);
  ASSERT_NE(constellations, nullptr);
  LStr255 name;
  // The plug-in names a layer by the text the program shows, so the name is asked of the program
  // and the test does not depend on its wording or language.
  fSituation->FindLayer(kConstellationLayerID)->GetHandler()->GetLayerName(name);
  const std::string layer(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length());
  const std::uint32_t top = TopReference();

  // The first two calls contradict each other in both flags, layer and labels, so the state
  // checked at the end can come only from the second. The refused calls ask for the layer to be
  // on, which would show if one of them were applied.
  const std::vector<TestAPIResult> r = Run({{kTA_TurnLayerOnOff, top, {1, 0}, {}, layer},
                                            {kTA_TurnLayerOnOff, top, {0, 1}, {}, layer},
                                            {kTA_TurnLayerOnOff, top, {1, 1}, {}, "No Layer Is Called This"},
                                            {kTA_TurnLayerOnOff, top, {1, 1}, {}, layer, {}, 1},
                                            {kTA_TurnLayerOnOff, 987654, {1, 1}, {}, layer}});
  EXPECT_EQ(r[0].status, kCVNoErr);
  EXPECT_EQ(r[1].status, kCVNoErr);
  EXPECT_FALSE(constellations->GetLayerOn()) << "the last call switched it off";
  // The fade level is checked beside the switch: a fading switch would already read false while
  // its level was still above 0.
  EXPECT_EQ(constellations->GetLayerOnFadeLevel(), 0.0) << "at once, without a fade";
  EXPECT_TRUE(constellations->GetLabelsAppearOnToUser());
  EXPECT_EQ(r[2].status, kCVErrNotFound);
  EXPECT_EQ(r[3].status, kCVErrNullArgument);
  EXPECT_EQ(r[4].status, kCVErrNoDocument);

  // Outside the idle operation nothing is switched.
  EXPECT_EQ(Run1({kTA_TurnLayerOnOff, top, {1, 0}, {}, layer}, kTA_AtPostDraw).status, kCVErrNotNow);
  EXPECT_FALSE(constellations->GetLayerOn());
}

TEST_F(PluginAPIConstellations, EachConstellationItemSetsItsOwnSwitchAfterTheLayerIsOn) {
  if (!StartedUp()) return;
  auto* options = OptionsOfLayer<TConstellationOptions>(fSituation, kConstellationLayerID);
  ASSERT_NE(options, nullptr);
  const std::uint32_t top = TopReference();
  struct Row {
    std::int32_t item;
    std::int32_t status;
    // Points straight at the live option, so reading it after a call shows the current state
    // without looking the layer up again.
    const TFadingBoolean* value;  // the switch the item sets, or none
  };
  // The items without a switch are checked for their status and for the layer alone. 806 and 799
  // lie on either side of the known items.
  const Row rows[] = {{kCVConstellationsOnly, kCVNoErr, nullptr},
                      {kCVConstellationsBoundaries, kCVNoErr, &options->fBoundaries},
                      {kCVConstellationsIllustrations, kCVNoErr, &options->fIllustrations},
                      {kCVConstellationsLabels, kCVNoErr, &options->GetLabelsOnSetting()},
                      {kCVConstellationsUnsearchedGroup, kCVNoErr, nullptr},
                      {kCVConstellationsDefaultGroup, kCVNoErr, nullptr},
                      {806, kCVErrOutOfRange, nullptr},
                      {799, kCVErrOutOfRange, nullptr}};
  for (const Row& row : rows) {
    for (int itemOn : {1, 0}) {
      // Off again before every call, otherwise the layer would still be on from the previous one
      // and the check below would prove nothing. It matters most for the refused items, which must
      // switch the layer all the same.
      options->SetLayerOnImmediate(false);
      const TestAPIResult r = Run1({kTA_TurnConstellationsOnOff, top, {1, row.item, itemOn}});
      EXPECT_EQ(r.status, row.status) << row.item;
      EXPECT_TRUE(options->GetLayerOn()) << row.item << ": the layer is switched before the item is looked at";
      if (row.value != nullptr) {
        EXPECT_EQ(row.value->GetBoolean(), itemOn != 0) << row.item;
        // A level of exactly 1 or 0 right after the call shows that the item, like the layer,
        // changes at once and does not fade.
        EXPECT_EQ(row.value->GetFadeLevel(), itemOn != 0 ? 1.0 : 0.0) << row.item;
      }
    }
  }
}

// An object's record names the constellation that holds it.
TEST_F(PluginAPIConstellations, AnObjectsRecordNamesItsConstellation) {
  if (!StartedUp()) return;
  const std::uint32_t top = TopReference();
  struct Case {
    const char* object;
    const char* constellation;
  };
  constexpr Case kCases[] = {{"Vega", "Lyra"}, {"Betelgeuse", "Orion"}, {"Polaris", "Ursa Minor"}};
  // The record is checked twice for each object, as the find returns it and as the current
  // selection is read back, because two functions fill it.
  for (const Case& c : kCases) {
    const TestAPIResult found = Run1({kTA_FindObject, top, {0, 0, 0, 1}, {}, c.object, "All"});
    ASSERT_EQ(found.status, kCVNoErr) << c.object;
    EXPECT_EQ(Text(found.selection.constellationName), c.constellation) << c.object;
    const TestAPIResult selected = Run1({kTA_GetPSelection, top});
    EXPECT_EQ(Text(selected.selection.constellationName), c.constellation) << c.object;
  }
}

// With the constellation layer and the default asterism group.
class PluginAPIAsterisms : public PluginAPIConstellations {
 protected:
  void TakeDataFiles() override {
    // The base class may already have skipped the test. Its GTEST_SKIP ends only its own function,
    // so the check in the next line avoids looking for more files after that.
    PluginAPIConstellations::TakeDataFiles();
    if (!IsSkipped() && !fFolders->TakeBuiltDataFile("Asterisms/Western.txt"))
      GTEST_SKIP() << "no asterisms: build corvantis_data first";
  }
};

// The asterism-group items show a group when on and no group at all when off, never the
// default group in its place.
TEST_F(PluginAPIAsterisms, AnAsterismGroupItemOffShowsNoGroup) {
  if (!StartedUp()) return;
  auto* options = OptionsOfLayer<TConstellationOptions>(fSituation, kConstellationLayerID);
  ASSERT_NE(options, nullptr);
  TConstellationDI* data = TConstellationDI::sOnlyInstance;
  if (data == nullptr) GTEST_SKIP() << "no constellation data";
  // The default group is looked up by its name, string 4 of list 10046, and the program gives the
  // command number it shows it under. 0 would mean no such group, and that is also the value for
  // "none shown" below, so the two must differ.
  const long defaultGroup = data->GetGroupCommand(LStr255(10046, 4));
  ASSERT_NE(defaultGroup, 0) << "the default group is among the data's";
  const std::uint32_t top = TopReference();
  for (std::int32_t item : {kCVConstellationsDefaultGroup, kCVConstellationsUnsearchedGroup}) {
    SCOPED_TRACE(item);
    ASSERT_EQ(Run1({kTA_TurnConstellationsOnOff, top, {1, item, 1}}).status, kCVNoErr);
    EXPECT_EQ(options->fShownGroup, defaultGroup) << "the unsearched group's name is empty here: the default group";
    ASSERT_EQ(Run1({kTA_TurnConstellationsOnOff, top, {1, item, 0}}).status, kCVNoErr);
    // 0 means that no group is shown. Falling back to the default group would leave defaultGroup
    // here.
    EXPECT_EQ(options->fShownGroup, 0);
  }
}

TEST_F(PluginAPIStartUp, AGuideItemChangesOnlyThatGuidesSwitchAndAnUnknownGuideChangesNothing) {
  if (!StartedUp()) return;
  const std::uint32_t top = TopReference();
  const std::pair<std::int32_t, SInt32> guides[] = {{kCVGuidesLocal, 3000},    {kCVGuidesEquatorial, 5000},
                                                    {kCVGuidesGalactic, 5500}, {kCVGuidesEcliptic, 7000},
                                                    {kCVGuidesSupergalactic, 5600}};
  // Walks every guide, item and direction. Each item is paired with the option it should reach, so
  // an item wired to a neighbour's switch fails on its own line.
  for (const auto& [guide, layerID] : guides) {
    auto* options = OptionsOfLayer<TGuideOptionsBase>(fSituation, layerID);
    // Which guide layers exist depends on the installation. A guide without a layer must say it
    // was not found, and the walk goes on with the next.
    if (options == nullptr) {
      EXPECT_EQ(Run1({kTA_TurnGuidesOnOff, top, {guide, kCVGuideGrid, 1}}).status, kCVErrNotFound) << guide;
      continue;
    }
    // Unlike the constellation, horizon and information calls, this one has no flag for the layer,
    // so the layer's own switch must come out as it went in.
    const bool layerOn = options->GetLayerOn();
    const std::pair<std::int32_t, const TFadingBoolean*> items[] = {{kCVGuideMeridian, &options->fMeridian},
                                                                    {kCVGuideEquator, &options->fEquator},
                                                                    {kCVGuideGrid, &options->fGrid},
                                                                    {kCVGuideLabels, &options->GetLabelsOnSetting()},
                                                                    {kCVGuide3D, &options->f3DGuides}};
    for (const auto& [item, value] : items) {
      for (int on : {1, 0}) {
        EXPECT_EQ(Run1({kTA_TurnGuidesOnOff, top, {guide, item, on}}).status, kCVNoErr) << guide << " " << item;
        EXPECT_EQ(value->GetBoolean(), on != 0) << guide << " " << item;
      }
    }
    EXPECT_EQ(options->GetLayerOn(), layerOn) << "the guide layer's own switch stays";
  }
  auto* equatorial = OptionsOfLayer<TGuideOptionsBase>(fSituation, 5000);
  ASSERT_NE(equatorial, nullptr);
  // The refused calls below ask for the opposite of this value. If an unknown guide or item were
  // taken for a neighbouring one, the grid would change.
  const bool grid = equatorial->fGrid.GetBoolean();
  EXPECT_EQ(Run1({kTA_TurnGuidesOnOff, top, {505, kCVGuideGrid, !grid}}).status, kCVErrOutOfRange);
  EXPECT_EQ(Run1({kTA_TurnGuidesOnOff, top, {kCVGuidesEquatorial, 605, !grid}}).status, kCVErrOutOfRange);
  EXPECT_EQ(equatorial->fGrid.GetBoolean(), grid);
}

TEST_F(PluginAPIStartUp, HorizonItemsSetTheGroundAndARefusedItemAnswersAfterTheSwitch) {
  if (!StartedUp()) return;
  auto* horizon = dynamic_cast<THorizonOptions*>(fSituation->GetHorizonLayerOptions());
  ASSERT_NE(horizon, nullptr);
  const std::uint32_t top = TopReference();
  struct Row {
    std::int32_t item;
    std::int32_t status;
    int style;  // -1: unchanged
    int trees, clouds, labels;  // -1: unchanged
  };
  // A known start: the row for flat ground must really change the style, and opaque ground is what
  // the panorama needs later on.
  horizon->SetStyle(THorizonOptions::kSceneryStyle);
  ASSERT_TRUE(horizon->SetTranslucency(THorizonOptions::kOpaqueGround));
  // The rows run in order and the style carries over from one to the next. The last style set is
  // the panorama, which the check after the loop depends on. In the style column 0 is flat, 1 the
  // panorama and 2 the scenery.
  const Row rows[] = {{kCVHorizonOnly, kCVNoErr, -1, -1, -1, -1},     {kCVHorizonTreesOn, kCVNoErr, -1, 1, -1, -1},
                      {kCVHorizonTreesOff, kCVNoErr, -1, 0, -1, -1},  {kCVHorizonCloudsOn, kCVNoErr, -1, -1, 1, -1},
                      {kCVHorizonCloudsOff, kCVNoErr, -1, -1, 0, -1}, {kCVHorizonLabelsOn, kCVNoErr, -1, -1, -1, 1},
                      {kCVHorizonLabelsOff, kCVNoErr, -1, -1, -1, 0}, {kCVHorizonFlat, kCVNoErr, 0, -1, -1, -1},
                      {kCVHorizonScenery, kCVNoErr, 2, -1, -1, -1},   {kCVHorizonPanorama, kCVNoErr, 1, -1, -1, -1},
                      {308, kCVErrOutOfRange, -1, -1, -1, -1},        {309, kCVErrOutOfRange, -1, -1, -1, -1},
                      {315, kCVErrOutOfRange, -1, -1, -1, -1}};
  for (const Row& row : rows) {
    // Switched off before each row so that the check below shows the call itself turning the
    // horizon on, for the refused items too.
    horizon->SetLayerOnImmediate(false);
    const int style = horizon->GetStyle();
    EXPECT_EQ(Run1({kTA_TurnHorizonOnOff, top, {1, row.item}}).status, row.status) << row.item;
    EXPECT_TRUE(horizon->GetLayerOn()) << row.item;
    // A row that should leave the style alone is compared with the style read just before its
    // call, so no row needs to know what the earlier ones did.
    EXPECT_EQ(horizon->GetStyle(), row.style < 0 ? style : row.style) << row.item;
    if (row.trees >= 0) {
      EXPECT_EQ(horizon->GetTrees(), row.trees != 0) << row.item;
    }
    if (row.clouds >= 0) {
      EXPECT_EQ(horizon->GetCloudsAtNight(), row.clouds != 0) << row.item;
    }
    if (row.labels >= 0) {
      EXPECT_EQ(horizon->GetLabelsAppearOnToUser(), row.labels != 0) << row.item;
    }
  }

  // The outline-only ground is refused while the ground is a panorama...
  EXPECT_EQ(Run1({kTA_TurnHorizonOnOff, top, {1, kCVHorizonOutline}}).status, kCVErrOutOfRange);
  // The stored setting is checked, since a refused request must not be remembered and come into
  // force when the style changes later.
  EXPECT_EQ(horizon->GetStoredTranslucency(), THorizonOptions::kOpaqueGround);
  // ...taken on a flat one, after which the panorama is refused, with the horizon switched off
  // all the same.
  horizon->SetStyle(THorizonOptions::kFlatStyle);
  EXPECT_EQ(Run1({kTA_TurnHorizonOnOff, top, {1, 302}}).status, kCVNoErr);
  // The flat ground has taken the outline setting. The panorama is now the one that is refused, so
  // the two exclude each other whichever comes first.
  EXPECT_EQ(horizon->GetTranslucency(), 0);
  EXPECT_EQ(Run1({kTA_TurnHorizonOnOff, top, {0, kCVHorizonPanorama}}).status, kCVErrOutOfRange);
  // The call asked for the horizon off together with a refused item, so a plug-in that gets the
  // out-of-range status must still expect the layer to have changed.
  EXPECT_FALSE(horizon->GetLayerOn()) << "the switch was applied before the item was refused";
  EXPECT_EQ(horizon->GetStyle(), THorizonOptions::kFlatStyle);
}

TEST_F(PluginAPIStartUp, InformationItemsSetTheirLineOrTheCornerAndAnUnknownItemIsRefusedAfterTheSwitch) {
  if (!StartedUp()) return;
  auto* info = OptionsOfLayer<TInfoOptions>(fSituation, kInfoLayerID);
  ASSERT_NE(info, nullptr);
  const std::uint32_t top = TopReference();
  // Member pointers tie each public item to the field it must set, so the loop can check them all
  // in both directions with one line.
  const std::pair<std::int32_t, bool TInfoOptions::*> lines[] = {
      {kCVInfoLocation, &TInfoOptions::fShowLocation},
      {kCVInfoLocalTime, &TInfoOptions::fShowLocalTime},
      {kCVInfoUniversalTime, &TInfoOptions::fShowUniversalTime},
      {kCVInfoJulianDate, &TInfoOptions::fShowJulianDate},
      {kCVInfoAltAz, &TInfoOptions::fShowAltAz},
      {kCVInfoRADec, &TInfoOptions::fShowRADec},
      {kCVInfoFieldOfView, &TInfoOptions::fShowFieldOfView},
      {kCVInfoAxisIndicator, &TInfoOptions::fShowAxisIndicator},
      {kCVInfoOnlyWhileScrolling, &TInfoOptions::fShowOnlyWhileScrolling},
      {kCVInfoOrientation, &TInfoOptions::fShowCompass},
      {kCVInfoElevation, &TInfoOptions::fShowLocationAltitude},
      {kCVInfoSunDistance, &TInfoOptions::fShowDistances}};
  for (const auto& [item, field] : lines) {
    for (int on : {1, 0}) {
      EXPECT_EQ(Run1({kTA_TurnOnscreenInfoOnOff, top, {1, item, on}}).status, kCVNoErr) << item;
      EXPECT_EQ(info->*field, on != 0) << item;
    }
  }
  const std::pair<std::int32_t, SInt16> corners[] = {{kCVInfoTopLeft, kInfoTopLeft},
                                                     {kCVInfoTopRight, kInfoTopRight},
                                                     {kCVInfoBottomRight, kInfoBottomRight},
                                                     {kCVInfoBottomLeft, kInfoBottomLeft}};
  for (const auto& [item, corner] : corners) {
    // The item flag is 0 and the corner is set none the less: a corner is a choice among four, so
    // there is nothing to switch off.
    EXPECT_EQ(Run1({kTA_TurnOnscreenInfoOnOff, top, {1, item, 0}}).status, kCVNoErr) << item;
    EXPECT_EQ(info->fCorner, corner) << item << ": whatever the item flag says";
  }
  // Off first, so that the refused item 717 can be seen to switch the layer on before it is turned
  // down.
  info->SetLayerOnImmediate(false);
  EXPECT_EQ(Run1({kTA_TurnOnscreenInfoOnOff, top, {1, 717, 1}}).status, kCVErrOutOfRange);
  EXPECT_TRUE(info->GetLayerOn()) << "the information layer was switched before 717 was refused";
  EXPECT_EQ(Run1({kTA_TurnOnscreenInfoOnOff, top, {0, kCVInfoOnly, 1}}).status, kCVNoErr);
  EXPECT_FALSE(info->GetLayerOn());
}

TEST_F(PluginAPIStartUp, DaylightSwitchesAtOnceAndTheFeetFadeAtAnyTime) {
  if (!StartedUp()) return;
  auto* background = OptionsOfLayer<TBackgroundOptions>(fSituation, kBackgroundLayerID);
  ASSERT_NE(background, nullptr);
  const std::uint32_t top = TopReference();
  // Off, on, off: whichever state the window starts in, the switch is crossed in both directions,
  // with the fade level at its end value each time.
  for (int on : {0, 1, 0}) {
    EXPECT_EQ(Run1({kTA_TurnDaylightOnOff, top, {on}}).status, kCVNoErr);
    EXPECT_EQ(background->fDaylight.GetBoolean(), on != 0);
    EXPECT_EQ(background->fDaylight.GetFadeLevel(), on != 0 ? 1.0 : 0.0);
  }
  EXPECT_EQ(Run1({kTA_TurnDaylightOnOff, top, {1}}, kTA_AtPostDraw).status, kCVErrNotNow);
  // Not idle-only: from the post-draw operation too.
  EXPECT_EQ(Run1({kTA_TurnFeetOnOff, top, {1}}, kTA_AtPostDraw).status, kCVNoErr);
  // The feet are kept as the overlay option of the situation, not in the options of a layer. Only
  // the switch is checked here, since this one fades and its level may still be on the way.
  EXPECT_TRUE(fSituation->GetSituationOptions().fOverlay.GetBoolean());
  EXPECT_EQ(Run1({kTA_TurnFeetOnOff, 987654, {0}}).status, kCVErrNoDocument);
}

TEST_F(PluginAPIStartUp, TheSecondImageOfOneNameIsNumberedAndBadImagesAreRefused) {
  if (!StartedUp()) return;
  // Without an image layer the call must fail cleanly, so that is checked first and only then is
  // the layer made for the rest of the test.
  if (TImageLH::FindImageHandler(TImageLH::sCustomImagesLayerID) == nullptr) {
    EXPECT_EQ(Run1({kTA_AddImageToImageLayer, TopReference(), {0, 0, 0}, {1.0, 0.2, 0.01, 0.01, 0.0, 5.0}, "Nebula"})
                  .status,
              kCVErrFailed)
        << "no image layer";
    // The user's image layer, as the editions with one make it at start-up.
    TLHList* registry = TLHList::GetApplicationRegistry();
    ASSERT_NE(registry, nullptr);
    registry->AddLayerHandler(TImageLH::CreateCustomImagesLH());
  }
  TImageLH* images = TImageLH::FindImageHandler(TImageLH::sCustomImagesLayerID);
  ASSERT_NE(images, nullptr);
  // The user's image layer may already hold images, so all checks count from here.
  const long before = images->CountImageObjects();
  const std::uint32_t top = TopReference();
  // The two good calls share a name and the second must get a number after it. The third has a 0
  // where the others give the image's first size, and the fourth passes a null pointer for the
  // picture.
  const std::vector<TestAPIResult> r =
      Run({{kTA_AddImageToImageLayer, top, {0, 1, 0}, {1.0, 0.2, 0.01, 0.02, 0.3, 5.5}, "Plug-in Nebula", "Other"},
           {kTA_AddImageToImageLayer, top, {0, 0, 0}, {1.1, 0.2, 0.01, 0.02, 0.0, -999.0}, "Plug-in Nebula"},
           {kTA_AddImageToImageLayer, top, {0, 0, 0}, {1.1, 0.2, 0.0, 0.02, 0.0, 5.0}, "Flat"},
           {kTA_AddImageToImageLayer, top, {0, 0, 0}, {1.1, 0.2, 0.01, 0.02, 0.0, 5.0}, "No Picture", {}, 1}});
  EXPECT_EQ(r[0].status, kCVNoErr);
  EXPECT_EQ(r[1].status, kCVNoErr);
  EXPECT_EQ(r[2].status, kCVErrOutOfRange);
  EXPECT_EQ(r[3].status, kCVErrNullArgument);
  // Exactly two more, so the two refused calls left no half-made image behind.
  ASSERT_EQ(images->CountImageObjects(), before + 2);
  // Images are numbered from 1, so the first new one is before + 1.
  const TImageObject* first = images->FindImageObject(before + 1);
  const TImageObject* second = images->FindImageObject(before + 2);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->GetCatalogName(), LStr255("Plug-in Nebula"));
  EXPECT_EQ(second->GetCatalogName(), LStr255("Plug-in Nebula 2"));
  LFile picture;
  // The picture is looked up under the numbered name, which shows that the second image has a file
  // of its own and did not overwrite the first one's.
  EXPECT_EQ(images->GetPictureFileForImageType(LStr255("Plug-in Nebula 2"), picture, TImageLH::kPNGImageType), 0);
  EXPECT_TRUE(picture.FileOrFolderExists()) << "the picture became the image's PNG file";
  // The later image goes first, so the number before + 1 still means the first one when it is
  // looked up in the next line.
  images->DeleteObject(second);
  images->DeleteObject(images->FindImageObject(before + 1));
}

// ---------------------------------------------------------------- drawing into the sky

// The sky view's pixels as its window shows them, red, green, blue and alpha a pixel, rows
// from the top; empty when the view cannot be read.
struct ScenePixels {
  // Both stay 0 when the read fails. Tests look at argb.empty() and skip, because without a
  // picture there is nothing to compare.
  int width = 0, height = 0;
  // Four bytes a pixel. The colour is read from bytes 1, 2 and 3 as red, green and blue; byte 0 is
  // not used by any test.
  std::vector<UInt8> argb;
  // Does no bounds check; the caller has to keep x and y inside the picture. The row is widened
  // before the multiplication so that large pictures do not overflow an int.
  const UInt8* At(int x, int y) const { return argb.data() + 4 * (std::size_t(y) * width + x); }
  bool Red(int x, int y) const {
    const UInt8* p = At(x, y);
    // Wide margins, because smoothing and the sky behind a line mix into its colour.
    return p[1] > 150 && p[2] < 90 && p[3] < 90;
  }
};

ScenePixels ReadScene(TScene* scene) {
  ScenePixels pixels;
  TOpenGLDrawer& drawer = scene->GetDrawer();
  // The pixels are read between StartDrawing and StopDrawing, while the view's drawing context is
  // the current one.
  drawer.StartDrawing();
  Rect frame;
  scene->CalcLocalFrameRect(frame);
  // Makes a new off-screen picture that this function must free, or null when the view cannot be
  // read.
  OpaqueGrafPtr* world = drawer.CopyOpenGLToNewGWorld(VRect(frame));
  drawer.StopDrawing();
  if (world == nullptr) return pixels;
  pixels.width = frame.right - frame.left;
  pixels.height = frame.bottom - frame.top;
  const auto* bytes = reinterpret_cast<const UInt8*>(GetPixBaseAddr(GetGWorldPixMap(world)));
  // The bytes are copied before the picture is deleted in the next line, as the pointer leads into
  // it. Rows are taken to follow each other without padding, width * 4 bytes each.
  pixels.argb.assign(bytes, bytes + std::size_t(pixels.width) * pixels.height * 4);
  TOpenGLDrawer::DeleteOpenGLGWorld(world);
  return pixels;
}

class PluginAPIDrawing : public PluginAPIStartUp {
 protected:
  // The star images of the data folder, loaded afresh by this program's first frame (they are
  // kept between frames, and an earlier test's program may have looked for them in a folder
  // that had none).
  void SetUp() override {
    // Before the base class starts the program, because the first frame already loads the images.
    TStarDrawer::DumpStarImages();
    PluginAPIStartUp::SetUp();
  }
  void TakeDataFiles() override {
    if (!fFolders->TakeBuiltDataFile("Stars")) GTEST_SKIP() << "no star images: build corvantis_data first";
  }
  void TearDown() override {
    PluginAPIStartUp::TearDown();
    // Dropped again afterwards, so that a later test's program loads its own and does not go on
    // with these.
    TStarDrawer::DumpStarImages();
  }

  // The view on the celestial equator at right ascension `ra` (J2000, degrees), `field`
  // degrees wide, equatorial up, with nothing but the plug-in's drawing changing between
  // frames.
  void LookAtEquator(double ra, double field) {
    // 4806 is the equatorial orientation. It puts north up, so the equator runs level across the
    // view and the pixel checks can move along a row.
    fSituation->GetLocalizer()->SetOrientation(4806);
    fScene->GetProjector()->SetGazePolar(kJ2000Coordinates, TPolar(ra * kRadiansPerDegree, 0.0, 1.0), false);
    SDimension16 size;
    fScene->GetFrameSize(size);
    // The height of the field follows from the shape of the frame, so that a degree is as many
    // pixels upwards as sideways: 30 degrees across a frame of 800 by 600 pixels gives 22.5
    // degrees of height.
    fScene->GetProjector()->SetFieldOfView(field * kRadiansPerDegree, field * kRadiansPerDegree * size.height / size.width, false);
  }
  // The point of a J2000 place (degrees) in the sky view, pixels from its top-left.
  bool WindowPoint(double ra, double dec, int& x, int& y) {
    VPoint point;
    // Gives false without touching x and y when the place does not project into the view, which is
    // why callers assert on the answer before they use the numbers.
    if (!fScene->GetProjector()->CoordSphere2Window8PointFloat(
            kJ2000Coordinates, TCartesian(TPolar(ra * kRadiansPerDegree, dec * kRadiansPerDegree, 1.0)), point))
      return false;
    // Window points are in 1/256 of a pixel, so 25728 is pixel 100, half a pixel in.
    x = int(point.h / 256);
    y = int(point.v / 256);
    return true;
  }
  // Any pixel within `radius` of (x, y) red.
  static bool RedNear(const ScenePixels& p, int x, int y, int radius = 2) {
    // Searches a square of (2 * radius + 1) pixels a side, 25 for the default, to allow for
    // rounding and smoothing at the edge of a line. The bounds are tested before Red, which does
    // not test them itself.
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx)
        if (x + dx >= 0 && y + dy >= 0 && x + dx < p.width && y + dy < p.height && p.Red(x + dx, y + dy)) return true;
    return false;
  }
};

TEST_F(PluginAPIDrawing, AStarIsPlottedOnlyWhileAFrameIsDrawnAndInsideTheView) {
  if (!StartedUp()) return;
  SDimension16 size;
  fScene->GetFrameSize(size);
  const std::uint32_t top = TopReference();
  // Stars can be plotted only from the plug-in's layer. At idle time and after the frame the
  // status is "not drawing", not the "not now" of the idle-only functions.
  EXPECT_EQ(Run1({kTA_PlotStar, top, {}, {100.0, 100.0, 0.0, 650000.0}}).status, kCVErrNotDrawing) << "idle";
  EXPECT_EQ(Run1({kTA_PlotStar, top, {}, {100.0, 100.0, 0.0, 650000.0}}, kTA_AtPostDraw).status, kCVErrNotDrawing)
      << "after the frame";
  // Arguments are the point in pixels, the magnitude and the colour index in millionths, 650000
  // for 0.65. The edges follow from truncation: -0.5 becomes column 0, -1.0 stays outside, and the
  // frame's width is the first column past the right side, the last valid one being width - 1.
  const std::vector<TestAPIResult> r = Run({{kTA_PlotStar, top, {}, {100.0, 100.0, -2.0, 650000.0}},
                                            {kTA_PlotStar, top, {}, {-0.5, 10.0, 0.0, 0.0}},
                                            {kTA_PlotStar, top, {}, {-1.0, 10.0, 0.0, 0.0}},
                                            {kTA_PlotStar, top, {}, {double(size.width), 10.0, 0.0, 0.0}},
                                            {kTA_PlotStar, top, {}, {10.0, double(size.height) + 3.0, 0.0, 0.0}},
                                            {kTA_PlotStar, 987654, {}, {10.0, 10.0, 0.0, 0.0}}},
                                           kTA_AtLayerDrawing);
  EXPECT_EQ(r[0].status, kCVNoErr);
  EXPECT_EQ(r[1].status, kCVNoErr) << "-0.5 truncates to 0, inside";
  EXPECT_EQ(r[2].status, kCVErrOutOfRange);
  EXPECT_EQ(r[3].status, kCVErrOutOfRange);
  EXPECT_EQ(r[4].status, kCVErrOutOfRange);
  EXPECT_EQ(r[5].status, kCVErrNoDocument);
}

// A star is drawn with the program's star image, as the program's own stars are: a round
// spot, brightest at its centre, in the colour its colour index gives, never a lit square.
TEST_F(PluginAPIDrawing, AStarIsARoundSpotOfItsColourNotASquare) {
  if (!StartedUp()) return;
  LookAtEquator(84.0, 30.0);
  const std::uint32_t top = TopReference();
  // Draws one frame without any plug-in call, for the picture the star is compared with.
  Run({}, kTA_AtLayerDrawing);
  const ScenePixels plain = ReadScene(fScene);
  if (plain.argb.empty()) GTEST_SKIP() << "no OpenGL";
  // A point well inside the view. Stars are plotted half a pixel further, in the middle of the
  // pixel.
  constexpr int kX = 300, kY = 200;
  struct Row {
    double magnitude;
    const char* what;
  };
  for (const Row& row : {Row{-2.0, "a medium star"}, Row{-6.0, "a large star"}}) {
    SCOPED_TRACE(row.what);
    // B-V 1.8, a red giant's colour, in millionths.
    ASSERT_EQ(Run1({kTA_PlotStar, top, {}, {kX + 0.5, kY + 0.5, row.magnitude, 1800000.0}}, kTA_AtLayerDrawing).status,
              kCVNoErr);
    const ScenePixels star = ReadScene(fScene);
    // The same frame size, or the comparison below would set different places side by side.
    ASSERT_EQ(star.argb.size(), plain.argb.size());
    // How much the star brightened a pixel: red, green and blue together.
    auto added = [&](int x, int y) {
      if (x < 0 || y < 0 || x >= star.width || y >= star.height) return 0;
      int sum = 0;
      // Only brightening counts, summed over the three colours, so the sky and catalogue stars
      // present in both pictures cancel out.
      for (int c = 1; c < 4; ++c) sum += std::max(0, int(star.At(x, y)[c]) - int(plain.At(x, y)[c]));
      return sum;
    };
    // The spot: every pixel the star brightened, around its point.
    int left = kX, right = kX, upper = kY, lower = kY;
    // Looks through 81 by 81 pixels around the point and widens the box to every pixel that
    // brightened by more than 12 of a possible 765, a threshold that leaves out small differences
    // between two frames.
    for (int y = kY - 40; y <= kY + 40; ++y)
      for (int x = kX - 40; x <= kX + 40; ++x)
        if (added(x, y) > 12) {
          left = std::min(left, x);
          right = std::max(right, x);
          upper = std::min(upper, y);
          lower = std::max(lower, y);
        }
    // The brightest of the four pixels that meet at the point, as the middle of the image may fall
    // on either side of a pixel boundary.
    const int centre = std::max({added(kX, kY), added(kX - 1, kY), added(kX, kY - 1), added(kX - 1, kY - 1)});
    ASSERT_GE(right - left, 4) << "a star of that magnitude covers several pixels";
    ASSERT_GT(centre, 120) << "the star is drawn at its point";
    // A square lights its corners as brightly as its centre; a round image leaves them dark.
    for (const auto& [x, y] : {std::pair{left, upper}, std::pair{right, upper}, std::pair{left, lower},
                               std::pair{right, lower}})
      EXPECT_LT(added(x, y) * 3, centre) << "corner " << x << ", " << y << " of the spot " << left << ".." << right
                                         << " x " << upper << ".." << lower;
    // Half-way out from the centre the spot is no longer white: red outweighs blue.
    const int half = std::max(1, (right - left) / 4);
    // The box is as wide as the spot, so a quarter of its width is half the radius: a spot 20
    // pixels wide is sampled 5 pixels from the centre. There the star's glow is no longer
    // saturated and shows its colour.
    const UInt8* ring = star.At(kX + half, kY);
    // What the star added is compared, not the colours themselves, so a bluish sky behind it
    // cannot hide the red.
    EXPECT_GT(int(ring[1]) - int(plain.At(kX + half, kY)[1]), int(ring[3]) - int(plain.At(kX + half, kY)[3]))
        << "a red giant's colour";
  }
}

// A plotted star is sized as the catalogue stars beside it are: from the star layer's
// reference magnitude, so a magnitude offset that draws the catalogue stars larger draws the
// plug-in's star larger too.
TEST_F(PluginAPIDrawing, APlottedStarIsSizedFromTheStarLayersReferenceMagnitude) {
  if (!StartedUp()) return;
  LookAtEquator(84.0, 30.0);
  auto* stars = dynamic_cast<TStarOptions*>(fSituation->FindLayer(TStarLayer::kStarLayerID)->GetOptions());
  ASSERT_NE(stars, nullptr);
  const std::uint32_t top = TopReference();
  constexpr int kX = 300, kY = 200;
  // The width of the spot a magnitude-1 star brightens, with the star layer's offset.
  auto spotWidth = [&](SInt32 offset) {
    // The background picture has to be drawn anew with this offset, since the catalogue stars
    // change size as well and would otherwise count as part of the plotted star.
    stars->SetMagnitudeOffset(offset);
    Run({}, kTA_AtLayerDrawing);  // the star layer draws with the offset
    const ScenePixels plain = ReadScene(fScene);
    if (plain.argb.empty()) return -1;
    if (Run1({kTA_PlotStar, top, {}, {kX + 0.5, kY + 0.5, 1.0, 650000.0}}, kTA_AtLayerDrawing).status != kCVNoErr)
      return -2;
    const ScenePixels star = ReadScene(fScene);
    int left = kX, right = kX;
    for (int x = kX - 40; x <= kX + 40; ++x) {
      int sum = 0;
      for (int c = 1; c < 4; ++c) sum += std::max(0, int(star.At(x, kY)[c]) - int(plain.At(x, kY)[c]));
      // The same threshold as for the round spot, so the outermost faint glow is not counted.
      if (sum > 12) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    return right - left;
  };
  const SInt32 before = stars->GetMagnitudeOffset();
  const int plain = spotWidth(0);
  if (plain == -1) GTEST_SKIP() << "no OpenGL";
  // An offset of 800 stands for one magnitude, so 3200 moves the reference by four.
  const int larger = spotWidth(3200);  // the reference four magnitudes fainter
  // Restored before the assertions, which may end the test.
  stars->SetMagnitudeOffset(before);
  ASSERT_GE(plain, 0);
  // More than one pixel wider, so that a difference of a single edge pixel does not pass for
  // growth.
  EXPECT_GT(larger, plain + 1) << "the star grows with the catalogue stars";
}

TEST_F(PluginAPIDrawing, RightAscensionsInDegreesSpanAQuarterOfTheEquatorAndALineFromBehindDrawsNothing) {
  if (!StartedUp()) return;
  // Centred half-way between right ascensions 0 and 90 with 120 degrees across. Both ends of the
  // line fall inside the view, and so does the place at 100 degrees that must stay empty.
  LookAtEquator(45.0, 120.0);
  const std::uint32_t top = TopReference();
  // The first frame after the gaze jumps differs from the next in a few pixels of the sky's
  // glow by the horizon; the frames compared below follow a second one.
  Run({}, kTA_AtLayerDrawing);
  Run({}, kTA_AtLayerDrawing);
  // The picture both later ones are measured against.
  const ScenePixels before = ReadScene(fScene);
  if (before.argb.empty()) GTEST_SKIP() << "no OpenGL";

  // From the far side of the sky (right ascension 225, behind the observer) to the centre.
  const double behind[3] = {std::cos(225 * kRadiansPerDegree), std::sin(225 * kRadiansPerDegree), 0.0};
  const double centre[3] = {std::cos(45 * kRadiansPerDegree), std::sin(45 * kRadiansPerDegree), 0.0};
  const TestAPIResult hidden =
      Run1({kTA_XYZLineTo, top, {3, 0xFFFF}, {behind[0], behind[1], behind[2], centre[0], centre[1], centre[2]}},
           kTA_AtLayerDrawing);
  // One end behind the observer is enough to refuse the whole line; it is not cut off at the edge
  // of the view.
  EXPECT_EQ(hidden.status, kCVErrOutOfRange);
  const ScenePixels unchanged = ReadScene(fScene);
  // Every byte must be equal, which is a fair demand only because the view is still and the first
  // frame after the jump was thrown away.
  EXPECT_EQ(unchanged.argb, before.argb) << "nothing was drawn";

  const TestAPIResult line = Run1({kTA_RaDecLineTo, top, {3, 0xFFFF}, {0.0, 0.0, 90.0, 0.0}}, kTA_AtLayerDrawing);
  EXPECT_EQ(line.status, kCVNoErr);
  const ScenePixels drawn = ReadScene(fScene);
  // The line joins the window points of right ascensions 0 and 90 degrees: both ends and the
  // middle of the straight line between them are drawn.
  int x0 = 0, y0 = 0, x90 = 0, y90 = 0, x = 0, y = 0;
  ASSERT_TRUE(WindowPoint(0.0, 0.0, x0, y0));
  ASSERT_TRUE(WindowPoint(90.0, 0.0, x90, y90));
  // Seen from inside the sphere with north up, right ascension grows to the left, so the end at 0
  // degrees is the right-hand one.
  EXPECT_GT(x0 - x90, drawn.width / 2) << "a quarter of the equator spans most of a 120-degree view";
  // Looks two pixels in from the end, towards the line, as the very last pixel may be lost to
  // rounding.
  EXPECT_TRUE(RedNear(drawn, x0 - 2, y0)) << x0 << ", " << y0;
  EXPECT_TRUE(RedNear(drawn, x90 + 2, y90)) << x90 << ", " << y90;
  EXPECT_TRUE(RedNear(drawn, (x0 + x90) / 2, (y0 + y90) / 2));
  ASSERT_TRUE(WindowPoint(100.0, 0.0, x, y));
  // A place inside the view but 10 degrees beyond the end of the line: red here would mean that
  // the plug-in's numbers were not taken as degrees.
  EXPECT_FALSE(RedNear(drawn, x, y)) << "the line ends at 90 degrees, not 90 hours";
  EXPECT_EQ(Run1({kTA_XYZLineTo, top, {3, 0xFFFF}, {}, {}, {}, 1}, kTA_AtLayerDrawing).status, kCVErrNullArgument);
  // An unknown document gets "out of range" from the line functions, not the "no document" that
  // plotting a star gives.
  EXPECT_EQ(Run1({kTA_RaDecLineTo, 987654, {3, 0xFFFF}, {0.0, 0.0, 90.0, 0.0}}, kTA_AtLayerDrawing).status,
            kCVErrOutOfRange)
      << "no sky view";
}

TEST_F(PluginAPIDrawing, TheFigurePluginDrawsItsLinesStarsAndLabelsEveryFrame) {
  if (!StartedUp()) return;
  LookAtEquator(84.0, 30.0);
  Run({}, kTA_AtLayerDrawing);
  const ScenePixels plain = ReadScene(fScene);
  if (plain.argb.empty()) GTEST_SKIP() << "no OpenGL";
  // Switches on the bundle's own example drawing, which its layer then makes during every frame
  // without any submitted calls.
  Symbol<void (*)(std::int32_t)>("TestAPIFigure")(1);
  fScene->Draw(nullptr);
  // Two frames, so that the count below shows the drawing being made again each time and not once.
  fScene->Draw(nullptr);
  std::int32_t worst = 0;
  EXPECT_EQ(Symbol<std::int32_t (*)(std::int32_t*)>("TestAPIFigureFrames")(&worst), 2);
  EXPECT_EQ(worst, kCVNoErr);
  const ScenePixels figure = ReadScene(fScene);
  // The figure's orange: lines, labels and the red giants' discs.
  auto orange = [](const ScenePixels& p, int x, int y) {
    const UInt8* c = p.At(x, y);
    // Much red, a middling green and little blue; the upper limit on green keeps yellow and white
    // out.
    return c[1] > 200 && c[2] > 90 && c[2] < 180 && c[3] < 80;
  };
  int x = 0, y = 0;
  ASSERT_TRUE(WindowPoint(83.5, -0.75, x, y)) << "half-way along the first line";
  // Accepts any orange pixel within two of the expected point, for the same reasons as RedNear.
  bool onLine = false;
  for (int d = -2; d <= 2 && !onLine; ++d)
    for (int e = -2; e <= 2 && !onLine; ++e) onLine = orange(figure, x + d, y + e);
  EXPECT_TRUE(onLine);
  std::size_t changed = 0;
  // Steps four bytes a pixel and compares red and green only. Orange adds mostly to these two, so
  // a change in blue alone does not count.
  for (std::size_t i = 0; i < figure.argb.size(); i += 4)
    if (figure.argb[i + 1] != plain.argb[i + 1] || figure.argb[i + 2] != plain.argb[i + 2]) ++changed;
  EXPECT_GT(changed, 200u) << "lines, five stars and five labels";
  // The picture is kept for a person to look at; nothing in the test reads it.
  testsupport::SaveSceneScreenshot(fScene, fFolder.PathTo(""), "plugin-figure");
  // Switched off, so that frames drawn after this test's checks are plain again.
  Symbol<void (*)(std::int32_t)>("TestAPIFigure")(0);
}

TEST_F(PluginAPIDrawing, TheFigurePluginsMenuItemSwitchesTheGridAndTheHorizonAtItsNextIdleTick) {
  if (!StartedUp()) return;
  auto* grid = OptionsOfLayer<TGuideOptionsBase>(fSituation, 5000);
  TOptions* horizon = fSituation->GetHorizonLayerOptions();
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(horizon, nullptr);
  // Both on to begin with, so the first toggle has something to switch off and the second shows
  // that it works in both directions.
  grid->fGrid.SetBooleanImmediate(true);
  horizon->SetLayerOnImmediate(true);
  // The plug-in's settings item of the program's menu, as the user chooses it.
  gPlugins->ObeyCommand(UPlugins::kSettingsCommandBase + fPlugin->GetNumber(), nullptr);
  // The menu item only leaves a request with the plug-in. The switching waits for this idle
  // operation, because the horizon and layer functions refuse to work at other times.
  fPlugin->SpendTime(EventRecord{});
  EXPECT_FALSE(grid->fGrid.GetBoolean());
  EXPECT_FALSE(horizon->GetLayerOn());
  // The same request made through the bundle's own function and not the menu, with its own idle
  // operation after it.
  Symbol<void (*)()>("TestAPIToggleDisplay")();
  fPlugin->SpendTime(EventRecord{});
  EXPECT_TRUE(grid->fGrid.GetBoolean());
  EXPECT_TRUE(horizon->GetLayerOn());
}

// ---------------------------------------------------------------- telescope panels and slew limits

TEST_F(PluginAPIStartUp, SlewLimitsAreReadAndAPlaceIsCompletedFromTheOtherPairBeforeItIsChecked) {
  if (!StartedUp()) return;
  TTelescopeSettings settings = TTelescopeServices::Get().GetSettings();
  // The telescope settings belong to the whole program, not to a document, so they are kept here
  // and put back once the calls are made.
  const TTelescopeSettings saved = settings;
  settings.altitudeLimitsOn = true;
  settings.minSlewAltitude = 0.1;
  // -9999 stands for "no limit", and the same number marks a missing coordinate in the calls
  // below.
  settings.maxSlewAltitude = -9999.0;
  settings.declinationLimitsOn = false;
  settings.minSlewDeclination = -0.5;
  settings.maxSlewDeclination = 0.7;
  TTelescopeServices::Get().SetSettings(settings);

  // Places of date 30 degrees above and below the horizon, by their right ascension and
  // declination only.
  TProjector* projector = fScene->GetProjector();
  // Takes a direction in the local system at a given altitude, turns it into the view's gaze
  // system and from there into the equator of date, and returns the angles. Starting from the
  // altitude makes the expected answer certain whatever the time of day.
  auto ofDate = [&](double altitude) {
    TCartesian v(TPolar(1.0, altitude, 1.0));
    projector->CoordSphere2GazeSphereFloat(kLocalCoordinates, v);
    projector->GazeSphere2CoordSphereFloat(kJNowCoordinates, v);
    return TPolar(v);
  };
  const TPolar above = ofDate(30 * kRadiansPerDegree), below = ofDate(-30 * kRadiansPerDegree);
  const double none = -9999.0;
  // Places are azimuth, altitude, right ascension and declination, with -9999 for a pair not
  // known. The third and fourth calls give only the second pair, so the function must find the
  // altitude itself before it can apply the lower limit of 0.1.
  const std::vector<TestAPIResult> r =
      Run({{kTA_GetMaxMinSlewAltitude},
           {kTA_GetMaxMinSlewDeclination},
           {kTA_GetAreCoordinatesWithinUserSlewLimits, 0, {0}, {none, none, above.phi, above.theta}},
           {kTA_GetAreCoordinatesWithinUserSlewLimits, 0, {0}, {none, none, below.phi, below.theta}},
           {kTA_GetAreCoordinatesWithinUserSlewLimits, 0, {0}, {1.0, 0.05, none, none}},
           {kTA_GetAreCoordinatesWithinUserSlewLimits, 0, {0}, {1.0, 0.5, none, none}},
           {kTA_GetAreCoordinatesWithinUserSlewLimits, 0, {0}, {none, none, none, none}},
           {kTA_GetAreCoordinatesWithinUserSlewLimits, 0, {0}, {1.0, 0.5, none, none}, {}, {}, 1},
           {kTA_GetMaxMinSlewAltitude, 0, {}, {}, {}, {}, 2}});
  // Put back straight after the run and before the checks, so a failing check cannot leave the
  // limits in force.
  TTelescopeServices::Get().SetSettings(saved);
  EXPECT_EQ(r[0].status, kCVNoErr);
  EXPECT_EQ(r[0].ints[0], 1);
  EXPECT_EQ(r[0].reals[0], 0.1);
  EXPECT_EQ(r[0].reals[1], -9999.0);
  // The switch is reported off and the two declinations are still given, so a plug-in must look at
  // the switch before it uses the numbers.
  EXPECT_EQ(r[1].ints[0], 0);
  EXPECT_EQ(r[1].reals[0], -0.5);
  EXPECT_EQ(r[1].reals[1], 0.7);
  EXPECT_EQ(r[2].status, kCVNoErr);
  EXPECT_EQ(r[2].ints[0], 1) << "30 degrees up";
  EXPECT_EQ(r[3].ints[0], 0) << "30 degrees down";
  // 0.05 is under the lowest altitude of 0.1 and the next place at 0.5 is above it. With no upper
  // limit nothing else stands in its way.
  EXPECT_EQ(r[4].ints[0], 0) << "under the lowest altitude";
  EXPECT_EQ(r[5].ints[0], 1);
  EXPECT_EQ(r[6].status, kCVErrOutOfRange) << "all four coordinates missing";
  // Neither 0 nor 1: a refused question leaves no answer in the flag that could be mistaken for
  // yes or no.
  EXPECT_EQ(r[6].ints[0], 99);
  EXPECT_EQ(r[7].status, kCVErrNullArgument);
  EXPECT_EQ(r[8].status, kCVErrNullArgument);
}

// A telescope panel that records what reaches it.
class RecordingPanel final : public PluginTelescopePanel {
 public:
  void RefreshControls() override { ++fRefreshed; }
  // Keeps the first text and the right ascension, which is enough to show that the texts and
  // numbers arrive in their order. A null text is recorded as an empty one.
  void SetStatusText(const unsigned char* text1, const unsigned char*, double rightAscension, double) override {
    fText = text1 != nullptr ? Text(text1) : "";
    fRA = rightAscension;
  }
  void SetFocuserTemperature(double temperature) override { fTemperature = temperature; }
  void SetFocuserProperties(long lowest, long highest, long step) override { fProperties = {lowest, highest, step}; }
  void SetFocuserPosition(long position) override { fPosition = position; }
  // Two fixed and different values, negative for the declination, so an exchange of the two or a
  // lost sign shows when the plug-in reads them back.
  double GetDisplayedRightAscension() const override { return 1.5; }
  double GetDisplayedDeclination() const override { return -0.25; }
  int fRefreshed = 0;
  std::string fText;
  double fRA = 0.0, fTemperature = 0.0;
  std::vector<long> fProperties;
  long fPosition = 0;
};

TEST_F(PluginAPIStartUp, PanelFunctionsServeEveryPanelAndAnswerForTheWindowsWithoutOne) {
  if (!StartedUp()) return;
  // The services are the program's hooks for reaching the telescope panels, held by reference.
  // Replacing two of them lets the test decide which panels there seem to be, without any
  // telescope window.
  PluginAPIServices& services = GetPluginAPIServices();
  // A full copy of the hooks as the program set them, put back at the end.
  const PluginAPIServices saved = services;
  RecordingPanel panel;
  PluginPanelWalk walk = PluginPanelWalk::kAllServed;
  // The function under test is handed in as a callback for each panel. Unless there are no side
  // panels at all the panel is served, and then the walk's outcome is returned, so "some missing"
  // means that this panel was served and another was not there.
  services.everyTelescopePanel = [&](const PluginAPIServices::PanelCall& each) {
    if (walk != PluginPanelWalk::kNoSidePanels) each(panel);
    return walk;
  };
  // The active panel is a single one, so with "some missing" it is the one that is not there and
  // nothing is called.
  services.activeTelescopePanel = [&](const PluginAPIServices::PanelCall& each) {
    if (walk == PluginPanelWalk::kAllServed) each(panel);
    return walk;
  };
  const std::vector<Call> calls = {{kTA_RefreshTelescopePanel},
                                   {kTA_SetPluginStatusText, 0, {}, {0.75, 0.1}, "Slewing", "Mount"},
                                   {kTA_SetFocuserTempInfo, 0, {}, {12.5}},
                                   {kTA_SetFocuserProperties, 0, {10, 9000, 250}},
                                   {kTA_SetFocuserPositionInfo, 0, {4321}},
                                   {kTA_GetCurrentDisplayedCoordinates}};
  // The hooks read `walk` by reference, so the same table of calls can be run again below after
  // changing that variable only.
  const std::vector<TestAPIResult> served = Run(calls);
  for (std::size_t i = 0; i < served.size(); ++i) EXPECT_EQ(served[i].status, kCVNoErr) << i;
  EXPECT_EQ(panel.fRefreshed, 1);
  EXPECT_EQ(panel.fText, "Slewing");
  EXPECT_EQ(panel.fRA, 0.75);
  EXPECT_EQ(panel.fTemperature, 12.5);
  EXPECT_EQ(panel.fProperties, (std::vector<long>{10, 9000, 250}));
  EXPECT_EQ(panel.fPosition, 4321);
  EXPECT_EQ(served[5].reals[0], 1.5);
  EXPECT_EQ(served[5].reals[1], -0.25);

  walk = PluginPanelWalk::kSomeMissing;
  const std::vector<TestAPIResult> missing = Run(calls);
  // One panel missing makes every call fail, even though the count below shows that the panel
  // which was there got its refresh.
  for (std::size_t i = 0; i < missing.size(); ++i) EXPECT_EQ(missing[i].status, kCVErrFailed) << i;
  EXPECT_EQ(panel.fRefreshed, 2) << "the panels found are served all the same";
  // The displayed coordinates become -9999 when the active panel is missing, the same number that
  // marks missing coordinates for the slew limits.
  EXPECT_EQ(missing[5].reals[0], -9999.0);
  EXPECT_EQ(missing[5].reals[1], -9999.0);

  walk = PluginPanelWalk::kNoSidePanels;
  const std::vector<TestAPIResult> none = Run(calls);
  // Windows without side panels are no error, and unlike the case before the coordinate outputs
  // are not written at all. A plug-in must therefore set its variables before it calls.
  for (std::size_t i = 0; i < none.size(); ++i) EXPECT_EQ(none[i].status, kCVNoErr) << i;
  EXPECT_EQ(none[5].reals[0], kUntouched) << "no side panels: the outputs stay";
  // Necessary before the test returns: the replaced hooks refer to local variables of this
  // function.
  services = saved;
}

TEST_F(PluginAPIStartUp, TheLastTelescopesTextsGoIntoThePreferencesAndComeBack) {
  if (!StartedUp()) return;
  // The last call passes a null for one of its texts. The preferences are read only after the
  // whole run, so the values found also show that the refused call did not store its other text.
  const std::vector<TestAPIResult> r = Run({{kTA_SetLastTelescopeProperties, 0, {}, {}, "LX200 Classic", "/dev/ttyUSB0"},
                                            {kTA_GetLastTelescopeProperties},
                                            {kTA_SetLastTelescopeProperties, 0, {}, {}, "x", "y", 1}});
  EXPECT_EQ(r[0].status, kCVNoErr);
  EXPECT_EQ(fApp->GetPreferences().lastTelescopeText1, LStr255("LX200 Classic"));
  EXPECT_EQ(fApp->GetPreferences().lastTelescopeText2, LStr255("/dev/ttyUSB0"));
  EXPECT_EQ(r[1].status, kCVNoErr);
  EXPECT_EQ(Text(r[1].text), "LX200 Classic");
  // The plug-in has room for one text in its result, so it carries the second one back in the name
  // field of the selection record.
  EXPECT_EQ(Text(r[1].selection.englishName), "/dev/ttyUSB0");
  EXPECT_EQ(r[2].status, kCVErrNullArgument);
}

// ---------------------------------------------------------------- data files and links

// A custom catalogue text of `count` stars at random places (a fixed seed), brightest first.
std::string RandomStarCatalogue(int count) {
  // Two header lines with the catalogue's name and number of records, then one line a star with
  // its fields separated by tabs.
  std::string text = "#\tName\tPlug-in Stars\n#\tRecords\t" + std::to_string(count) + "\n";
  std::uint32_t seed = 12345;
  auto next = [&seed]() {
    // A linear congruential generator that wraps at 32 bits, so the same catalogue comes out on
    // every platform. The low bits of such a generator are poor; dropping 8 and dividing the other
    // 24 by 2^24 gives a number from 0 up to but not including 1.
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / double(1 << 24);
  };
  char line[128];
  for (int i = 1; i <= count; ++i) {
    const double ra = next() * 360.0;
    // The arc sine spreads the stars evenly over the sphere, where evenly spaced declinations
    // would crowd them at the poles. For example 0.75 becomes asin(0.5), which is 30 degrees.
    const double dec = std::asin(2.0 * next() - 1.0) / kRadiansPerDegree;
    // Magnitudes climb steadily from 2 to 12 with the star's number: with 10000 stars the first is
    // 2.001, written as 2.00, and the last 12.00. The reading test relies on that brightest value.
    std::snprintf(line, sizeof line, "%d\t1\t%.2f\t0\t%.6f\t%.6f\tStar %d\n", i, 2.0 + 10.0 * i / count, ra, dec, i);
    text += line;
  }
  return text;
}

TEST_F(PluginAPIStartUp, TenThousandRandomStarsBecomeADataFileThatTheCatalogueCodeReadsBack) {
  if (!StartedUp()) return;
  testsupport::ScratchFolder files("plugin-api-data");
  const std::string inner = files.MakeFolder("catalogues");
  SInt32 folder = 0;
  ASSERT_EQ(FSGetDirID(inner, &folder), noErr);
  {
    // Written inside a block of its own so that the stream is closed, and the text complete on
    // disk, before the plug-in asks for the conversion.
    std::ofstream out(inner + "/stars.txt", std::ios::binary);
    out << RandomStarCatalogue(10000);
  }
  // The converter tells how the conversion ended.
  ASSERT_TRUE(InstallAlertScript("ok,ok,ok,ok"));
  // One good conversion, one of a text that does not exist and one whose output name would leave
  // the folder.
  const std::vector<TestAPIResult> r = Run({{kTA_BuildDataFile, 0, {kRootVolumeRefNum, folder}, {}, "stars.txt", "stars.cvdata"},
                                            {kTA_BuildDataFile, 0, {kRootVolumeRefNum, folder}, {}, "missing.txt", "m.cvdata"},
                                            {kTA_BuildDataFile, 0, {kRootVolumeRefNum, folder}, {}, "stars.txt", ".."}});
  EXPECT_EQ(r[0].status, kCVNoErr);
  EXPECT_EQ(r[1].status, kCVErrFailed) << "no such text";
  EXPECT_EQ(r[2].status, kCVErrFailed) << "\"..\" names no file of the folder";
  // A failed conversion must not leave an empty or partial data file that could later be taken for
  // a catalogue.
  EXPECT_FALSE(std::filesystem::exists(inner + "/m.cvdata"));
  ASSERT_TRUE(std::filesystem::is_regular_file(inner + "/stars.cvdata"));

  // Read back through the catalogue code: the header, then every chunk of the meta-chunked
  // data interface, which checks the file's geometry as it opens it.
  auto stream = std::make_unique<LFileStream>(LFile(inner + "/stars.cvdata"));
  // Opened for reading only; the header and the data interface below then work on this same
  // stream.
  stream->OpenDataFork(fsRdPerm);
  CustomHeader custom(stream.get());
  TMetaChunkedDI data(stream.get(), &custom, false);
  // The data interface has taken the stream over, so the unique_ptr gives it up here to avoid
  // deleting it twice. Until the constructor has succeeded the unique_ptr still guards it.
  stream.release();
  long objects = 0;
  int brightest = 99999;
  for (long ra = 0; ra < custom.fRAChunks; ++ra) {
    for (long strip = 0; strip < custom.fDecStrips; ++strip) {
      // The first and last strips lie at the poles and are single chunks, not divided by right
      // ascension. Counting them for every right ascension would count their stars many times
      // over.
      if ((strip == 0 || strip == custom.fDecStrips - 1) && ra != 0) continue;
      long offset = -1, length = -1;
      short magnitude = 0;
      // Gives the chunk's place inside its meta-chunk and its length in bytes; a chunk without
      // stars has no length and is passed over.
      data.GetChunkInfo(ra, strip, nullptr, offset, length, magnitude);
      if (length <= 0) continue;
      // Several chunks share one loaded block, which is why the chunk's own offset is added when
      // the records are read.
      const char* block = data.LoadMetaChunk(data.WhichMetaChunk(ra, strip), nullptr);
      ASSERT_NE(block, nullptr);
      // Stops when less than a whole record is left, so a chunk whose length is not a multiple of
      // the record length is not read past its end.
      for (long at = 0; at + CustBinaryRec::kFileLength <= length; at += CustBinaryRec::kFileLength) {
        // A record in the file is kFileLength bytes while the class works on kLength. The buffer
        // starts zeroed so that bytes the file does not supply have a definite value.
        unsigned char record[CustBinaryRec::kLength] = {};
        std::memcpy(record, block + offset + at, CustBinaryRec::kFileLength);
        brightest = std::min(brightest, int(CustBinaryRec::At(record).GetMagnitude()));
        ++objects;
      }
    }
  }
  // Every star written is found once: none lost at the seams between chunks and none counted
  // twice.
  EXPECT_EQ(objects, 10000);
  // Magnitudes are stored in hundredths, so the 2.00 of the first star reads as 200.
  EXPECT_EQ(brightest, 200);
}

TEST_F(PluginAPIStartUp, AnEmptyNameRunsTheInteractiveConversionAndExport) {
  if (!StartedUp()) return;
  ScriptedFilePanels panels;
  // One cancel for each of the two interactive calls, so neither of them can be left waiting for
  // an answer.
  panels.QueueCancel();
  panels.QueueCancel();
  ASSERT_TRUE(InstallAlertScript("ok,ok,ok,ok"));
  const std::vector<TestAPIResult> r = Run({{kTA_BuildDataFile, 0, {0, 0}, {}, "", "out.cvdata"},
                                            {kTA_ExportSkyData, 0, {0, 0}, {}, ""}});
  // A user who cancels has been served: the plug-in gets no error, unlike the open-window call,
  // which fails on a cancelled chooser because it has no document to return.
  EXPECT_EQ(r[0].status, kCVNoErr);
  EXPECT_GE(panels.fPanels.size(), 1u) << "the user was asked for the text";
  // Either answer is right, as the export may not be offered in every installation.
  EXPECT_TRUE(r[1].status == kCVNoErr || r[1].status == kCVErrNotAvailable) << r[1].status;
  // Panels cannot be shown in the middle of other work, so the interactive form is refused outside
  // the idle operation like the state-changing functions.
  EXPECT_EQ(Run1({kTA_BuildDataFile, 0, {0, 0}, {}, "", ""}, kTA_AtPostDraw).status, kCVErrNotNow);
}

TEST_F(PluginAPIStartUp, AddressesOpenThroughTheRuleForAddressesFromData) {
  if (!StartedUp()) return;
  // Without the connection object there is nothing to hand an address to. The call must then fail
  // and not crash, and the rest of the test does not apply.
  if (gInternetConnection == nullptr) {
    EXPECT_EQ(Run1({kTA_OpenURL, 0, {1}, {}, "https://example.org/"}).status, kCVErrFailed);
    return;
  }
  // The browser is never started here: the opener and the questions are the test's.
  static std::vector<std::string> opened, asked;
  // The lists are static so that the functions below, which capture nothing, can reach them. They
  // therefore keep their contents if the test is repeated in one process and are emptied first.
  opened.clear();
  asked.clear();
  // Records the address and answers that it was opened, so the status the plug-in gets depends
  // only on the program's own rule for addresses.
  UNetscape::SetBrowserOpener([](const std::string& address) { return opened.push_back(address), true; });
  UNetscape::SetAddressQuestions([](const std::string& path) { return asked.push_back(path), true; },
                                 [](const std::string&) {});
  // The third number of a call asks the plug-in to lengthen the address to that many characters,
  // since a text in the record cannot hold more than 255. The script and file addresses come after
  // good ones and must not reach the opener.
  const std::vector<TestAPIResult> r = Run({{kTA_OpenURL, 0, {1}, {}, "https://example.org/a b"},
                                            {kTA_OpenURL, 0, {0}, {}, "mailto:someone@example.org"},
                                            {kTA_OpenURL, 0, {1, 0, 300}, {}, "https://example.org/"},
                                            {kTA_OpenURL, 0, {1}, {}, "javascript:alert(1)"},
                                            {kTA_OpenURL, 0, {0}, {}, "file:///tmp/launcher.desktop"},
                                            {kTA_OpenURL, 0, {1}, {}, "x", {}, 1}});
  // The replaced functions are process-wide, so they are taken out before the checks, which may
  // end the test early.
  UNetscape::SetAddressQuestions(nullptr, nullptr);
  UNetscape::SetBrowserOpener(nullptr);
  EXPECT_EQ(r[0].status, kCVNoErr);
  EXPECT_EQ(r[1].status, kCVNoErr);
  EXPECT_EQ(r[2].status, kCVNoErr);
  EXPECT_EQ(r[3].status, kCVErrFailed) << "no other scheme";
  EXPECT_EQ(r[4].status, kCVErrFailed) << "a file address never opens a program";
  EXPECT_TRUE(asked.empty()) << "a program is refused without asking";
  EXPECT_EQ(r[5].status, kCVErrNullArgument);
  // Three of the six calls got as far as the opener: the web address, the mail address and the
  // long one.
  ASSERT_EQ(opened.size(), 3u);
  // The space is escaped on the way, so what the browser receives is a single, valid address.
  EXPECT_EQ(opened[0], "https://example.org/a%20b");
  EXPECT_EQ(opened[1], "mailto:someone@example.org");
  EXPECT_EQ(opened[2].size(), 300u) << "a long address opens as it stands";
}

TEST_F(PluginAPIStartUp, TheUSNOBuilderAndTheSkyInformationLinkNeverFollowWhatThePluginGives) {
  if (!StartedUp()) return;
  // The test's data folder holds no USNO zone files: the builder says so, and is answered.
  ASSERT_TRUE(InstallAlertScript("ok"));
  // The alert's words are written to the error stream when a script answers it, so capturing the
  // stream shows which folder the builder looked for.
  testing::internal::CaptureStderr();
  // The builder is given a folder number that belongs to nothing here. It still answers without
  // error and reports on the program's own folder, which shows that the number was not followed.
  const std::vector<TestAPIResult> r = Run({{kTA_BuildUSNODataFiles, 0, {0x7FFF1234}},
                                            {kTA_OpenGlimmerfeedLink, 0, {}, {}, "Vega"},
                                            {kTA_OpenGlimmerfeedLink, 0, {}, {}, "Vega", {}, 1}});
  // Ends the capture, and has to come before the checks so that their messages are not swallowed.
  const std::string told = testing::internal::GetCapturedStderr();
  InstallAlertScript("");
  EXPECT_NE(told.find("\"unsoa\", is not in the data folder"), std::string::npos) << "the builder's own folder: " << told;
  EXPECT_EQ(r[0].status, kCVNoErr);
  EXPECT_EQ(r[1].status, kCVNoErr);
  EXPECT_EQ(r[2].status, kCVErrNullArgument);
  // Like the other calls that open something for the user, the link is refused outside the idle
  // operation.
  EXPECT_EQ(Run1({kTA_OpenGlimmerfeedLink, 0, {}, {}, "Vega"}, kTA_AtPostDraw).status, kCVErrNotNow);
}

}  // namespace
