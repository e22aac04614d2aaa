// A render machine and a controlling machine following each other over loopback: the
// program runs one side with its real sky window, its document controller and the dome
// network's threads; the test plays the other machine with sockets of its own. What a
// machine applies must come from its configured peer and be a command its role accepts;
// answers go to the configured port only; the preferences it sends never hold the secret.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "SceneScreenshot.h"
#include "app/AlertScript.h"
#include "app/DomeNetworkStartUp.h"
#include "app/TScriptServer.h"
#include "framework/LControl.h"
#include "tests/support/ui/MenuChoice.h"
#include "app/TDocController.h"
#include "app/TDomeSceneSharing.h"
#include "foundation/strings/LStringBytes.h"
#include "panels/preferences/TPreferenceDialog.h"
#include "panels/time/TEditTimeView.h"
#include "panels/time/TTimeController.h"
#include "location/TLocation.h"
#include "location/TPlanetLocation.h"
#include "location_dialog/TLDPlanetFields.h"
#include "location_dialog/TLocationDialog.h"
#include "layers/TLHList.h"
#include "layers/background/TBackgroundLH.h"
#include "layers/background/TIndicatorBase.h"
#include "framework/LEditText.h"
#include "plugins/THUDPlugin.h"
#include "platform/Folders.h"
#include "presentation/DomeNetwork.h"
#include "presentation/TDomeNetworkSettings.h"
#include "presentation/TDomeTCPMessageSender.h"
#include "platform/MoviePlayer.h"
#include "presentation/movies/TMoviesCache.h"
#include "presentation/movies/TOpenGLMoviePlayer.h"
#include "presentation/movies/TSingleMovieCache.h"
#include "presentation/slides/TSlide.h"
#include "presentation/slides/TSlideFiles.h"
#include "presentation/slides/TSlidePlayer.h"
#include "presentation/TTCPMessage.h"
#include "presentation/TTCPReceiveMasterThread.h"
#include "presentation/TTCPReceiveSlaveThread.h"
#include "presentation/TTCPReplyMasterThread.h"
#include "presentation/TThreadSafeLogger.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "time/TFlowingTime.h"
#include "time/TTimeServices.h"
#include "selection/TSelection.h"
#include "selection/TChooserAtom.h"
#include "selection/TInfoAtom.h"
#include "selection/TSelectionHUDSupport.h"
#include "selection/TTrackingPrefs.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TPanoLocationAssociation.h"
#include "horizon/TBodyHorizon.h"
#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/UStrings.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "layers/solar_system/TDistanceSphere.h"
#include "layers/solar_system/TDistanceSpheresDelegate.h"
#include "body_overlays/TDSItem.h"
#include "body_overlays/TDistanceSpheresView.h"
#include "body_overlays/TDSBrowser.h"
#include "body_overlays/TDistanceSpheresEditorDialog.h"
#include "foundation/system/TMessage.h"
#include "tests/support/PlanetIDs.h"
#include "layers/solar_system/TLocationMarkersDelegate.h"
#include "layers/solar_system/TFeatureOutlinesDelegate.h"
#include "bodies/TSurfaceFeatureOutlines.h"
#include "body_overlays/TLocationMarkerView.h"
#include "framework/LControl.h"
#include "foundation/valuelists/TValueList.h"
#include "selection/TSelectionSceneHost.h"
#include "bodies/TCityList.h"
#include "bodies/TCityItem.h"
#include "bodies/TDynamicPlanet.h"
#include "scene/TScene.h"
#include "scene/TSceneDomeServices.h"
#include "app/NCursor.h"
#include "bodies/drawing/TPlanetSurfaceChunker.h"
#include "foundation/system/TTimer.h"
#include "render/LCommander.h"
#include "platform/GLContext.h"
#include "render/LWindow.h"
#include <SDL.h>
#include "tests/presentation/dome/DomeNetworkFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedFilePanels.h"
#include "platform/Image.h"
#include "observing/favourites/TGoFileBrowser.h"
#include "tests/support/TestMedia.h"

namespace {

std::string Key(SInt16 list, SInt16 item) { return ToStdString(LStr255(list, item)); }

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

std::unique_ptr<TValueList> Commands(std::initializer_list<SInt16> items) {
  auto list = std::make_unique<TValueList>(1, 2);
  for (SInt16 item : items) list->Set(LStr255(10193, item), LStr255(10194, 1), 0);
  return list;
}

// A stopwatch of a clock the test moves by hand (microseconds).
struct ManualClock {
  double now = 0.0;
};
class ManualTimer : public TTimer {
 public:
  explicit ManualTimer(ManualClock& clock) : fClock(clock) { fStartTime = clock.now; }
  void Reset() override { fStartTime = fClock.now; }
  double ElapsedMicroseconds() override { return fClock.now - fStartTime; }

 private:
  ManualClock& fClock;
};

// A loopback port bound for the test's life and never listened on: connections to it are
// refused at once, and no other process can take it meanwhile.
class RefusingPort {
 public:
  RefusingPort() {
    fDescriptor = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof local;
    if (fDescriptor >= 0 && bind(fDescriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0 &&
        getsockname(fDescriptor, reinterpret_cast<sockaddr*>(&local), &length) == 0)
      fPort = ntohs(local.sin_port);
  }
  ~RefusingPort() {
    if (fDescriptor >= 0) close(fDescriptor);
  }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int Port() const { return fPort; }

 private:
  int fDescriptor = -1;
  int fPort = 0;
};

class DomeController : public ApplicationTest {
 protected:
  DomeController() : ApplicationTest("dome-controller") {}

  void TearDown() override {
    fConnection.reset();
    fListener.reset();
    fRefusing.reset();
    // The documents, their controllers and the network's threads go with the application.
    ApplicationTest::TearDown();
    SetDomeNetworkSettings(TDomeNetworkSettings());
    TPreferenceDialog::ForgetLumenvaultPlanetShaderPref();
    delete TPreferenceDialog::sServerPrefs;
    TPreferenceDialog::sServerPrefs = nullptr;
    UOptions::ForgetFolders();
  }

  // Starts the program as the edition, its other machine the test's listener, the dome port
  // one the system chooses; answers the scene of its sky window. A controlling machine started
  // unlinked sends to a port that refuses every connection until LinkRenderMachine: its scene
  // information requests (every second and a half of drawing) would otherwise reach the
  // listener whenever a slow start took that long, and the render machine would count as
  // having reached it before the test had looked at the unlinked controller.
  TScene* StartAs(char edition, bool unlinked = false) {
    ReplaceApplicationAs(edition);
    fListener = std::make_unique<dometest::RawListener>();
    fApp->Initialize();
    TPreferences& preferences = fApp->GetPreferences();
    preferences.tcpLogging = true;
    if (gTCPLogger != nullptr) gTCPLogger->SetLoggingOn(true);
    // The machine listens on a port of the system's choice and answers the listener.
    if (edition == 's') {
      preferences.remoteServerPort = 0;
      preferences.renderServerPort = fListener->Port();
      fApp->fRenderServerPort = fListener->Port();
    } else {
      preferences.renderServerPort = 0;
      if (unlinked) fRefusing = std::make_unique<RefusingPort>();
      preferences.remoteServerPort = unlinked ? fRefusing->Port() : fListener->Port();
      fApp->fRemoteServerPort = preferences.remoteServerPort;
    }
    fApp->StartUp();
    TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
    TScene* scene = document != nullptr ? document->GetScene() : nullptr;
    if (scene != nullptr) {
      EXPECT_TRUE(Pump([] { return dome_network::ListeningPort() != 0; }));
    }
    return scene;
  }

  // The render machine (the listener) reaches the controlling machine, which then sends to it:
  // true once the controller's connection to it is open.
  bool LinkRenderMachine(TScene* scene) {
    fApp->GetPreferences().remoteServerPort = fListener->Port();
    fApp->fRemoteServerPort = fListener->Port();
    SendToProgram(Commands({}).get(), nullptr, nullptr);
    return Pump([scene] { return scene->AppearsToHaveConnectedToServer(); });
  }

  void WriteSecret(const std::string& secret) {
    const std::string path = dome_start_up::SharedSecretPath();
    testsupport::WriteFileBytes(path, secret + "\n");
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  }

  // Sends one message to the program as its peer would (signed when a secret is set), on a
  // connection kept open: its end would stop the program's answers to this address.
  void SendToProgram(TValueList* commands, TValueList* document, TValueList* preferences, bool reset = false,
                     long replyPort = 0) {
    std::unique_ptr<TTCPMessage> message(TDomeTCPMessageSender::BuildMessage(
        "127.0.0.1", dome_network::ListeningPort(), replyPort, reset ? 1 : 0, commands, document, preferences,
        GetDomeNetworkSettings()->secret));
    ASSERT_NE(message, nullptr);
    if (fConnection == nullptr) fConnection = std::make_unique<dometest::RawConnection>("127.0.0.1", dome_network::ListeningPort());
    ASSERT_TRUE(fConnection->Send(std::string(message->fData, size_t(message->fLength))));
  }

  // Runs the program's event loop until the condition holds (within seconds).
  static bool Pump(const std::function<bool()>& condition, double seconds = 30.0) {
    return dometest::WaitFor(
        [&] {
          RunEventLoopFor(0.01);
          return condition();
        },
        seconds);
  }
  // Runs the event loop for a while (what must not happen has had its chance).
  static void PumpFor(double seconds) { Pump([] { return false; }, seconds); }

  // What the listener received so far, the event loop running until the text has come.
  std::string ReceiveUntil(const std::string& text, double seconds = 30.0) {
    Pump(
        [&] {
          fReceived += fListener->Receive(1, 0.005);
          return fReceived.find(text) != std::string::npos;
        },
        seconds);
    return fReceived;
  }

  static std::string LogText() { return testsupport::ReadFileBytes(GetStateFolderPath() + "/DomeNetwork.log"); }
  static bool LogContains(const std::string& text) {
    return Pump([&] { return LogText().find(text) != std::string::npos; });
  }

