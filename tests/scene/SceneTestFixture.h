#pragma once
// Helpers of the sky-view tests: a window whose scenes draw into their frame buffers (no
// window of the window system), layers that log their two passes, a scene that logs the
// hooks of the drawing pass, a planets handler whose bodies count their evaluations, an
// edition profile the test sets, and a fixture that sets the program-wide state up and
// takes it down again.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetDisplay.h"
#include "foundation/files/LStream.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TProduct.h"
#include "layers/TLHList.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "layers/TPlanetDataInterface.h"
#include "layers/TPlanetLayerInterface.h"
#include "render/LWindow.h"
#include "render/TOpenGLColour.h"
#include "scene/TScene.h"
#include "scene/TSceneViewServices.h"
#include "tests/support/situation/CountingPlanets.h"

class TSituation;
class TStaticPlanet;

namespace scenetest {

using Log = std::vector<std::string>;

// A layer that logs "calculate <id>" and "draw <id>" (with " animation" for the frames of
// an animation) into its handler's log.
class LoggingLayer : public TLayer {
 public:
  LoggingLayer(TSituation* situation, TLayerHandler* handler, Log* log);
  void CalculateLayer(TScene* scene, const QDRect& frame, unsigned char flag) override;
  void DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) override;
  Log* fLog;
};

class LoggingHandler : public TLayerHandler {
 public:
  LoggingHandler(SInt32 handlerID, SInt32 drawingOrder, Log* log) : TLayerHandler(handlerID, drawingOrder), fLog(log) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new LoggingLayer(situation, this, fLog); }
  Log* fLog;
};

// A layer that clears the frame to black and paints a 5 x 5 red square where the scene
// shows the situation's Moon.
class MarkerLayer : public TLayer {
 public:
  MarkerLayer(TSituation* situation, TLayerHandler* handler) : TLayer(situation, handler) {}
  void DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) override;
  // The direction from the observer to the Moon (equator of date).
  static TCartesian MoonDirection(TSituation* situation);
};

class MarkerHandler : public TLayerHandler {
 public:
  MarkerHandler() : TLayerHandler(500, 500) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new MarkerLayer(situation, this); }
};

// A layer that clears the frame to black, drawn before everything else (drawing order 100).
class ClearToBlackLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) override;
};

class ClearToBlackHandler : public TLayerHandler {
 public:
  ClearToBlackHandler() : TLayerHandler(100, 100) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new ClearToBlackLayer(situation, this); }
};

// A layer that asks every body for its position seen from the observer and the frames for
// a direction in each sky system, as drawing layers do.
class ConsumingLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void CalculateLayer(TScene* scene, const QDRect& frame, unsigned char flag) override;
  void DrawLayer(TScene*, const VRect&, unsigned char) override {}
};

class ConsumingHandler : public TLayerHandler {
 public:
  ConsumingHandler(SInt32 id, SInt32 order) : TLayerHandler(id, order) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new ConsumingLayer(situation, this); }
};

// A scene that logs the hooks of its drawing pass into the same log as the layers.
class LoggingScene : public TScene {
 public:
  LoggingScene(TSituation* situation, SInt16 width, SInt16 height, Log* log);

 protected:
  void DrawSeeThroughHorizon(const QDRect& rect, bool animationFrame) override;
  void DrawNamesBeforePlanets() override;
  void DrawNamesAfterPlanets() override;
  void DrawUndrawnLabelPatches() override;
  void FlushStars() override;

 private:
  Log* fLog;
};

// Pane and view information of a shown, enabled pane of that size at (0, 0).
SPaneInfo PaneOfSize(SInt16 width, SInt16 height);

// The edition profile, with the answers the frame loop asks for.
class TestEdition : public TProduct {
 public:
  bool GetIsLumenvault() const override { return fRenderMachine; }
  bool GetIsADomeProduct() const override { return fDome; }
  bool GetIsSceneSquare() const override { return fSquare; }
  char GetProductChar() const override { return fProductChar; }
  bool fRenderMachine = false;
  bool fDome = false;
  bool fSquare = false;
  char fProductChar = 0;
};

class MessageRecorder : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override;
  int Count(SInt32 number) const;
  std::vector<SInt32> fMessages;
};

// Stand-ins that record what the scene asked of the subsystems not built yet.
class RecordingViewServices : public TSceneViewServices {
 public:
  void ShiftLocationByDrag(TScene*, FPoint from, FPoint to) override { fShifts.push_back({from, to}); }
  struct Shift {
    FPoint from, to;
  };
  std::vector<Shift> fShifts;
};

// The program-wide state of every scene test: the window hooks of the drawers, a registry
// installed as the application's (filled by the test before it makes situations), the
// factory scene preferences, the plain stand-ins, a window of 400 x 300 pixels shown.
// What every sky-view test needs first, which the test runner's environment sets up and
// takes down: the state folders of the run and the hooks through which the drawers see the
// class library's panes. A program without the test runner (a benchmark) calls them itself.
void SetUpSceneEnvironment();
void TearDownSceneEnvironment();

// The size of a scene in the fixture's window unless a test asks for another, pixels.
constexpr SInt16 kSceneWidth = 400;
constexpr SInt16 kSceneHeight = 300;

class SceneTest : public ::testing::Test {
 protected:
  // Made and destroyed where TSituation is complete: the fixture owns its situations.
  SceneTest();
  ~SceneTest() override;
  void SetUp() override;
  void TearDown() override;

  // A new situation (owned by the fixture, made after the handlers are registered) whose
  // time stands still at J2000.0.
  TSituation* NewSituation();
  // A scene in the fixture's window (owned by the window), shown; its drawer is set up.
  TScene* NewScene(TSituation* situation, SInt16 width = kSceneWidth, SInt16 height = kSceneHeight);
  // Puts a scene made by the test into the fixture's window at (0, 0) and shows it, without
  // the frame around its extent.
  TScene* Place(TScene* scene);
  // The colour the scene's drawer holds at a pane pixel (x right, y down).
  TOpenGLColour PixelAt(TScene* scene, int x, int y);

  std::unique_ptr<TLHList> fRegistry;
  std::unique_ptr<LWindow> fWindow;
  std::vector<std::unique_ptr<TSituation>> fSituations;
};

}  // namespace scenetest
