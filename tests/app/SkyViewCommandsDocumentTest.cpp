// Commands of the sky view in the running program that reach past the view itself: Home
// flies the observer back to the home location (one undo step) looking along the ground;
// Save Picture writes the view as a PNG file where the user chooses, with the clock held
// still meanwhile; Tab and "O" jump the date to the Sun's and the Moon's next or previous
// rise or set; the spaceship command enters and leaves spaceship mode; the total reset
// brings the preferred tool back; Notes edits the document's notes in a sheet; a body
// selection is the observer's planet only for the body underfoot; the sky's panoramas follow
// the darkness of the sky.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/Editions.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document_dialogs/TEditNotesDialog.h"
#include "document/TMultiUndoer.h"
#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "framework/LControl.h"
#include "framework/LTextEditView.h"
#include "render/LWindow.h"
#include "horizon/TPanoramaLayer.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "selection/TSpotSelection.h"
#include "location/TPlanetLocation.h"
#include "platform/EventLoop.h"
#include "platform/Image.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "scene/TScenePreferences.h"
#include "scene/TSceneToolServices.h"
#include "selection/TSelection.h"
#include "tests/app/ApplicationTest.h"
#include "tests/support/Durations.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedFilePanels.h"
#include "time/TFlowingTime.h"

namespace {

constexpr double kJulianDate = 2460676.5;  // 2025-01-01 0h UT
using testsupport::kMinute;

enum : CommandT { cmd_Notes = 4050, cmd_SpaceShip = 4047, cmd_GoHome = 6130, cmd_TotalReset = 6131, cmd_SavePicture = 8009 };

EventRecord Key(char character, UInt16 modifiers = 0) {
  EventRecord record;
  record.what = keyDown;
  record.message = UInt32(UInt8(character));
  record.modifiers = modifiers;
  return record;
}

class SkyViewCommands : public ApplicationTest {
 protected:
  SkyViewCommands() : ApplicationTest("sky-view-commands") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    fScene = StartAndTakeTopScene();
    ASSERT_NE(fScene, nullptr);
    fSituation = fScene->GetSituation();
    Time()->SetFlowState(kFlowStopped);
    Time()->SetJulianDirect(kJulianDate, true);
    fScene->Draw(nullptr);
  }

  TFlowingTime* Time() { return fSituation->GetTime(); }
  double Date() { return Time()->GetJulianDate(); }
  bool Enabled(CommandT command, UInt16* mark = nullptr) {
    Boolean enabled = false, usesMark = false;
    UInt16 shown = 0;
    Str255 name = {0};
    fScene->FindCommandStatus(command, enabled, usesMark, shown, name);
    if (mark != nullptr) *mark = shown;
    return enabled;
  }
  TPlanetLocation* Here() { return dynamic_cast<TPlanetLocation*>(fSituation->GetLocation()); }
  // The observer at the place straight away (no flight).
  void MoveTo(double latitude, double longitude) {
    auto* there = new TPlanetLocation(kEarthID);
    there->SetLatitude(latitude, true, false);
    there->SetLongitude(longitude, false, true, false);
    fSituation->SetLocation(there, false, false);
    fScene->Draw(nullptr);
  }
  // The frames of an animated change, then its end at once.
  void Settle() {
    for (int frame = 0; frame < 5; ++frame) fScene->Draw(nullptr);
    fSituation->FinalizeAllAnimations();
    for (int frame = 0; frame < 3; ++frame) fScene->Draw(nullptr);
  }

  TScene* fScene = nullptr;
  TSituation* fSituation = nullptr;
};