  static std::unique_ptr<TSelection> Named(TScene* scene, const std::string& name) {
    TValueList names(true, 2);
    LStr255 key;
    names.Set(TSelection::NamedKey(key, 1), name, 0);
    return std::unique_ptr<TSelection>(TSelection::CreateSelectionsByName(&names, 1, scene->GetSituation()));
  }
  // Aims the view at the object with the field (degrees across), draws, and answers its
  // window point.
  static FPoint AimAt(TScene* scene, TSelection& object, double fieldDegrees) {
    TCartesian j2000;
    EXPECT_TRUE(object.GetCentreFloat(scene->GetSituation(), j2000));
    TProjector* projector = scene->GetProjector();
    projector->SetFieldOfView(fieldDegrees * kRadiansPerDegree, fieldDegrees * 0.75 * kRadiansPerDegree, false);
    projector->SetGazeVector(kJ2000Coordinates, j2000, false);
    scene->Draw(nullptr);
    scene->Draw(nullptr);
    FPoint where;
    EXPECT_TRUE(projector->CoordSphere2Window(kJ2000Coordinates, j2000, where));
    return where;
  }
  static std::vector<TChooserAtom*> Rows(TTrackingPrefs& set) {
    std::vector<TChooserAtom*> rows;
    TChooserAtom* row = nullptr;
    for (ArrayIndexT i = 1; set.chooserAtoms != nullptr && set.chooserAtoms->FetchItemAt(i, row); ++i) rows.push_back(row);
    return rows;
  }
  // A frame drawn, its pixels (every third) read back as brightness.
  static constexpr int kFrameStep = 3;
  static std::vector<float> Frame(TScene* scene) {
    std::vector<float> values;
    Rect bounds;
    scene->CalcLocalFrameRect(bounds);
    scene->Draw(nullptr);
    TOpenGLDrawer& drawer = scene->GetDrawer();
    drawer.StartDrawing();
    for (int y = 0; y < bounds.bottom - bounds.top; y += kFrameStep)
      for (int x = 0; x < bounds.right - bounds.left; x += kFrameStep) {
        TOpenGLColour c(0, 0, 0, 0);
        drawer.GetPixel(x, y, c);
        values.push_back(c.red + c.green + c.blue);
      }
    drawer.StopDrawing();
    return values;
  }
  static int Differing(const std::vector<float>& a, const std::vector<float>& b) {
    int differing = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
      if (std::fabs(a[i] - b[i]) > 0.3f) ++differing;
    return differing;
  }
  // The mean window point of the pixels that differ between two frames.
  static FPoint CentreOfChange(TScene* scene, const std::vector<float>& a, const std::vector<float>& b) {
    Rect bounds;
    scene->CalcLocalFrameRect(bounds);
    const int columns = (bounds.right - bounds.left + kFrameStep - 1) / kFrameStep;
    double v = 0.0, h = 0.0;
    int count = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
      if (std::fabs(a[i] - b[i]) > 0.3f) {
        v += double(int(i) / columns * kFrameStep);
        h += double(int(i) % columns * kFrameStep);
        ++count;
      }
    EXPECT_GT(count, 20) << "a box was drawn";
    return count > 0 ? FPoint(float(v / count), float(h / count)) : FPoint(-1000.0f, -1000.0f);
  }

  std::unique_ptr<dometest::RawListener> fListener;
  std::unique_ptr<RefusingPort> fRefusing;
  std::unique_ptr<dometest::RawConnection> fConnection;
  std::string fReceived;
};

// ---------------------------------------------------------------- the render machine

TEST_F(DomeController, ARenderMachineReadsTheDocumentThenAnswersItsControllerOnTheConfiguredPort) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('s');
  ASSERT_NE(scene, nullptr);
  ASSERT_NE(dynamic_cast<TDocController*>(scene->GetDomeLink()), nullptr);
  EXPECT_EQ(scene->GetControllerPortNum(), dome_network::ListeningPort());

  // A pan of the controlling machine, and in the same message the request for the scene
  // information; the header names another port for the answer, which is not used.
  TValueList pan(1, 2);
  pan.SetDouble(10086, 2, 30.0, 1, 6, 0);
  pan.SetDouble(10086, 3, 120.0, 1, 6, 0);
  // The request carries its number, which the answer names.
  const auto request = Commands({2});
  request->Set(LStr255(10193, 2), LStr255("7"), 0);
  SendToProgram(request.get(), &pan, nullptr, false, dometest::UnusedPort());
  const std::string answer = ReceiveUntil(Key(10194, 2));
  ASSERT_NE(answer.find(Key(10193, 3)), std::string::npos) << "scene information answered to the listener\n" << LogText();
  EXPECT_NE(answer.find("name=\"" + Key(10193, 3) + "\" value=\"7\""), std::string::npos) << answer;
  EXPECT_NEAR(scene->GetProjector()->GetGazeThetaRaw(), 30.0 * kRadiansPerDegree, 1e-6);
  EXPECT_NEAR(scene->GetProjector()->GetGazePhiRaw(), 120.0 * kRadiansPerDegree, 1e-6);
  // The document was read before the commands ran: the answer reports the new gaze.
  const size_t gaze = answer.find(Key(10086, 2));
  ASSERT_NE(gaze, std::string::npos);
  const size_t value = answer.find("value=\"", gaze);
  ASSERT_NE(value, std::string::npos);
  EXPECT_NEAR(std::strtod(answer.c_str() + value + 7, nullptr), 30.0, 1e-9) << answer.substr(gaze, 60);
  EXPECT_NE(answer.find(" fps ("), std::string::npos);
}

// The threads the start made end with the application object: none runs on past it.
TEST_F(DomeController, TheNetworksThreadsEndWithTheApplication) {
  if (!StartedUp()) return;
  ASSERT_NE(StartAs('s'), nullptr);
  ASSERT_NE(gTCPReceiveThread, nullptr);
  ASSERT_TRUE(gTCPReceiveThread->IsAlive());
  TLHList* registry = fApp->GetLayerHandlerList();
  fApp.reset();
  gXApplication = nullptr;
  TLHList::SetApplicationRegistry(nullptr);
  delete registry;
  EXPECT_EQ(gTCPReceiveThread, nullptr);
  EXPECT_EQ(gTCPQueueReaderThread, nullptr);
  EXPECT_EQ(gTCPReplyThread, nullptr);
  EXPECT_EQ(gTCPLogger, nullptr);
}

TEST_F(DomeController, ARenderMachineShowsTheObjectItsControllerForwardsAndReportsIt) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('s');
  ASSERT_NE(scene, nullptr);
  ASSERT_NE(gMouseInfo, nullptr);
  // A night when Jupiter stands 41 degrees up at the home place (PyEphem: 2027-01-10 0h UT
  // at Greenwich, azimuth 126 degrees), the clock stopped: the box is drawn whatever the
  // time of day the test runs.
  TFlowingTime::SetFlowViaValueList(scene->GetSituation(), kFlowStopped, nullptr);
  TFlowingTime::SetJulianDateViaValueList(scene->GetSituation(), 2461415.5, false);
  TValueList names(true, 2);
  LStr255 key;
  names.Set(TSelection::NamedKey(key, 1), std::string("Jupiter"), 0);
  std::unique_ptr<TSelection> jupiter(TSelection::CreateSelectionsByName(&names, 1, scene->GetSituation()));
  ASSERT_NE(jupiter, nullptr);
  // The controller's list: an object follows, numbered as the forwarding numbers it.
  TValueList forward(1, 2);
  forward.SetBoolean(10087, 18, 1, 1);
  forward.SetBoolean(10087, 19, 0, 1);
  jupiter->WriteToValueList(&forward, THUDPlugin::kForwardedSelectionNumber);
  SendToProgram(nullptr, &forward, nullptr);
  ASSERT_TRUE(Pump([] { return gMouseInfo->ShowsLumenvaultSelection(); })) << LogText();
  EXPECT_TRUE(gMouseInfo->GetLumenvaultSelection()->AreEqual(jupiter.get()));
  // The render machine draws the object's dome box: the frame differs from one without it.
  scene->GetSituation()->GetTime()->SetFlowState(kFlowStopped);
  auto frame = [scene] {
    std::vector<float> values;
    Rect bounds;
    scene->CalcLocalFrameRect(bounds);
    scene->Draw(nullptr);
    TOpenGLDrawer& drawer = scene->GetDrawer();
    drawer.StartDrawing();
    for (int y = 0; y < bounds.bottom - bounds.top; y += 3)
      for (int x = 0; x < bounds.right - bounds.left; x += 3) {
        TOpenGLColour c(0, 0, 0, 0);
        drawer.GetPixel(x, y, c);
        values.push_back(c.red + c.green + c.blue);
      }
    drawer.StopDrawing();
    return values;
  };
  const std::vector<float> withBox = frame();
  std::unique_ptr<TSelection> held(gMouseInfo->GetLumenvaultSelection()->Clone());
  gMouseInfo->RemoveHUDSelectionFromLumenvault();
  const std::vector<float> withoutBox = frame();
  int differing = 0;
  for (std::size_t i = 0; i < withBox.size() && i < withoutBox.size(); ++i)
    if (std::fabs(withBox[i] - withoutBox[i]) > 0.3f) ++differing;
  EXPECT_GT(differing, 20) << "the dome box at the object's window position";
  gMouseInfo->SetLumenvaultHUDSelection(held.release(), nullptr);
  // The scene information tells the controller that a box shows.
  const auto request = Commands({2});
  SendToProgram(request.get(), nullptr, nullptr);
  const std::string answer = ReceiveUntil(Key(10087, 20));
  EXPECT_NE(answer.find(Key(10087, 20)), std::string::npos);
  // The controller drops it.
  TValueList removal(1, 2);
  removal.SetBoolean(10087, 19, 1, 1);
  SendToProgram(nullptr, &removal, nullptr);
  EXPECT_TRUE(Pump([] { return !gMouseInfo->ShowsLumenvaultSelection(); }));
}

