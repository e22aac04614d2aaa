/*
 * Builds the window from the outside in: the base TStartUpWindowContext opens the system window,
 * LWindow receives its pointer, and the constructor's body then adds the situation and the scene.
 * The destructor takes the inner parts down in reverse.
 */
#include "app/TStartUpSkyWindow.h"

#include <numbers>
#include <string>

#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "platform/GLContext.h"
#include "platform/TextUtils.h"
#include "scene/TScene.h"
#include "scene/TScenePreferences.h"

namespace {

// Where the window's content starts on the desktop (pixels from the top-left of the main
// screen): clear of a menu bar, as the sky window's layout places it.
constexpr SInt16 kContentTop = 60;
constexpr SInt16 kContentLeft = 40;

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// Falls back to a built-in name when there is no product or its name is empty. The system window
// wants UTF-8, hence the conversion from Mac Roman.
std::string WindowTitleUTF8() {
  LStr255 name;
  if (const TProduct* product = TProduct::GetProduct(true)) product->GetProductName(name);
  if (name.Length() == 0) name = LStr255("Corvantis");
  return MacRomanToUTF8(name.ConstTextPtr(), name.Length());
}

}  // namespace

TStartUpSkyWindow* TStartUpSkyWindow::sOpenWindow = nullptr;

TStartUpWindowContext::TStartUpWindowContext(SInt16 width, SInt16 height) {
  // With the flag off the pointer stays null, and LWindow is made with null.
  if (LWindow::sMakeSystemWindows) {
    fOwnedWindowContext = GLContext::OpenWindow(WindowTitleUTF8(), width, height, GLPixelFormat{});
  }
}

TStartUpSkyWindow::TStartUpSkyWindow(LCommander* superCommander)
    : TStartUpWindowContext(kWidth, kHeight), LWindow(fOwnedWindowContext.get()) {
  SetSuperCommander(superCommander);
  SetAttribute(windAttr_CloseBox | windAttr_TitleBar | windAttr_Resizable | windAttr_Zoomable | windAttr_Targetable);
  LStr255 title;
  if (const TProduct* product = TProduct::GetProduct(true)) product->GetProductName(title);
  SetDescriptor(title);
  // In the order top, left, bottom, right: 60, 40, 760, 1064.
  DoSetBounds(Rect{kContentTop, kContentLeft, SInt16(kContentTop + kHeight), SInt16(kContentLeft + kWidth)});
  Hide();

  // Made before the scene, which is given a plain pointer to it.
  fSituation = std::make_unique<TSituation>(this);

  SPaneInfo pane;
  pane.paneID = kScenePaneID;
  pane.width = kWidth;
  pane.height = kHeight;
  pane.visible = true;
  pane.enabled = true;
  pane.bindLeft = pane.bindTop = pane.bindRight = pane.bindBottom = true;
  SViewInfo view;
  view.imageWidth = kWidth;
  view.imageHeight = kHeight;
  // The home view: the home gaze of the preferences, the default field.
  fScene = new TScene(pane, view, fSituation.get(), gScenePreferences.fHomeGazeAltitude * kRadiansPerDegree,
                      gScenePreferences.fHomeGazeAzimuth * kRadiansPerDegree, -1.0, -1.0, true);
  fScene->PutInside(this);
  fScene->PlaceInSuperImageAt(0, 0);
  fScene->SetSuperCommander(this);
  fScene->FinishCreate();
  sOpenWindow = this;
}

TStartUpSkyWindow::~TStartUpSkyWindow() {
  // Cleared only if it still points here, so a window opened later stays registered.
  if (sOpenWindow == this) sOpenWindow = nullptr;
  // Deleted by hand because fSituation, a member, would go before the LWindow base deletes its
  // panes, leaving the scene with a dead situation.
  delete fScene;
  fScene = nullptr;
  fSituation.reset();
}
