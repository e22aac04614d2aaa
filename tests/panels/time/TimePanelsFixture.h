#pragma once
// The date and time display in a sky view's window for the time panels' tests: a situation
// at a place on the Earth two hours east of Greenwich (no daylight saving), its scene, and
// the display in either form bound to the scene; a clock of key presses the test moves, the
// universal-time preference the test sets, and the interface pictures of the source tree in
// a data folder of the test's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "bodies/PlanetTypes.h"
#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/strings/LStringBytes.h"
#include "location/TPlanetLocation.h"
#include "panels/time/TEditTimeView.h"
#include "panels/time/TTimeField.h"
#include "panels/time/TTimePanelServices.h"
#include "platform/EventLoop.h"
#include "render/LCommander.h"
#include "render/TUITexture.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScopedFolders.h"
#include "time/TFlowingTime.h"
#include "ui/fields/TFieldServices.h"
#include "render/TThemeManager.h"
#include "tests/support/ui/ThemeFolders.h"

namespace timepanelstest {

constexpr double kZoneSeconds = 7200.0;

class KeyClock : public TFieldServices {
 public:
  UInt32 Ticks() override { return fTicks; }
  UInt32 fTicks = 100000;
};

class UniversalTimePreference : public TTimePanelServices {
 public:
  bool ShowsUniversalTime() override { return fOn; }
  bool fOn = false;
};

class TimePanels : public scenetest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    fFolders = std::make_unique<testsupport::ScopedFolders>("timepanels");
    namespace fs = std::filesystem;
    const fs::path interface = fs::path(fFolders->DataPath("Interface"));
    fs::create_directories(interface);
    for (const auto& entry : fs::directory_iterator(fs::path(testsupport::SourceFolder()) / "data" / "interface")) {
      if (entry.path().extension() == ".png") fs::copy_file(entry.path(), interface / entry.path().filename());
    }
    testsupport::WriteThemeFolder(fFolders->DataPath(""), "Default", testsupport::ThemeFileText("Default", 1));
    testsupport::ReloadThemes();
    TFieldServices::Set(&fKeys);
    TTimePanelServices::Set(&fUniversal);
    LCommander::ForceTargetSwitch(nullptr);
    fSituation = NewSituation();
    auto* place = new TPlanetLocation(kEarthID);
    fSituation->SetLocation(place, false, false);
    fSituation->GetLocation()->SetTimeZoneSeconds(long(kZoneSeconds));
    fSituation->GetLocation()->SetDST(false);
    fScene = NewScene(fSituation, 200, 100);
  }
  void TearDown() override {
    LCommander::ForceTargetSwitch(nullptr);
    TFieldServices::Set(nullptr);
    TTimePanelServices::Set(nullptr);
    TThemeManager::Reset();
    SceneTest::TearDown();
    fFolders.reset();
  }

  // The display at (left 0, top 320) of the window, bound to the scene.
  TEditTimeView* MakeView(bool editText, bool showDST = false, SInt16 width = 320, SInt16 height = 32) {
    SPaneInfo info;
    info.paneID = TEditTimeView::kPaneID;
    info.width = width;
    info.height = height;
    info.visible = info.enabled = true;
    auto* view = new TEditTimeView(info, SViewInfo(), fWindow.get(), editText, true, showDST, true, true, false);
    view->PutInside(fWindow.get());
    view->PlaceInSuperImageAt(0, 320, false);
    view->FinishCreate();
    view->SetScene(fScene);
    return view;
  }
  double Julian() const { return fSituation->GetTime()->GetJulianDate(); }
  void SetJulian(double jd) { fSituation->GetTime()->SetJulianDate(jd); }
  static EventRecord Key(UInt8 c, UInt16 modifiers = 0) {
    EventRecord e;
    e.what = keyDown;
    e.message = c;
    e.modifiers = modifiers;
    return e;
  }
  void Press(UInt8 c) { LCommander::GetTarget()->ProcessKeyPress(Key(c)); }
  void Undo() { ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr)); }
  TTimeField* Field(TEditTimeView* view, PaneIDT id) {
    TTimeField* field = view->FindField(id);
    EXPECT_NE(field, nullptr);
    return field;
  }
  static std::string Text(const TTimeField* field) {
    LStr255 text;
    field->GetTimeDescriptor(text);
    return ToStdString(text);
  }

  std::unique_ptr<testsupport::ScopedFolders> fFolders;
  KeyClock fKeys;
  UniversalTimePreference fUniversal;
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
};

}  // namespace timepanelstest