// The controller's pointer rests on a point of Jupiter's disc: the render machine's box
// stands at that point, not at the planet's centre, and its surface rows tell of it; a point
// on the far side shows no box.
TEST_F(DomeController, ARenderMachineShowsTheForwardedPointOfAPlanetsSurface) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('s');
  ASSERT_NE(scene, nullptr);
  ASSERT_NE(gMouseInfo, nullptr);
  TSituation* situation = scene->GetSituation();
  situation->GetTime()->SetFlowState(kFlowStopped);
  situation->GetTime()->SetJulianDirect(2460676.5, true);  // 2025 January 1, 0h UT
  std::unique_ptr<TSelection> named(Named(scene, "Jupiter"));
  auto* jupiter = dynamic_cast<TPlanetSelection*>(named.get());
  ASSERT_NE(jupiter, nullptr);
  // Jupiter's disc fills much of the view.
  // The disc fills the sky's height, whatever room the panel areas leave it, so that the
  // pointer rests well inside the limb.
  const FPoint centre = AimAt(scene, *jupiter, 0.015);
  const FPoint rest(centre.v - 40.0f, centre.h + 60.0f);
  TPolar latLong;
  ASSERT_TRUE(jupiter->MakeSurfaceLatLong(scene, rest, latLong)) << "the point lies on the disc";
  TDynamicPlanet* body = jupiter->GetPlanet(situation);
  ASSERT_NE(body, nullptr);
  // As the controller writes it: the direction of the point, the drawn radius long.
  latLong.radius = 1.0;
  TCartesian point(latLong);
  point.SetLength(body->GetRadius());

  // The rows of the point under the pointer, shown on the dome.
  for (TChooserAtom* row : Rows(gMouseInfo->lumenvaultPrefs))
    if (row->GetType() == 115 || row->GetType() == 120) row->SetChosen(true);
  auto surfaceRows = [&](TSelection& object) {
    hudsupport::StHUDAtoms atoms;
    hudsupport::MakeChosenAtoms(object, scene, gMouseInfo->lumenvaultPrefs.chooserAtoms.get(), atoms.Get());
    std::vector<std::string> texts;
    for (TInfoAtom* atom : atoms.Items())
      if (atom->GetType() == 115 || atom->GetType() == 120) {
        LStr255 text;
        atom->GetDescriptorString(text, scene, true);
        texts.push_back(ToStdString(text));
      }
    return texts;
  };
  EXPECT_TRUE(surfaceRows(*jupiter).empty()) << "a render machine has no pointer of its own";

  auto forward = [&](const TCartesian* surface) {
    TValueList list(1, 2);
    list.SetBoolean(10087, 18, 1, 1);
    list.SetBoolean(10087, 19, 0, 1);
    jupiter->WriteToValueList(&list, THUDPlugin::kForwardedSelectionNumber);
    if (surface != nullptr) surface->WriteToValueList(&list, 10087, 21);
    SendToProgram(nullptr, &list, nullptr);
  };
  forward(&point);
  TCartesian held;
  ASSERT_TRUE(Pump([&] { return gMouseInfo->GetLumenvaultHUDSelectionSurfaceLatLong(held); })) << LogText();
  EXPECT_NEAR((held - point).GetLength(), 0.0, 1e-9 * body->GetRadius());

  LStr255 longitude, latitude;
  UStrings::Angle2String(modpi(latLong.theta), longitude, 1);
  UStrings::Angle2String(modpi(latLong.phi), latitude, 1);
  const std::vector<std::string> rows = surfaceRows(*gMouseInfo->GetLumenvaultSelection());
  EXPECT_EQ(rows, (std::vector<std::string>{ToStdString(longitude), ToStdString(latitude)}));
  EXPECT_TRUE(surfaceRows(*jupiter).size() == 2) << "the same planet, as any selection of it";

  // The marker and text stand at the point under the controller's pointer: against the box
  // of a list without a point, at the planet's window position, they are moved towards it.
  const std::vector<float> withBox = Frame(scene);
  std::printf("screenshot: %s\n",
              testsupport::SaveSceneScreenshot(scene, fFolders->Root().PathTo(""), "dome_box_at_surface_point").c_str());
  gMouseInfo->RemoveHUDSelectionFromLumenvault();
  const std::vector<float> withoutBox = Frame(scene);
  const FPoint atPoint = CentreOfChange(scene, withBox, withoutBox);
  forward(nullptr);
  ASSERT_TRUE(Pump([&] {
    return gMouseInfo->ShowsLumenvaultSelection() && !gMouseInfo->GetLumenvaultHUDSelectionSurfaceLatLong(held);
  }));
  const FPoint atCentre = CentreOfChange(scene, Frame(scene), withoutBox);

  // (The dome turns the text towards its centre, and the point's box has two rows more.)
  const double shiftV = atPoint.v - atCentre.v, shiftH = atPoint.h - atCentre.h;
  const double apartV = rest.v - centre.v, apartH = rest.h - centre.h;
  const double apart = std::hypot(apartV, apartH), along = (shiftV * apartV + shiftH * apartH) / apart;
  EXPECT_GT(along, 0.5 * apart) << "moved " << shiftV << "," << shiftH;
  EXPECT_GT(along, 0.8 * std::hypot(shiftV, shiftH)) << "towards the pointer: " << shiftV << "," << shiftH;

  // A point on the far side of the body shows no box.
  const TCartesian farSide(-point.x, -point.y, -point.z);
  forward(&farSide);
  ASSERT_TRUE(Pump([&] {
    return gMouseInfo->GetLumenvaultHUDSelectionSurfaceLatLong(held) && (held - farSide).GetLength() < 1e-6;
  }));
  EXPECT_EQ(Differing(Frame(scene), withoutBox), 0) << "a point turned away shows no box";
}

TEST_F(DomeController, RemoteCommandsOfADocumentRunOnlyWhenItCameOverTheDomeConnection) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('s');
  ASSERT_NE(scene, nullptr);
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  LWindow* window = document->GetWindow();
  ASSERT_TRUE(window->IsVisible());

  struct Case {
    const char* name;
    bool flagged, overTheNetwork, hides;
  } kCases[] = {
      {"read from a file, flagged", true, false, false},
      {"over the network, not flagged", false, true, false},
      {"over the network, flagged", true, true, true},
  };
  for (const Case& c : kCases) {
    window->Show();
    auto list = Commands({11});
    if (c.flagged) list->SetBoolean(10193, 14, true, 0);
    if (c.overTheNetwork) {
      SendToProgram(nullptr, list.get(), nullptr);
      if (c.hides) {
        EXPECT_TRUE(Pump([&] { return !window->IsVisible(); })) << c.name;
      } else {
        PumpFor(0.3);
      }
    } else {
      document->ReadFromValueList(list.get(), false);
      PumpFor(0.1);
    }
    EXPECT_EQ(window->IsVisible(), !c.hides) << c.name;
  }
}

TEST_F(DomeController, HideAndShowFromTheControllerBringBackOnlyTheWindowsThatWereShown) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('s');
  ASSERT_NE(scene, nullptr);
  LWindow* sky = TCorvantisDoc::GetTopDocument()->GetWindow();
  // A window the render machine keeps hidden (a palette put away).
  std::unique_ptr<LWindow> hidden(new LWindow(static_cast<GLContext*>(nullptr)));
  hidden->Hide();
  ASSERT_TRUE(sky->IsVisible());

  const auto hide = Commands({11});
  hide->SetBoolean(10193, 14, true, 0);
  SendToProgram(nullptr, hide.get(), nullptr);
  ASSERT_TRUE(Pump([&] { return !sky->IsVisible(); }));
  EXPECT_TRUE(fApp->IsApplicationHidden());

  const auto show = Commands({12});
  show->SetBoolean(10193, 14, true, 0);
  SendToProgram(nullptr, show.get(), nullptr);
  ASSERT_TRUE(Pump([&] { return sky->IsVisible(); }));
  EXPECT_FALSE(hidden->IsVisible()) << "a window hidden before stays hidden";
  EXPECT_FALSE(fApp->IsApplicationHidden());
}

TEST_F(DomeController, AnUnconfiguredPeerAndCommandsOfTheOtherRoleAreDroppedWithALogLine) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('s');
  ASSERT_NE(scene, nullptr);
  LWindow* window = TCorvantisDoc::GetTopDocument()->GetWindow();

  // The controlling machine is configured elsewhere: this peer's quit and hide are nobody's.
  TDomeNetworkSettings settings = *GetDomeNetworkSettings();
  const TDomeNetworkSettings configured = settings;
  settings.peerAddress = "127.0.0.9";
  SetDomeNetworkSettings(settings);
  const auto quit = Commands({9, 11});
  SendToProgram(quit.get(), nullptr, nullptr);
  EXPECT_TRUE(LogContains("Dropped a message from 127.0.0.1: not the configured controlling machine."));
  PumpFor(0.3);
  EXPECT_FALSE(fApp->IsQuitting());
  EXPECT_TRUE(window->IsVisible());

  // From the controlling machine, a controlling machine's commands are refused one by one.
  SetDomeNetworkSettings(configured);
  const auto controllers = Commands({3, 7, 12});
  SendToProgram(controllers.get(), nullptr, nullptr);
  EXPECT_TRUE(LogContains("Dropped command \"" + Key(10193, 3) + "\" from 127.0.0.1"));
  EXPECT_TRUE(LogContains("Dropped command \"" + Key(10193, 7) + "\" from 127.0.0.1"));
  EXPECT_FALSE(fApp->IsQuitting());
}

TEST_F(DomeController, PreferencesGoToTheConfiguredControllerWithoutTheSecret) {
  if (!StartedUp()) return;
  const std::string secret = "the dome's secret, never sent";
  WriteSecret(secret);
  TScene* scene = StartAs('s');
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(GetDomeNetworkSettings()->secret, secret);
  const auto ask = Commands({5});
  SendToProgram(ask.get(), nullptr, nullptr, false, dometest::UnusedPort());
  // The whole preference list follows the reply's command: its last key is among the last.
  const std::string answer = ReceiveUntil(Key(10108, 73));
  ASSERT_NE(answer.find(Key(10193, 7)), std::string::npos);
  EXPECT_NE(answer.find(Key(10108, 137)), std::string::npos) << "the preferences section";
  EXPECT_EQ(answer.find(secret), std::string::npos);
  EXPECT_EQ(answer.find("dome's secret"), std::string::npos);
}

// The controller's preferences reach the render machine whole: it takes the home location they
// carry, and keeps its own when they carry none.
TEST_F(DomeController, ARenderMachineTakesTheHomeLocationItsControllerSendsAndKeepsItsOwnWithoutOne) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('s');
  ASSERT_NE(scene, nullptr);
  ASSERT_NE(TPlanetLocation::sHomeLocation, nullptr);
  constexpr double kLatitude = 0.7600, kLongitude = 0.0410;  // radians: 43.5 N, 2.3 E
  auto* sent = new TPlanetLocation(kEarthID);
  sent->SetLatitude(kLatitude, true, false);
  sent->SetLongitude(kLongitude, false, true, false);
  TValueList withHome(1, 2);
  sent->WriteToValueList(&withHome);
  sent->Release();
  SendToProgram(Commands({6}).get(), nullptr, &withHome);
  ASSERT_TRUE(Pump([&] {
    return TPlanetLocation::sHomeLocation != nullptr &&
           std::abs(TPlanetLocation::sHomeLocation->GetLatitude() - kLatitude) < 1e-6;
  })) << "the home location the controller sent";

  // Preferences without a home location; then a request whose answer shows they were applied.
  TValueList withoutHome(1, 2);
  withoutHome.Set(LStr255("Unrelated"), LStr255("1"), 0);
  SendToProgram(Commands({6}).get(), nullptr, &withoutHome);
  SendToProgram(Commands({5}).get(), nullptr, nullptr, false, dometest::UnusedPort());
  ASSERT_NE(ReceiveUntil(Key(10108, 73)).find(Key(10193, 7)), std::string::npos);
  ASSERT_NE(TPlanetLocation::sHomeLocation, nullptr);
  EXPECT_NEAR(TPlanetLocation::sHomeLocation->GetLatitude(), kLatitude, 1e-6) << "kept";
  EXPECT_NEAR(TPlanetLocation::sHomeLocation->GetLongitude(), kLongitude, 1e-6);
}