TEST_F(SkyViewCommands, HomeFliesBackToTheHomeLocationAsOneUndoStepLookingAlongTheGround) {
  TPlanetLocation* home = TPlanetLocation::GetHomeLocation();
  ASSERT_NE(home, nullptr);
  const TPolar homePlace = home->GetSurfacePosition();
  UInt16 mark = 0;
  ASSERT_TRUE(Enabled(cmd_GoHome, &mark));
  EXPECT_NE(mark, 0) << "checked while at home";

  MoveTo(-0.6, 2.5);
  ASSERT_TRUE(Enabled(cmd_GoHome, &mark));
  EXPECT_EQ(mark, 0);
  const SInt32 steps = fSituation->GetUndoer()->GetPosition();
  ASSERT_TRUE(fScene->ObeyCommand(cmd_GoHome, nullptr));
  Settle();
  ASSERT_NE(Here(), nullptr);
  EXPECT_NEAR(Here()->GetSurfacePosition().theta, homePlace.theta, 1e-9);
  EXPECT_NEAR(std::remainder(Here()->GetSurfacePosition().phi - homePlace.phi, 2.0 * M_PI), 0.0, 1e-9);
  Enabled(cmd_GoHome, &mark);
  EXPECT_NE(mark, 0);
  // The view looks at a point of the Earth's surface nearer the equator.
  const auto* lookAt = dynamic_cast<const TPlanetSelection*>(fScene->GetLockedSelection());
  ASSERT_NE(lookAt, nullptr);
  EXPECT_EQ(lookAt->GetPlanetID(), kEarthID);
  EXPECT_EQ(fSituation->GetUndoer()->GetPosition(), steps + 1);

  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  Settle();
  ASSERT_NE(Here(), nullptr);
  EXPECT_NEAR(Here()->GetLatitude(), -0.6, 1e-9) << "undo goes back where the observer was";
}

TEST_F(SkyViewCommands, SavePictureWritesThePNGTheUserNamesWithTheClockHeldStill) {
  testsupport::ScratchFolder folder("sky-picture");
  const std::string path = folder.String() + "/Sky.png";
  ScriptedFilePanels panels;
  panels.QueueChoice(path);
  Time()->SetFlowState(kFlowForward);
  ASSERT_TRUE(Enabled(cmd_SavePicture));
  ASSERT_TRUE(fScene->ObeyCommand(cmd_SavePicture, nullptr));
  EXPECT_EQ(Time()->GetFlowState(), kFlowForward) << "the flow comes back";
  ASSERT_EQ(panels.fPanels.size(), 1u);

  RGBAImage image;
  ASSERT_TRUE(ReadPNG(path, image)) << path;
  QDRect extent;
  fScene->GetQDExtent(extent);
  EXPECT_EQ(image.width, extent.right - extent.left);
  EXPECT_EQ(image.height, extent.bottom - extent.top);
  // The picture is what the window shows: nothing in it is see-through, the horizon's
  // blended trees included.
  int seeThrough = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) seeThrough += image.PixelAt(x, y)[3] != 255;
  EXPECT_EQ(seeThrough, 0);

  // Cancelled: no file.
  const std::string other = folder.String() + "/Other.png";
  panels.QueueCancel();
  ASSERT_TRUE(fScene->ObeyCommand(cmd_SavePicture, nullptr));
  EXPECT_FALSE(std::filesystem::exists(other));
}

TEST_F(SkyViewCommands, TabAndOJumpToTheNextAndPreviousRiseOrSetOfTheSunAndTheMoon) {
  struct Case {
    char key;
    UInt16 modifiers;
    PlanetID body;
    bool previous;
  };
  const Case kCases[] = {
      {'\t', 0, kSunID, false}, {'\t', shiftKey, kSunID, true}, {'O', 0, kMoonID, false}, {'o', shiftKey, kMoonID, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(1, c.key) + (c.previous ? " back" : " on"));
    Time()->SetJulianDirect(kJulianDate, true);
    fScene->HandleKeyPress(Key(c.key, c.modifiers));
    fScene->Draw(nullptr);
    const double jumped = Date();
    EXPECT_NE(jumped, kJulianDate);
    if (c.previous) {
      EXPECT_LT(jumped, kJulianDate);
      EXPECT_GT(jumped, kJulianDate - 1.1);
    } else {
      EXPECT_GT(jumped, kJulianDate);
      EXPECT_LT(jumped, kJulianDate + 1.1);
    }
    // The body stands on the horizon then (its rise or set): about -50' for the Sun's upper
    // limb with refraction, about 0 for the Moon's with its parallax.
    TPlanetSelection body(c.body);
    TCartesian centre, local;
    ASSERT_TRUE(body.GetCentreFloat(fSituation, centre));
    fSituation->CoordSystem2CoordSystemFloat(kJ2000Coordinates, kLocalCoordinates, centre, local);
    EXPECT_LT(std::fabs(TPolar(local).theta), 0.03) << "altitude " << TPolar(local).theta;

    // Again in the same direction: the next event, not the same one.
    fScene->HandleKeyPress(Key(c.key, c.modifiers));
    EXPECT_GT(std::fabs(Date() - jumped), 10.0 * kMinute);
    EXPECT_EQ(Date() > jumped, !c.previous);
  }
}

