#pragma once
// The solar-weather panel in a sky view's fixture: a scratch data folder with the list file
// and images the test writes, the panel made from its layout beside a scene, the internet
// object with a loopback web server serving fixture pictures, and recorders of the panel's
// alerts, its place question and the slide commands the scene is handed.

#include <memory>
#include <string>
#include <vector>

#include "foundation/system/TProduct.h"
#include "internet/solar_weather/TImageViewerWindow.h"
#include "scene/TSceneSlideShow.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/LocalWebServer.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/Text.h"

class TSolarObjectItem;
class TSolarWeatherPanel;
class TValueList;

namespace solarweathertest {

// The slide commands the scenes' slide players received, copied: while a test runs, every
// scene's slide player is a recorder that writes into the test's list.
class RecordingSlides {
 public:
  void Install();
  void Remove();
  std::vector<std::shared_ptr<TValueList>> fCommands;

 private:
  TSceneSlideShow::Maker fPreviousMaker = nullptr;
};

// A dome edition, with or without a spherical screen.
class DomeEdition : public TProduct {
 public:
  bool GetIsADomeProduct() const override { return true; }
  bool GetIsADriftmarkProduct() const override { return true; }
  bool HasSphericalScreen() const override { return fSpherical; }
  bool fSpherical = true;
};

struct ListEntry {
  long number;
  SInt32 id, parent;
  bool group;
  std::string name;
  std::string address;  // image rows
  std::string description = {};  // image rows; none when empty
};

class SolarWeatherTest : public scenetest::SceneTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The list file in the data folder's solar-weather folder, entries in the order given.
  void WriteList(const std::vector<ListEntry>& entries);
  // A PNG picture of w x h pixels, all of one colour, at a path of the data folder's
  // solar-weather folder (or anywhere with a full path); its bytes.
  std::string WritePicture(const std::string& name, int width, int height, UInt8 red = 200);
  std::string WeatherPath(const std::string& name) const;
  // The panel from its layout beside the fixture's scene, given the scene.
  TSolarWeatherPanel* MakePanel();
  TSolarObjectItem* Image(SInt32 id) const;
  // The panel with one wide picture (id 11) already fetched, shown in a viewer window; the
  // window, or none.
  TImageViewerWindow* ShowWidePicture();
  // Runs the event loop until no download is left (at most 10 s).
  bool WaitForDownloads();

  std::unique_ptr<testsupport::ScopedFolders> fFolders;
  std::unique_ptr<testsupport::LocalWebServer> fServer;
  RecordingSlides fSlides;
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
  TSolarWeatherPanel* fPanel = nullptr;  // owned by the window

  static std::vector<std::string> sAlerts;
  static int sQuestions;
  static bool sAllowPlace;
};

// The text value of a command key (list, item), "" when absent.
std::string Value(const TValueList& list, SInt16 strings, SInt16 item);

}  // namespace solarweathertest