// Edit > Home Location… then Set Home on a controller: the new home goes to the render machine
// with the other settings the dome's machines share, and only while the dome transmits live.
// The render machine takes a home location from such a list (the test above).
TEST_F(DomeController, AHomeSetOnTheControllerReachesTheRenderMachineWithTheSharedSettingsOnlyWhileLive) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('d');
  ASSERT_NE(scene, nullptr);
  // The home location outlives the program object: the tests that follow find the one this
  // test started with.
  struct KeptHome {
    TPlanetLocation* home = TPlanetLocation::CloneSystemLocation();
    bool changed = TPlanetLocation::sHomeLocationChanged;
    ~KeptHome() {
      if (TPlanetLocation::sHomeLocation != nullptr) TPlanetLocation::sHomeLocation->Release();
      TPlanetLocation::sHomeLocation = home;
      TPlanetLocation::sHomeLocationChanged = changed;
    }
  } kept;
  const auto setHome = [this](const char* latitude, const char* longitude) {
    // Edit > Home Location…
    ASSERT_TRUE(fApp->ObeyCommand(TLocationDialog::kHomeLocationCommand, nullptr));
    TLocationDialog* dialog = nullptr;
    for (LWindow* window : LWindow::GetWindowList())
      if (auto* found = dynamic_cast<TLocationDialog*>(window)) dialog = found;
    ASSERT_NE(dialog, nullptr) << "the home location's dialog";
    for (const auto& [field, text] :
         {std::pair{TLDPlanetFields::kLatitude, latitude}, std::pair{TLDPlanetFields::kLongitude, longitude}}) {
      auto* edit = dynamic_cast<LEditText*>(dialog->FindPaneByID(field));
      ASSERT_NE(edit, nullptr);
      edit->SetDescriptor(LStr255(text));
      edit->UserChangedText();
    }
    // The fields take what was typed after the typing pause, as the user waits before clicking.
    ASSERT_TRUE(Pump([&] {
      const auto* working = dynamic_cast<const TPlanetLocation*>(dialog->GetWorkingLocation());
      return working != nullptr &&
             std::abs(working->GetLatitude() - std::strtod(latitude, nullptr) * kRadiansPerDegree) < 1e-6;
    })) << "the dialog took the latitude";
    auto* button = dynamic_cast<LControl*>(dialog->FindPaneByID(TLocationDialog::msg_Home));
    ASSERT_NE(button, nullptr);
    button->SimulateHotSpotClick(1);
  };
  const std::string latitudeKey = Key(10089, 11);
  // Where the received text holds the home's latitude with the value (degrees), or npos.
  const auto latitudeAt = [&](double degrees) {
    for (size_t at = fReceived.find(latitudeKey); at != std::string::npos; at = fReceived.find(latitudeKey, at + 1)) {
      const std::string value = "\" value=\"";
      if (fReceived.compare(at + latitudeKey.size(), value.size(), value) != 0) continue;
      if (std::abs(std::strtod(fReceived.c_str() + at + latitudeKey.size() + value.size(), nullptr) - degrees) < 1e-4)
        return at;
    }
    return std::string::npos;
  };
  const auto receiveHome = [&](double degrees, double seconds) {
    return Pump(
        [&] {
          fReceived += fListener->Receive(1, 0.005);
          return latitudeAt(degrees) != std::string::npos;
        },
        seconds);
  };

  fApp->fLiveRenderCommunication = 0;
  setHome("-12.5", "40.25 E");
  ASSERT_NE(TPlanetLocation::sHomeLocation, nullptr);
  EXPECT_NEAR(TPlanetLocation::sHomeLocation->GetLatitude(), -12.5 * kRadiansPerDegree, 1e-6) << "set at home";
  EXPECT_FALSE(receiveHome(-12.5, 0.5)) << "not live: nothing sent";

  fApp->fLiveRenderCommunication = 1;
  setHome("-33.9249", "18.4241 E");
  fApp->fLiveRenderCommunication = 0;
  ASSERT_TRUE(receiveHome(-33.9249, 30.0)) << LogText();
  const size_t home = latitudeAt(-33.9249);
  EXPECT_NE(fReceived.find(Key(10089, 12) + "\" value=\"18.424", home), std::string::npos) << "the longitude";
  // The list that carries it carries the other shared settings: the default gaze, the town
  // glows, the chart's indicators where the sky window has them, the heads-up display's.
  const size_t begin = fReceived.rfind("<CorvantisValueList>", home);
  const size_t end = fReceived.find("</CorvantisValueList>", home);
  ASSERT_NE(begin, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  const std::string shared = fReceived.substr(begin, end - begin);
  for (const std::string& key : {Key(10070, 4), Key(10070, 39)}) EXPECT_NE(shared.find(key), std::string::npos) << key;
  auto* background =
      dynamic_cast<TBackgroundLH*>(TLHList::GetApplicationRegistry()->FindLayerHandler(kBackgroundLayerID));
  ASSERT_NE(background, nullptr);
  const std::string count =
      Key(10094, 10) + "\" value=\"" + std::to_string(background->GetDistantSources().size()) + "\"";
  EXPECT_NE(shared.find(count), std::string::npos) << "the town glows: " << count;
  const bool hasIndicators = scene->GetSituation()->FindLayer(kTelradLayerID) != nullptr;
  EXPECT_EQ(shared.find(Key(10159, 21) + "\" value=\"Yes\"") != std::string::npos, hasIndicators)
      << "the chart's indicators";
  ASSERT_NE(gMouseInfo, nullptr);
  EXPECT_NE(shared.find("Dome_HUDShow\""), std::string::npos) << "the heads-up display's settings";
}

// A slide command from the controlling machine reaches the render machine's slide player; a
// name that points outside the data folder makes a slide that never opens the file.
TEST_F(DomeController, ASlideCommandFromTheControllerNamingAFileOutsideIsRefused) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('s');
  ASSERT_NE(scene, nullptr);
  testsupport::ScratchFolder outside("slide-outside");
  const std::string secret = outside.Write("secret.png", "not a picture the dome may show");
  struct Case {
    std::string name;
    OSErr status;
  } cases[] = {
      {secret, TSlideFiles::kRefused},
      {"../../../../../../../../.." + secret, TSlideFiles::kRefused},
      {"no such picture.png", fnfErr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto commands = Commands({13});
    commands->Set(LStr255(slide_keys::kList, slide_keys::kName), c.name, 0);
    commands->SetDouble(LStr255(slide_keys::kList, slide_keys::kAltitude), 90.0, 1, 6, 0);
    commands->SetDouble(LStr255(slide_keys::kList, slide_keys::kAzimuth), 0.0, 1, 6, 0);
    SendToProgram(commands.get(), nullptr, nullptr);
    auto* player = dynamic_cast<TSlidePlayer*>(scene->GetSlidePlayer(false));
    ASSERT_TRUE(Pump([&] {
      player = dynamic_cast<TSlidePlayer*>(scene->GetSlidePlayer(false));
      return player != nullptr && player->FindSlide(LStr255(c.name.c_str())) != nullptr;
    }));
    scene->RefreshInvalidate();
    scene->Draw(nullptr);
    TSlide* slide = player->FindSlide(LStr255(c.name.c_str()));
    EXPECT_TRUE(slide->TextureLoadAttempted());
    EXPECT_EQ(slide->GetLoadStatus(), c.status);
    EXPECT_EQ(slide->GetSharedTextureName(), 0u);
  }
  // The controller's kill-all, as the Kill Slides command sends it.
  auto kill = Commands({13});
  kill->Set(LStr255(slide_keys::kList, slide_keys::kKill), std::string("All"), 0);
  SendToProgram(kill.get(), nullptr, nullptr);
  EXPECT_TRUE(Pump([&] { return dynamic_cast<TSlidePlayer*>(scene->GetSlidePlayer(false))->GetSlides().empty(); }));
}

// ---------------------------------------------------------------- the controlling machine

TEST_F(DomeController, AControllerAsksForPreferencesOnceAfterStartAndAgainAfterALostConnection) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('d');
  ASSERT_NE(scene, nullptr);
  auto* controller = dynamic_cast<TDocController*>(scene->GetDomeLink());
  ASSERT_NE(controller, nullptr);
  const std::string ask = Key(10193, 5);
  const auto info = Commands({3});
  SendToProgram(info.get(), nullptr, nullptr);
  EXPECT_EQ(Count(ReceiveUntil(ask), ask), 1u);
  SendToProgram(info.get(), nullptr, nullptr);
  ReceiveUntil("never sent", 0.7);
  EXPECT_EQ(Count(fReceived, ask), 1u) << "the second message asks nothing";

  controller->SetLostConnection();
  ASSERT_TRUE(Pump([] { return TPreferenceDialog::sLumenvaultUsingPlanetShader == nullptr; }));
  SendToProgram(info.get(), nullptr, nullptr);
  EXPECT_TRUE(Pump([&] {
    ReceiveUntil("never sent", 0.01);
    return Count(fReceived, ask) == 2;
  })) << "asked again after the lost connection";
}

TEST_F(DomeController, AControllerForwardsTheObjectUnderItsMouseOnlyWhileLive) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('d');
  ASSERT_NE(scene, nullptr);
  ASSERT_NE(gMouseInfo, nullptr);
  TValueList names(true, 2);
  LStr255 key;
  names.Set(TSelection::NamedKey(key, 1), std::string("Jupiter"), 0);
  std::unique_ptr<TSelection> jupiter(TSelection::CreateSelectionsByName(&names, 1, scene->GetSituation()));
  ASSERT_NE(jupiter, nullptr);
  gMouseInfo->hudScene = scene;
  const std::string follows = Key(10087, 18);
  // Not live: nothing leaves.
  fApp->fLiveRenderCommunication = 0;
  gMouseInfo->SetLumenvaultHUDSelectionViaValueList(jupiter.get());
  EXPECT_EQ(ReceiveUntil(follows, 0.5).find(follows), std::string::npos);
  // Live: the object goes to the render machine as an options list.
  fApp->fLiveRenderCommunication = 1;
  gMouseInfo->SetLumenvaultHUDSelectionViaValueList(jupiter.get());
  EXPECT_NE(ReceiveUntil(follows).find(follows), std::string::npos) << LogText();
  fApp->fLiveRenderCommunication = 0;
}