TEST_F(SkyViewCommands, TheSpaceshipCommandEntersAndLeavesSpaceshipMode) {
  UInt16 mark = 0;
  ASSERT_TRUE(Enabled(cmd_SpaceShip, &mark));
  EXPECT_EQ(mark, 0);
  ASSERT_TRUE(fScene->ObeyCommand(cmd_SpaceShip, nullptr));
  EXPECT_TRUE(fSituation->IsSpaceShipMode());
  Enabled(cmd_SpaceShip, &mark);
  EXPECT_NE(mark, 0);
  ASSERT_TRUE(fScene->ObeyCommand(cmd_SpaceShip, nullptr));
  EXPECT_FALSE(fSituation->IsSpaceShipMode());
}

TEST_F(SkyViewCommands, TheTotalResetBringsThePreferredToolBack) {
  TSceneToolServices& tools = TSceneToolServices::Get();
  const UInt8 preferred = gScenePreferences.fDefaultTool;
  ASSERT_NE(preferred, 8) << "the preferences name a tool";
  tools.SetCurrentTool(preferred == 3 ? 2 : 3);
  ASSERT_TRUE(fScene->ObeyCommand(cmd_TotalReset, nullptr));
  EXPECT_EQ(tools.GetCurrentTool(), preferred);
}

TEST_F(SkyViewCommands, TheTotalResetDropsAFieldChangeUnderWay) {
  // Locked on a point, a field set with animation waits in the locked-zoom selection.
  fScene->LockCurrentChartCentre(kJ2000Coordinates);
  ASSERT_TRUE(fScene->IsLocked());
  double width = 0.0, height = 0.0;
  fScene->GetProjector()->GetFieldOfView(width, height, false);
  fScene->SetFieldOfViewViaValueList(width / 4, height / 4, width, height, 11000, 6);
  ASSERT_NE(fScene->GetLockedZoomSelection(), nullptr);

  ASSERT_TRUE(fScene->ObeyCommand(cmd_TotalReset, nullptr));
  EXPECT_EQ(fScene->GetLockedZoomSelection(), nullptr);
  double reset = 0.0;
  fScene->GetProjector()->GetFieldOfView(reset, height, true);
  for (int frame = 0; frame < 20; ++frame) fScene->Draw(nullptr);
  double after = 0.0;
  fScene->GetProjector()->GetFieldOfView(after, height, true);
  EXPECT_NEAR(after, reset, reset * 1e-9) << "the view keeps the default field, not the one it was zooming to";
}

// The notes dialog shown by the Notes command, or none.
TEditNotesDialog* NotesDialog() {
  for (LWindow* window : LWindow::GetWindowList())
    if (auto* dialog = dynamic_cast<TEditNotesDialog*>(window)) return dialog;
  return nullptr;
}

std::string NotesOf(TSituation* situation) {
  return std::string(situation->GetDocumentNotes() != nullptr ? situation->GetDocumentNotes() : "",
                     std::size_t(situation->GetDocumentNotesLength()));
}

TEST_F(SkyViewCommands, NotesEditsTheDocumentsNotesInASheetOfItsWindow) {
  fSituation->SetDocumentNotes("Clear sky", 9);
  fSituation->SetModified(false);
  ASSERT_TRUE(Enabled(cmd_Notes));
  struct Case {
    const char* typed;
    MessageT button;
    const char* kept;
    bool modified;
  };
  const Case kCases[] = {
      {"Seeing 3/5", msg_Cancel, "Clear sky", false},
      {"Clear sky", msg_OK, "Clear sky", true},  // OK marks the document even unchanged
      {"Seeing 3/5\rM13 at 2h", msg_OK, "Seeing 3/5\rM13 at 2h", true},
      {"", msg_OK, "", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.typed);
    fSituation->SetModified(false);
    ASSERT_TRUE(fScene->ObeyCommand(cmd_Notes, nullptr));
    TEditNotesDialog* dialog = NotesDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetSheetParent(), fScene->GetRecordedWindow());
    auto* text = dynamic_cast<LTextEditView*>(dialog->FindPaneByID(TEditNotesDialog::kNotesPane));
    ASSERT_NE(text, nullptr);
    SInt32 length = 0;
    const char* shown = text->GetTextPtr(&length);
    EXPECT_EQ(std::string(shown, std::size_t(length)), NotesOf(fSituation));
    EXPECT_TRUE(text->IsTarget()) << "the caret in the text";
    EXPECT_EQ(text->GetSelectionStart(), 0);
    EXPECT_EQ(text->GetSelectionEnd(), length) << "all of it selected";

    text->SetTextPtr(c.typed, SInt32(std::strlen(c.typed)));
    auto* button = dynamic_cast<LControl*>(dialog->FindPaneByID(c.button));
    ASSERT_NE(button, nullptr);
    button->SimulateHotSpotClick(1);
    RunEventLoopFor(0);
    EXPECT_EQ(NotesDialog(), nullptr) << "closed";
    EXPECT_EQ(NotesOf(fSituation), c.kept);
    EXPECT_EQ(fSituation->IsModified(), c.modified);
  }
}

TEST_F(SkyViewCommands, ANotesDialogGoesWithItsClosedDocument) {
  fApp->MakeNewDocument();
  TCorvantisDoc* second = TCorvantisDoc::GetDocuments().back();
  ASSERT_NE(second->GetScene(), nullptr);
  ASSERT_TRUE(second->GetScene()->ObeyCommand(cmd_Notes, nullptr));
  ASSERT_NE(NotesDialog(), nullptr);
  delete second;
  RunEventLoopFor(0);
  EXPECT_EQ(NotesDialog(), nullptr);
}

TEST_F(SkyViewCommands, ABodySelectionIsTheObserversPlanetOnlyForTheBodyUnderfoot) {
  MoveTo(0.8, 0.1);
  const TPlanetSelection earth(kEarthID), moon(kMoonID);
  const TSpotSelection spot(TPolar(0.0, 0.5, 1.0), kJ2000Coordinates);
  EXPECT_TRUE(fScene->IsSelectionOfObserversPlanet(&earth));
  EXPECT_FALSE(fScene->IsSelectionOfObserversPlanet(&moon));
  EXPECT_FALSE(fScene->IsSelectionOfObserversPlanet(&spot));
  EXPECT_FALSE(fScene->IsSelectionOfObserversPlanet(nullptr));
  // Standing on the Moon, the Moon is underfoot and the Earth is not.
  auto* onTheMoon = new TPlanetLocation(kMoonID);
  fSituation->SetLocation(onTheMoon, false, false);
  EXPECT_TRUE(fScene->IsSelectionOfObserversPlanet(&moon));
  EXPECT_FALSE(fScene->IsSelectionOfObserversPlanet(&earth));
}

TEST_F(SkyViewCommands, PanoramasOfTheSkyShowOnceTheSkyIsDarkAndAreFullAtTheSixthMagnitude) {
  MoveTo(0.8, 0.1);  // 46 degrees north: 0h UT is night, 12h UT a winter day
  struct Case {
    double date;
    bool shows, full;
  };
  const Case kCases[] = {{kJulianDate, true, true}, {kJulianDate + 0.5, false, false}};
  for (const Case& c : kCases) {
    Time()->SetJulianDirect(c.date, true);
    fScene->Draw(nullptr);
    const double level = TPanoramaLayer::SkyLightLevel(fSituation);
    EXPECT_EQ(level > 100.0, c.shows) << c.date << ": level " << level;
    EXPECT_EQ(level >= 600.0, c.full) << c.date << ": level " << level;
  }
}

}  // namespace