// A panorama chosen for a place in the location list is written to its file and, while the
// controller is live, sent on so that the render machine's horizon follows.
TEST_F(DomeController, APanoramaChosenForAPlaceReachesTheRenderMachineOnlyWhileLive) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('d');
  ASSERT_NE(scene, nullptr);
  // The location list's Set Panorama: the association, then the file.
  ASSERT_NE(TBodyHorizon::sAssociations, nullptr);
  TPanoLocationAssociation* associations = TBodyHorizon::sAssociations();
  ASSERT_NE(associations, nullptr);
  const std::string item = Key(10176, 4) + "1" + Key(10176, 6) + "_1";
  fApp->fLiveRenderCommunication = 0;
  associations->AddPanoLocationAssociation(LStr255("Earth"), LStr255("Paris: France"), LStr255("Alps"));
  associations->WritePanoLocationAssociations();
  EXPECT_EQ(ReceiveUntil(item, 0.5).find(item), std::string::npos);
  fApp->fLiveRenderCommunication = 1;
  associations->AddPanoLocationAssociation(LStr255("Earth"), LStr255("Paris: France"), LStr255("Sea"));
  associations->WritePanoLocationAssociations();
  const std::string sent = ReceiveUntil("Sea");
  EXPECT_NE(sent.find(item), std::string::npos) << LogText();
  EXPECT_NE(sent.find("Paris: France, Sea"), std::string::npos) << sent;
  fApp->fLiveRenderCommunication = 0;
}

// View > Other Settings > Horizon... on a controller: its sky-lighting box changes the
// planets handler's panorama lighting, which goes to the render machine only while the dome
// transmits live.
TEST_F(DomeController, AHorizonSettingChangedReachesTheRenderMachineOnlyWhileLive) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('d');
  ASSERT_NE(scene, nullptr);
  if (LWindow* window = scene->GetWindow()) window->Activate();
  LCommander::SwitchTarget(scene);
  const std::vector<LWindow*> before(LWindow::GetWindowList());
  ASSERT_TRUE(scene->ProcessCommand(5005, nullptr));
  LPane* box = nullptr;
  for (LWindow* window : LWindow::GetWindowList()) {
    if (std::find(before.begin(), before.end(), window) != before.end()) continue;
    if (LPane* pane = window->FindPaneByID(20318)) box = pane;
  }
  ASSERT_NE(box, nullptr) << "the horizon's settings show the sky-lighting box";
  const std::string key = Key(10122, 50);
  fApp->fLiveRenderCommunication = 0;
  box->SetValue(box->GetValue() == 1 ? 0 : 1);
  EXPECT_EQ(ReceiveUntil(key, 0.5).find(key), std::string::npos);
  fApp->fLiveRenderCommunication = 1;
  const SInt32 lit = box->GetValue() == 1 ? 0 : 1;
  box->SetValue(lit);
  const std::string sent = ReceiveUntil(key);
  fApp->fLiveRenderCommunication = 0;
  const size_t at = sent.find(key);
  ASSERT_NE(at, std::string::npos) << LogText();
  const std::string value = "\" value=\"" + std::string(lit == 1 ? "Yes\"" : "No\"");
  EXPECT_EQ(sent.compare(at + key.size(), value.size(), value), 0) << sent.substr(at, 80);
}

// A sphere of the window's own, switched in a body's spheres window on a dome controller,
// goes to the render machines only once they have reached the controller.
TEST_F(DomeController, AnOwnedSphereSwitchedInItsWindowReachesTheRenderMachinesOnlyOnceLinked) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('d', true);
  ASSERT_NE(scene, nullptr);
  const std::vector<LWindow*> before(LWindow::GetWindowList());
  TPlanetSelection jupiter(testsupport::kJupiterID);
  jupiter.DoDistanceSpheresDialog(scene);
  TDistanceSpheresView* view = nullptr;
  for (LWindow* window : LWindow::GetWindowList())
    if (std::find(before.begin(), before.end(), window) == before.end())
      if (auto* found = dynamic_cast<TDistanceSpheresView*>(window->FindPaneByID('DSvi'))) view = found;
  ASSERT_NE(view, nullptr) << "Jupiter's spheres window";
  auto* sphere = new TDistanceSphere;
  sphere->Initialize();
  sphere->SetName("Switched Here");
  sphere->SetRadiusInAU(0.01);
  sphere->SetIsOwnedBySituation(1);
  view->GetDelegate()->AddItem(sphere, 0);
  scene->GetSituation()->BroadcastMessage(TMessage(TDistanceSpheresDelegate::kOwnedEntriesMessage));
  TDSItem* row = nullptr;
  DataBrowserItemArray& rows = view->GetBrowser()->GetItems();
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
    TDataBrowserItem* top = nullptr;
    rows.FetchItemAt(i, top);
    if (auto* item = dynamic_cast<TDSItem*>(top); item != nullptr && item->GetObject() == sphere) row = item;
  }
  ASSERT_NE(row, nullptr);

  ASSERT_FALSE(scene->AppearsToHaveConnectedToServer());
  row->SetCheckboxValue(TDSItem::kShownColumn, false);
  EXPECT_EQ(sphere->GetDraw(), 0);
  EXPECT_EQ(ReceiveUntil("Switched Here", 0.5).find("Switched Here"), std::string::npos)
      << "nothing goes out before a render machine has reached the controller";
  // The sphere changed in its editor (double-click on the row, OK): no more than the switch.
  auto pressOK = [&] {
    TDistanceSpheresEditorDialog* editor = TDistanceSpheresEditorDialog::CreateDSEditDialog(view, nullptr, sphere, 0);
    ASSERT_NE(editor, nullptr);
    editor->ShowAsSheet();
    const TMessage ok(900, 0);
    editor->ListenToMessage(&ok);
    RunEventLoopFor(0.05);
  };
  pressOK();
  EXPECT_EQ(ReceiveUntil("Switched Here", 0.5).find("Switched Here"), std::string::npos)
      << "an edited sphere waits for the render machines too";

  ASSERT_TRUE(LinkRenderMachine(scene)) << LogText();
  row->SetCheckboxValue(TDSItem::kShownColumn, true);
  EXPECT_NE(sphere->GetDraw(), 0);
  EXPECT_NE(ReceiveUntil("Switched Here").find("Switched Here"), std::string::npos) << LogText();
  fReceived.clear();
  pressOK();
  EXPECT_NE(ReceiveUntil("Switched Here").find("Switched Here"), std::string::npos) << LogText();
}

// A place marked and unmarked on the Earth from its contextual menu on a dome controller goes
// to the render machines once they have reached the controller, and not before; the unmark
// sends the body's remaining marks after a "clear this body" entry.
TEST_F(DomeController, AMarkedPlaceReachesTheRenderMachinesOnlyOnceLinked) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('d', true);
  ASSERT_NE(scene, nullptr);
  TPlanetSelection earth(4);
  TDynamicPlanet* body = earth.GetPlanet(scene->GetSituation());
  ASSERT_NE(body, nullptr);
  TLocationMarkersDelegate* markers = TLocationMarkersDelegate::Of(body);
  ASSERT_NE(markers, nullptr);
  // The test's data folder lists no places on the Earth: one is listed here. The menu marks
  // the listed place nearest to the point clicked on the globe.
  TCityList* places = body->GetStaticPlanet()->GetCityList();
  ASSERT_NE(places, nullptr);
  auto* listed = new TCityItem;
  listed->fName = "Markham Cross";
  listed->fCountry = "Testland";
  listed->fIsUserCity = true;  // a user's own place: the shipped place files stay as they are
  listed->fPosition = TPolar(2.35 * kRadiansPerDegree, 48.86 * kRadiansPerDegree, 1.0);
  places->AppendCity(listed);
  earth.SetSurfaceLocation(TPolar(2.4 * kRadiansPerDegree, 48.8 * kRadiansPerDegree, 1.0), 3.0);

  ASSERT_FALSE(scene->AppearsToHaveConnectedToServer());
  ASSERT_TRUE(earth.DoContextualPopup(scene, 1064));
  ASSERT_EQ(markers->NumberOfItems(), 1);
  const std::string place = markers->GetItems()->front()->fName;
  ASSERT_FALSE(place.empty());
  EXPECT_EQ(ReceiveUntil(place, 0.5).find(place), std::string::npos)
      << "nothing goes out before a render machine has reached the controller";
  ASSERT_TRUE(earth.DoContextualPopup(scene, 1065));
  EXPECT_EQ(markers->NumberOfItems(), 0);

  ASSERT_TRUE(LinkRenderMachine(scene)) << LogText();
  ASSERT_TRUE(earth.DoContextualPopup(scene, 1064));
  EXPECT_NE(ReceiveUntil(place).find(place), std::string::npos) << LogText();
  fReceived.clear();
  ASSERT_TRUE(earth.DoContextualPopup(scene, 1065));
  const std::string clear = Key(10107, 56) + "Earth";  // the remove-all entry of the Earth's marks
  EXPECT_NE(ReceiveUntil(clear).find(clear), std::string::npos) << LogText();
  places->RemoveCityFromList(listed);
}

// Location Markers and Outlines… > Mark All on a body with more than 200 listed places: the
// document keeps the first 200; a controller that passes its changes on live says so first,
// one that does not writes them as quietly. More than 200 outlines the same.
TEST_F(DomeController, MarkingMoreThan200PlacesOrOutlinesWarnsOnlyWhileLiveAndKeeps200) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('d');
  ASSERT_NE(scene, nullptr);
  TPlanetSelection earth(4);
  TDynamicPlanet* body = earth.GetPlanet(scene->GetSituation());
  ASSERT_NE(body, nullptr);
  TLocationMarkersDelegate* markers = TLocationMarkersDelegate::Of(body);
  ASSERT_NE(markers, nullptr);
  TCityList* places = body->GetStaticPlanet()->GetCityList();
  ASSERT_NE(places, nullptr);
  std::vector<TCityItem*> added;
  for (int n = 0; n < 201; ++n) {
    auto* place = new TCityItem;
    place->fName = "Place " + std::to_string(n);
    place->fCountry = "Testland";
    place->fIsUserCity = true;
    place->fPosition = TPolar(n * 0.01, 0.3, 1.0);
    places->AppendCity(place);
    added.push_back(place);
  }
  const std::vector<LWindow*> before = LWindow::GetWindowList();
  earth.DoLocationMarkersDialog(scene);
  LWindow* window = nullptr;
  for (LWindow* w : LWindow::GetWindowList())
    if (std::find(before.begin(), before.end(), w) == before.end()) window = w;
  ASSERT_NE(window, nullptr);
  auto* view = dynamic_cast<TLocationMarkerView*>(window->FindPaneByID(TLocationMarkerView::class_ID));
  ASSERT_NE(view, nullptr);
  auto* markAll = dynamic_cast<LControl*>(view->FindPaneByID(TLocationMarkerView::kMarkAllPane));
  auto* unmarkAll = dynamic_cast<LControl*>(view->FindPaneByID(TLocationMarkerView::kUnmarkAllPane));
  ASSERT_NE(markAll, nullptr);
  ASSERT_NE(unmarkAll, nullptr);
  const std::string warning = ToStdString(LStr255(10030, 123));
  for (bool live : {false, true}) {
    SCOPED_TRACE(live ? "live" : "not live");
    fApp->fLiveRenderCommunication = live ? 1 : 0;
    ASSERT_TRUE(InstallAlertScript("ok,ok,ok,ok"));
    testing::internal::CaptureStderr();
    markAll->SimulateHotSpotClick(1);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(markers->NumberOfItems(), 201);
    EXPECT_EQ(told.find(warning) != std::string::npos, live) << told;
    // The document's form of the marks (written quietly: the question has been asked).
    fApp->fLiveRenderCommunication = 0;
    TValueList list(1, 2);
    long number = 1;
    markers->WriteToValueList(&list, number);
    LStr255 totals;
    EXPECT_TRUE(list.Get(markers->TotalsName(1), totals));
    EXPECT_EQ(ToStdString(totals).substr(ToStdString(totals).rfind(", ") + 2), "200");
    unmarkAll->SimulateHotSpotClick(1);
    EXPECT_EQ(markers->NumberOfItems(), 0);
  }
  // The body's outlines are cut and announced the same way when the document's form is written.
  TFeatureOutlinesDelegate* outlines = TFeatureOutlinesDelegate::Of(body);
  ASSERT_NE(outlines, nullptr);
  std::vector<TSurfaceFeatureItem> features(201);
  for (size_t n = 0; n < features.size(); ++n) {
    features[n].fName = LStr255(("Feature " + std::to_string(n)).c_str());
    features[n].fTypeName = LStr255("Mons");
    outlines->AddItem(&features[n], false);
  }
  for (bool live : {false, true}) {
    SCOPED_TRACE(live ? "outlines, live" : "outlines, not live");
    fApp->fLiveRenderCommunication = live ? 1 : 0;
    ASSERT_TRUE(InstallAlertScript("ok"));
    testing::internal::CaptureStderr();
    TValueList list(1, 2);
    long number = 1;
    outlines->WriteToValueList(&list, number);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(told.find(warning) != std::string::npos, live) << told;
    LStr255 totals;
    EXPECT_TRUE(list.Get(outlines->TotalsName(1), totals));
    EXPECT_EQ(ToStdString(totals).substr(ToStdString(totals).rfind(", ") + 2), "200");
  }
  outlines->RemoveAllItems(false);
  ASSERT_TRUE(InstallAlertScript(""));
  fApp->fLiveRenderCommunication = 0;
  window->DoClose();
  for (TCityItem* place : added) places->RemoveCityFromList(place);
}

// The pointer rests on Jupiter's disc in the controller's sky view: a quarter of a second
// after the box first shows, the planet goes to the render machine with the point of its
// surface under the pointer, which leads back to the pointer on the controller's view.
TEST_F(DomeController, AControllerForwardsThePlanetAndTheSurfacePointUnderItsPointer) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('d');
  ASSERT_NE(scene, nullptr);
  ASSERT_NE(gMouseInfo, nullptr);
  ASSERT_NE(gMouseTracker, nullptr);
  ManualClock clock;
  gMouseInfo->UseTimers(std::make_unique<ManualTimer>(clock), std::make_unique<ManualTimer>(clock));
  TSituation* situation = scene->GetSituation();
  situation->GetTime()->SetFlowState(kFlowStopped);
  situation->GetTime()->SetJulianDirect(2460676.5, true);  // 2025 January 1, 0h UT
  if (LWindow* window = scene->GetWindow()) {
    window->Activate();
    LCommander::SwitchTarget(window);
  }
  std::unique_ptr<TSelection> named(Named(scene, "Jupiter"));
  auto* jupiter = dynamic_cast<TPlanetSelection*>(named.get());
  ASSERT_NE(jupiter, nullptr);
  // The disc fills the sky's height, whatever room the panel areas leave it, so that the
  // pointer rests well inside the limb.
  const FPoint centre = AimAt(scene, *jupiter, 0.015);
  const FPoint rest(float(int(centre.v) - 40), float(int(centre.h) + 60));
  // The hover delay shows the box on a controller too (its factory set waits for the keys).
  gMouseInfo->prefs.showAfterDelay = true;
  THUDPlugin::sShowHUDOnRenderMachines = true;
  fApp->fLiveRenderCommunication = 1;

  Point where{SInt16(rest.v), SInt16(rest.h)};
  scene->LocalToPortPoint(where);
  scene->PortToGlobalPoint(where);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = where.h;
  motion.motion.y = where.v;
  SDL_PushEvent(&motion);
  gMouseTracker->SpendTime(EventRecord{});
  scene->Draw(nullptr);  // the hover delay starts
  clock.now += 10 * 1e6 / 60.0;
  scene->Draw(nullptr);  // the box shows: the planet waits to be sent
  const std::string follows = Key(10087, 18), surface = Key(10087, 21);
  EXPECT_EQ(ReceiveUntil(follows, 0.3).find(follows), std::string::npos) << "not before a quarter of a second";
  clock.now += 0.3e6;
  scene->Draw(nullptr);
  const std::string sent = ReceiveUntil(surface);
  THUDPlugin::sShowHUDOnRenderMachines = false;
  fApp->fLiveRenderCommunication = 0;
  ASSERT_NE(sent.find(follows), std::string::npos) << LogText();
  const size_t key = sent.find(surface);
  ASSERT_NE(key, std::string::npos);
  const size_t value = sent.find("value=\"", key);
  ASSERT_NE(value, std::string::npos);
  double components[3] = {0, 0, 0};
  const char* text = sent.c_str() + value + 7;
  for (double& c : components) {
    char* end = nullptr;
    c = std::strtod(text, &end);
    ASSERT_NE(end, text) << sent.substr(value, 80);
    text = end + (*end == ',' || *end == ' ' ? 1 : 0);
  }
  const TCartesian point(components[0], components[1], components[2]);
  TDynamicPlanet* body = jupiter->GetPlanet(situation);
  ASSERT_NE(body, nullptr);
  EXPECT_NEAR(point.GetLength(), body->GetRadius(), 1e-6 * body->GetRadius()) << "on the surface";
  FPoint back;
  ASSERT_EQ(TPlanetSurfaceChunker::Surface2WindowNoBlo(*body, point, back), 0) << "on the near side";
  EXPECT_NEAR(back.v, rest.v, 1.0);
  EXPECT_NEAR(back.h, rest.h, 1.0);
}

// The render machine reports its time with its scene information, and a controller follows
// it, but not within two seconds of a change of its own time: a report sent before the
// render machine heard of the change would undo it.
TEST_F(DomeController, AControllerKeepsTheTimeItJustSetAgainstTheRenderMachinesReport) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('d');
  ASSERT_NE(scene, nullptr);
  ASSERT_NE(gMouseInfo, nullptr);
  TSituation* situation = scene->GetSituation();
  fApp->fLiveRenderCommunication = 1;
  PumpFor(2.2);  // past the quiet seconds after the start
  TFlowingTime::SetFlowViaValueList(situation, kFlowStopped, nullptr);
  TFlowingTime::SetJulianDateViaValueList(situation, 2451545.25, false);
  ASSERT_DOUBLE_EQ(situation->GetTime()->GetJulianDate(), 2451545.25);

  // The render machine's report, made before it heard of the change.
  auto report = [&](double julianDate) {
    const auto list = Commands({3});
    TFlowingTime theirs;
    theirs.SetFlowState(kFlowStopped);
    theirs.SetJulianDirect(julianDate, true);
    theirs.WriteToValueList(list.get());
    list->SetBoolean(10087, 20, 1, 1);
    SendToProgram(list.get(), nullptr, nullptr);
  };
  report(2460000.5);
  PumpFor(1.0);
  EXPECT_DOUBLE_EQ(situation->GetTime()->GetJulianDate(), 2451545.25) << "kept";
  EXPECT_FALSE(gMouseInfo->lumenvaultShowsSelection) << "the whole report waits";
  // Two seconds after the change the controller follows its render machine again (the
  // reports come in order on the connection: the first was heard before this one).
  PumpFor(1.2);
  report(2460001.5);
  ASSERT_TRUE(Pump([] { return gMouseInfo->lumenvaultShowsSelection; })) << LogText();
  EXPECT_NEAR(situation->GetTime()->GetJulianDate(), 2460001.5, 1e-9);
  fApp->fLiveRenderCommunication = 0;
}

// A render machine still starting on a loaded machine answers a dozen requests late, after
// the time was set here. Each answer names the request it answers, and none sent before the
// change sets the controller's clock back, however many were in flight; the answer to the
// request sent after it does.
TEST_F(DomeController, AControllerKeepsTheTimeItSetAgainstManyLateAnswersToEarlierRequests) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('d');
  ASSERT_NE(scene, nullptr);
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  TSituation* situation = scene->GetSituation();
  fApp->fLiveRenderCommunication = 1;
  // The requests the sky window's frames make (more than the bound taken as in flight), each
  // with its number, on the wire one after the other.
  auto request = [&] {
    TSceneDomeServices::Get().RequestSceneInfo(scene);
    const std::uint64_t number = document->GetSceneInfoRequests().LastRequestNumber();
    const std::string sent = "name=\"" + Key(10193, 2) + "\" value=\"" + std::to_string(number) + "\"";
    EXPECT_NE(ReceiveUntil(sent).find(sent), std::string::npos) << "request " << number << " carries its number";
    return number;
  };
  for (int i = 0; i < 12; ++i) request();
  TFlowingTime::SetFlowViaValueList(situation, kFlowStopped, nullptr);
  TFlowingTime::SetJulianDateViaValueList(situation, 2451545.25, false);
  const std::uint64_t lastBefore = document->GetSceneInfoRequests().LastRequestNumber();
  ASSERT_GE(lastBefore, 12u);
  const std::uint64_t firstAfter = request();
  PumpFor(2.2);  // past the quiet seconds after the change

  // The render machine's answers, each naming its request, the early ones with its old time.
  auto answer = [&](std::uint64_t request, double julianDate) {
    const auto list = Commands({3});
    list->Set(LStr255(10193, 3), LStr255(std::to_string(request).c_str()), 0);
    TFlowingTime theirs;
    theirs.SetFlowState(kFlowStopped);
    theirs.SetJulianDirect(julianDate, true);
    theirs.WriteToValueList(list.get());
    list->Set(LStr255(10194, 2), LStr255(("answer " + std::to_string(request)).c_str()), 0);
    SendToProgram(list.get(), nullptr, nullptr);
  };
  for (std::uint64_t request = 1; request <= lastBefore; ++request) answer(request, 2461392.0);
  // Answers are applied in the order they came: the last one's frame rate shows when all have been.
  auto shows = [&](const std::string& text) {
    return Pump([&] {
      LPane* pane = document->GetWindow() != nullptr ? document->GetWindow()->FindPaneByID('sTaL') : nullptr;
      Str255 shown{};
      if (pane != nullptr) pane->GetDescriptor(shown);
      return ToStdString(LStr255(shown)) == text;
    });
  };
  ASSERT_TRUE(shows("answer " + std::to_string(lastBefore))) << LogText();
  EXPECT_DOUBLE_EQ(situation->GetTime()->GetJulianDate(), 2451545.25) << "kept against every earlier request's answer";
  answer(firstAfter, 2451545.5);
  ASSERT_TRUE(shows("answer " + std::to_string(firstAfter))) << LogText();
  EXPECT_NEAR(situation->GetTime()->GetJulianDate(), 2451545.5, 1e-9) << "the answer to the later request is taken";
  fApp->fLiveRenderCommunication = 0;
}

// A render machine whose clock follows its computer's reports its date as the word for "now":
// the controller's well for it shows the present, not the first day of the Julian count.
TEST_F(DomeController, ARenderMachineAtNowShowsThePresentInItsTimeWell) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('d');
  ASSERT_NE(scene, nullptr);
  LWindow* window = scene->GetWindow();
  ASSERT_NE(window, nullptr);
  fApp->fLiveRenderCommunication = 0;
  PumpFor(2.2);  // past the quiet seconds after the start
  auto* theirDate = dynamic_cast<TEditTimeView*>(window->FindPaneByID('RmTi'));
  ASSERT_NE(theirDate, nullptr);

  const double present = TTimeServices::Get().ComputerJulian();
  struct Case {
    const char* name;
    double offsetDays;  // what follows the word, none when 0
  } cases[] = {{"now", 0.0}, {"now, one day on", 1.0}};
  for (const Case& c : cases) {
    const auto report = Commands({3});
    TFlowingTime theirs;
    theirs.SetToSystemTime(true);
    theirs.WriteToValueList(report.get());
    if (c.offsetDays != 0.0) {
      LStr255 text;
      ASSERT_TRUE(report->Get(LStr255(10090, 1), text));
      report->Set(LStr255(10090, 1), ToStdString(text) + ",1", 0);
    }
    SendToProgram(report.get(), nullptr, nullptr);
    ASSERT_TRUE(Pump([&] { return theirDate->IsVisible() && std::abs(theirDate->GetJulianDate() - present - c.offsetDays) < 0.01; }))
        << c.name << ": " << theirDate->GetJulianDate();
  }
}


// The render machine's report shows in the controller's toolbar: its time in the time well
// (the controller's own time left as it is), its flow state lit on the well's indicators,
// its place, its gaze and field written as the toolbar's own displays write them, and its
// frame rate; a lost connection empties the texts.
TEST_F(DomeController, AControllerShowsWhatItsRenderMachineReportsUntilTheConnectionIsLost) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('d');
  ASSERT_NE(scene, nullptr);
  LWindow* window = scene->GetWindow();
  ASSERT_NE(window, nullptr);
  auto* controller = dynamic_cast<TDocController*>(scene->GetDomeLink());
  ASSERT_NE(controller, nullptr);
  fApp->fLiveRenderCommunication = 0;
  TSituation* situation = scene->GetSituation();
  const double own = situation->GetTime()->GetJulianDate();
  PumpFor(2.2);  // past the quiet seconds after the start

  auto* theirDate = dynamic_cast<TEditTimeView*>(window->FindPaneByID('RmTi'));
  auto* ownDate = dynamic_cast<TEditTimeView*>(window->FindPaneByID('EdTi'));
  ASSERT_NE(theirDate, nullptr);
  ASSERT_NE(ownDate, nullptr);
  EXPECT_EQ(theirDate->GetScene(), nullptr) << "the well shows no scene of this machine";
  EXPECT_EQ(ownDate->GetScene(), scene);
  EXPECT_FALSE(theirDate->IsVisible()) << "no date before the first report";

  // The render machine looks where this machine looks, from a dome of another name, with its
  // time running backward at 2025 January 1, 18h UT.
  scene->GetProjector()->SetGazeTheta(kLocalCoordinates, 0.6, false);
  scene->GetProjector()->SetGazePhi(kLocalCoordinates, 2.0, false);
  scene->Draw(nullptr);
  const auto report = Commands({3});
  TFlowingTime theirs;
  theirs.SetFlowState(kFlowBackward);
  theirs.SetJulianDirect(2460677.25, true);
  theirs.WriteToValueList(report.get());
  situation->GetLocation()->WriteToValueList(report.get());
  report->Set(LStr255(10089, 26), std::string("Velgard Dome"), 0);
  scene->WriteToValueList(report.get());
  report->Set(LStr255(10194, 2), std::string("58 fps (97%)"), 0);
  SendToProgram(report.get(), nullptr, nullptr);

  auto text = [&](PaneIDT id) {
    LPane* pane = window->FindPaneByID(id);
    Str255 shown = {0};
    if (pane != nullptr) pane->GetDescriptor(shown);
    return ToStdString(LStr255(shown));
  };
  ASSERT_TRUE(Pump([&] { return text('sTaL') == "58 fps (97%)"; })) << LogText();
  EXPECT_EQ(text('LocS'), "Velgard Dome");
  // The projector's azimuth 2.0 rad (114.6 degrees from the north, counted westward) is the
  // bearing 245.4 degrees, south-west; altitude 0.6 rad is 34.4 degrees (a dome's gaze display writes the centre of its drawing,
  // not the raw gaze, so only its azimuth is the same).
  EXPECT_EQ(text('gazS'), "SW  Az 245\xA1  Alt 34\xA1");
  EXPECT_EQ(text('gazD').substr(0, 11), text('gazS').substr(0, 11));
  const std::string field = text('fovS');
  EXPECT_FALSE(field.empty());
  EXPECT_EQ(text('fovD').rfind(field, 0), 0u) << "the width of this machine's field display";

  EXPECT_TRUE(theirDate->IsVisible());
  EXPECT_DOUBLE_EQ(theirDate->GetJulianDate(), 2460677.25);
  EXPECT_EQ(theirDate->GetUniversalDateTime().year, 2025);
  EXPECT_EQ(theirDate->GetUniversalDateTime().hour, 18);
  EXPECT_NEAR(situation->GetTime()->GetJulianDate(), own, 0.01) << "not live: this machine's time is its own";
  EXPECT_NEAR(ownDate->GetJulianDate(), own, 0.01);
  struct Lit {
    PaneIDT id;
    SInt32 value;
  } kLit[] = {{'BakD', 1}, {'StpD', 0}, {'FrwD', 0}};
  for (const Lit& lit : kLit) {
    auto* indicator = dynamic_cast<TTimeController*>(window->FindPaneByID(lit.id));
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->GetValue(), lit.value) << "indicator " << lit.id;
  }

  controller->SetLostConnection();
  ASSERT_TRUE(Pump([&] { return text('sTaL').empty(); }));
  for (PaneIDT id : {PaneIDT('LocS'), PaneIDT('gazS'), PaneIDT('fovS')}) EXPECT_EQ(text(id), "") << "pane " << id;
}

// A render machine that refuses this controller's messages (their secrets differ) writes so on
// the connection: the controller no longer counts it as connected, its status line says why,
// and its quit asks nothing about a render machine that would not obey. Once the render machine
// is heard from with the secret, it counts as linked again.
TEST_F(DomeController, AControllerItsRenderMachineRefusesIsNotShownConnected) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('d', true);
  ASSERT_NE(scene, nullptr);
  LWindow* window = scene->GetWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(LinkRenderMachine(scene)) << LogText();
  ASSERT_FALSE(fListener->Receive(1, 30.0).empty()) << "the render machine has the controller's connection";
  ASSERT_TRUE(fListener->Answer(std::string(TTCPReceiveSlaveThread::kRefusalPrefix) +
                                "the message was not signed with this machine's shared secret.\n"));

  auto status = [&] {
    Str255 shown = {0};
    if (LPane* pane = window->FindPaneByID('sTaL')) pane->GetDescriptor(shown);
    return ToStdString(LStr255(shown));
  };
  // The controller reads the refusal before it sends its next scene-information request, which
  // its drawing sends every second and a half.
  auto drawing = [&](const std::function<bool()>& condition) {
    return Pump([&] {
      scene->Draw(nullptr);
      return condition();
    });
  };
  ASSERT_TRUE(drawing([&] { return !scene->AppearsToHaveConnectedToServer(); })) << LogText();
  EXPECT_TRUE(Pump([&] { return status() == ToStdString(LStr255(10160, 6)); })) << status();
  EXPECT_TRUE(LogContains("refuses this machine's messages: Refused: the message was not signed"));
  // It goes on sending (the render machine may come to hold the secret), and is still refused.
  const std::string request = Key(10193, 2);
  fReceived.clear();
  fListener->DropConnection();
  EXPECT_TRUE(drawing([&] {
    fReceived += fListener->Receive(1, 0.005);
    return fReceived.find(request) != std::string::npos;
  })) << "a request after the refusal";
  EXPECT_FALSE(scene->AppearsToHaveConnectedToServer());

  // Quitting asks nothing about it, and tells it nothing.
  ASSERT_TRUE(InstallAlertScript("ok"));
  EXPECT_FALSE(fApp->TellRenderMachinesToQuit());
  ASSERT_TRUE(InstallAlertScript(""));
  EXPECT_EQ(ReceiveUntil(Key(10193, 9), 0.5).find(Key(10193, 9)), std::string::npos);

  // A signed message from the render machine: it holds the controller's secret now.
  SendToProgram(Commands({}).get(), nullptr, nullptr);
  EXPECT_TRUE(Pump([&] { return scene->AppearsToHaveConnectedToServer(); })) << LogText();
}

// A controller whose render machine is lost stops sending live (its toolbar switch shows it),
// unless the user's preference keeps live on for the machine's return.
TEST_F(DomeController, ALostRenderMachineTurnsLiveOffUnlessThePreferenceKeepsItOn) {
  constexpr CommandT kLiveOffWhenLostCommand = 5910;
  if (!StartedUp()) return;
  TScene* scene = StartAs('d');
  // The menu bar and its commands as the running program has them.
  fApp->InstallEventHandlers();
  fApp->MakeMenuBar();
  ASSERT_NE(scene, nullptr);
  auto* controller = dynamic_cast<TDocController*>(scene->GetDomeLink());
  ASSERT_NE(controller, nullptr);
  auto* live = dynamic_cast<LControl*>(scene->GetWindow()->FindPaneByID('LivE'));
  ASSERT_NE(live, nullptr);
  EXPECT_TRUE(fApp->GetPreferences().liveOffWhenRenderLinkLost) << "on from the factory";
  TScriptServer scripts(*fApp);
  struct Case {
    bool turnOff;
    SInt32 liveAfter;
  } kCases[] = {{true, 0}, {false, 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.turnOff);
    // The switch is the Debug menu's item, marked while on.
    if (fApp->GetPreferences().liveOffWhenRenderLinkLost != c.turnOff)
      ASSERT_TRUE(testsupport::ChooseMenuItem(kLiveOffWhenLostCommand)) << "Debug > Live Off When a Render Machine Is Lost";
    ASSERT_EQ(fApp->GetPreferences().liveOffWhenRenderLinkLost, c.turnOff);
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name = {0};
    fApp->FindCommandStatus(kLiveOffWhenLostCommand, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(mark != 0, c.turnOff);
    if (live->GetValue() == 0) EXPECT_EQ(scripts.Answer("click window LivE"), "ok");
    ASSERT_EQ(live->GetValue(), 1);
    ASSERT_TRUE(TProduct::GetProduct(true)->TransmitLiveExecute());
    controller->SetLostConnection();
    PumpFor(0.3);
    EXPECT_EQ(live->GetValue(), c.liveAfter);
    EXPECT_EQ(TProduct::GetProduct(true)->TransmitLiveExecute(), c.liveAfter == 1);
  }
}

TEST_F(DomeController, AControllerTakesNoDocumentAndKeepsOnlyItsRenderMachinesPreferences) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('d');
  ASSERT_NE(scene, nullptr);
  const double before = scene->GetProjector()->GetGazeThetaRaw();
  TValueList pan(1, 2);
  pan.SetDouble(10086, 2, 45.0, 1, 6, 0);
  const auto reply = Commands({7});
  TValueList preferences(1, 2);
  preferences.Set(LStr255("RenderMachinePreference"), LStr255("kept"), 0);
  SendToProgram(reply.get(), &pan, &preferences);
  EXPECT_TRUE(LogContains("Dropped a document list from 127.0.0.1"));
  ASSERT_TRUE(Pump([] { return TPreferenceDialog::sServerPrefs != nullptr; }));
  LStr255 kept;
  EXPECT_TRUE(TPreferenceDialog::sServerPrefs->Get(LStr255("RenderMachinePreference"), kept));
  EXPECT_DOUBLE_EQ(scene->GetProjector()->GetGazeThetaRaw(), before);
}

// File > Options > Make These the Default Options… on a live controller, answered with the
// default button: the render machines are told to store their present options as their
// defaults too; while not live nothing goes.
TEST_F(DomeController, MakingTheViewTheDefaultTellsTheRenderMachinesToStoreTheirsOnlyWhileLive) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('d');
  ASSERT_NE(scene, nullptr);
  if (LWindow* window = scene->GetWindow()) window->Activate();
  LCommander::SwitchTarget(scene);
  const std::string store = Key(10193, 10);
  struct Case {
    bool live;
    const char* answer;
    bool told;
  } kCases[] = {{false, "ok", false}, {true, "cancel", false}, {true, "ok", true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.live ? "live, " : "not live, ") + c.answer);
    // As the toolbar's live switch sets it, in the preferences too.
    TDomeSceneSharing::SetLiveCommunicationWithLV(nullptr, c.live);
    ASSERT_TRUE(InstallAlertScript(c.answer));
    ASSERT_TRUE(scene->ProcessCommand(4507, nullptr));
    PumpFor(0.1);
    const std::string sent = ReceiveUntil(store + "\" value=\"2\"", c.told ? 30.0 : 0.5);
    EXPECT_EQ(Count(fReceived, store), c.told ? 1u : 0u) << LogText();
    if (c.told) EXPECT_NE(sent.find(store + "\" value=\"2\""), std::string::npos) << sent;
  }
  ASSERT_TRUE(InstallAlertScript(""));
  TDomeSceneSharing::SetLiveCommunicationWithLV(nullptr, false);
}

// The toolbar's live switch, clicked by a script: the controlling machine sends its shared
// preferences and the whole document; at its quit it then asks whether the render machine
// quits too, and tells it only when the answer is the default button.
TEST_F(DomeController, AControllerGoesLiveFromItsToolbarAndAsksBeforeTellingItsRenderMachineToQuit) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('d', true);
  ASSERT_NE(scene, nullptr);
  const std::string quit = Key(10193, 9);
  // Nothing is on the line yet: no question, nothing sent.
  ASSERT_TRUE(InstallAlertScript("ok"));
  EXPECT_FALSE(fApp->TellRenderMachinesToQuit());
  ASSERT_TRUE(InstallAlertScript(""));

  // The render machine is there from now on.
  fApp->GetPreferences().remoteServerPort = fListener->Port();
  fApp->fRemoteServerPort = fListener->Port();
  TScriptServer scripts(*fApp);
  EXPECT_EQ(scripts.Answer("click window LivE"), "ok");
  EXPECT_TRUE(fApp->fLiveRenderCommunication);
  const std::string sent = ReceiveUntil(Key(10193, 6));
  EXPECT_NE(sent.find(Key(10193, 6)), std::string::npos) << "the shared preferences";
  ASSERT_TRUE(Pump([] { return gTCPReplyThread != nullptr && gTCPReplyThread->AnyConnectionsOpen(); }));

  struct Case {
    const char* answer;
    bool told;
  } kCases[] = {{"cancel", false}, {"ok", true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.answer);
    ASSERT_TRUE(InstallAlertScript(c.answer));
    EXPECT_EQ(fApp->TellRenderMachinesToQuit(), c.told);
    ReceiveUntil(quit, c.told ? 30.0 : 0.5);
    EXPECT_EQ(Count(fReceived, quit), c.told ? 1u : 0u);
  }
  InstallAlertScript("");
  EXPECT_FALSE(fApp->IsQuitting()) << "the question alone quits nothing";
}

// The smaller dome controller plays its movies silently once its render machine is linked
// (the render machine plays the sound): every play mutes the movie slide, and so does a
// volume set then; before the link the volume is the entry's.
TEST_F(DomeController, ADriftletLinkedToItsRenderMachineMutesItsMovies) {
  if (!StartedUp()) return;
  TestMediaRecipe recipe;
  recipe.seconds = 30;
  const std::string path = fFolders->DataPath("Movies/aurora.mov");
  fFolders->Write(path, "");
  ASSERT_TRUE(WriteTestMedia(path, recipe));
  testsupport::ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  TScene* scene = StartAs('g', true);
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(TProduct::GetProduct(true)->GetIsADriftletProduct());
  struct DisposeCache {
    ~DisposeCache() { TMoviesCache::Dispose(); }
  } disposeCache;
  fApp->GetPreferences().moviePlayerType = 1;
  fApp->GetPreferences().threadedMoviePlayback = false;
  TSingleMovieCache* entry = TMoviesCache::RefreshMoviesCache()->FindMovieWithNameAndPath(LStr255("aurora.mov"));
  ASSERT_NE(entry, nullptr);

  // Not linked: the movie plays at the entry's volume.
  ASSERT_FALSE(scene->AppearsToHaveConnectedToServer());
  ASSERT_TRUE(entry->PlayMovie(scene, 0, 0));
  ASSERT_NE(entry->GetMovie(), nullptr);
  EXPECT_TRUE(entry->IsMoviePlaying());
  EXPECT_EQ(entry->GetMovie()->GetVolume(), MoviePlayer::kFullVolume);

  // The render machine reaches the controller, which goes live with it.
  ASSERT_TRUE(LinkRenderMachine(scene)) << LogText();
  ASSERT_TRUE(entry->PlayMovie(scene, 0, 0));
  EXPECT_TRUE(entry->IsMoviePlaying());
  EXPECT_EQ(entry->GetMovie()->GetVolume(), 0);
  // A volume given to the playing movie slide stays silent too.
  auto* player = dynamic_cast<TSlidePlayer*>(scene->GetSlidePlayer(false));
  ASSERT_NE(player, nullptr);
  ASSERT_EQ(player->GetSlides().size(), 1u);
  auto* slide = dynamic_cast<TOpenGLMoviePlayer*>(player->GetSlides().front());
  ASSERT_NE(slide, nullptr);
  slide->SetVolume(0.5);
  EXPECT_EQ(entry->GetMovie()->GetVolume(), 0);
}

}  // namespace

// A picture added to the favourites of a linked dome controller tells the render machines
// to read their movies again; before a render machine has reached it, nothing goes out.
TEST_F(DomeController, ANewMediaFavouriteRefreshesTheLinkedRenderMachinesMovies) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('d', true);
  ASSERT_NE(scene, nullptr);
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  testsupport::ScratchFolder media("dome-media");
  RGBAImage picture;
  picture.width = picture.height = 4;
  picture.pixels.assign(64, 200);
  const std::string refresh = Key(10214, 25);
  ScriptedFilePanels panels;
  struct Step {
    const char* file;
    bool linked;
  };
  for (const Step step : {Step{"before.png", false}, Step{"after.png", true}}) {
    if (step.linked) ASSERT_TRUE(LinkRenderMachine(scene)) << LogText();
    const std::string path = (media.Path() / step.file).string();
    ASSERT_TRUE(WritePNG(path, picture));
    fReceived.clear();
    panels.QueueChoice(path);
    ASSERT_TRUE(document->ObeyCommand(7917, nullptr)) << "File > Add Media to Favourites…";
    ASSERT_NE(document->GetGoBrowser(), nullptr);
    EXPECT_EQ(ReceiveUntil(refresh, step.linked ? 30.0 : 0.5).find(refresh) != std::string::npos, step.linked)
        << step.file << " " << LogText();
  }
}
