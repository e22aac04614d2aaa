// Every change of a situation as a value list, with multi-level undo and redo: pans and
// zooms read by the scene, a lock, option changes, the whole-document snapshot for
// selection changes, and the pan and zoom actions that act on the scene's projector.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DocumentTestFixture.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TDocumentSceneServices.h"
#include "document/TMultiUndoer.h"
#include "document/TSituation.h"
#include "document/TUberAction.h"
#include "document/TZoomAction.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/FPoint.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "projection/TLocalizer.h"
#include "projection/TFlatProjector.h"
#include "render/LCommander.h"
#include "render/TSceneServices.h"
#include "selection/TSelectionList.h"
#include "tests/support/selection/NamedSelection.h"

using testsupport::NamedSelection;

namespace {

// The same double to the bit.
::testing::AssertionResult SameBits(double a, double b) {
  // Stricter than ==, which takes 0.0 and -0.0 as equal. A last-digit loss on the way through a
  // value list fails here, where a tolerance would hide it.
  if (std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " and " << b << " differ in their bits";
}

// The keys under which the stand-in scene reads and writes its view.
const LStr255 kAltitudeKey("TestScene_GazeAltitude");
const LStr255 kAzimuthKey("TestScene_GazeAzimuth");
const LStr255 kWidthKey("TestScene_FieldWidth");
const LStr255 kHeightKey("TestScene_FieldHeight");

// One scene showing every situation: its gaze and field (radians) as the value lists carry
// them, its lock, and a real flat projector for the pan and zoom actions.
class SceneStandIn : public TDocumentSceneServices, public TSceneServices {
 public:
  // The situation has to exist first, because the projector is built on its localizer.
  explicit SceneStandIn(TSituation* situation)
      : fSituation(situation), fProjector(FPoint{600.0, 800.0}, 0.4, 1.1, situation->GetLocalizer()) {}

  // The pointer serves as a handle and nothing more: the overrides here ignore the scene they are
  // given. No TScene member may be used through it, as there is no TScene behind it.
  TScene* Scene() { return reinterpret_cast<TScene*>(this); }
  TScene* GetSceneOfSituation(TSituation*) override { return Scene(); }
  TSituation* GetSituationOfScene(TScene*) override { return fSituation; }
  TScene* GetActiveScene() override { return Scene(); }
  bool IsSceneVisible(TScene*) override { return true; }
  TProjector* GetProjectorOfScene(TScene*) override { return &fProjector; }
  TSelection* GetLockedSelection(TScene*) override { return fLocked.get(); }
  void SetLocked(TScene*, TSelection* selection) override {
    // Keeps a clone, so the caller still owns the selection it passed. Null unlocks the scene.
    fLocked.reset(selection != nullptr ? selection->Clone() : nullptr);
  }
  // A key the list lacks leaves its field as it stands, so a pan's list moves the gaze and not the
  // field of view.
  void ReadSceneFromValueList(TScene*, TValueList* list) override {
    list->GetDouble(kAltitudeKey, fAltitude);
    list->GetDouble(kAzimuthKey, fAzimuth);
    list->GetDouble(kWidthKey, fWidth);
    list->GetDouble(kHeightKey, fHeight);
    // A selection at index 0 is the lock, and the scene takes ownership of the new object. With
    // neither a selection nor the unlock mark in the list, the present lock stays.
    if (TSelection* locked = TSelection::CreateSelection(list, 0))
      fLocked.reset(locked);
    else if (TSelection::SetLockedToNULL(list))
      fLocked.reset();
  }
  // Turns a change into its reverse: the list keeps its set of keys and receives the scene's
  // present values. A list with altitude 0.7 and an azimuth, met while the altitude is 0.3, comes
  // back with 0.3 and the present azimuth; no width or height is added.
  void WriteScenePresentValues(TScene*, TValueList* list) override {
    // 18 significant digits: every double comes back to the bit.
    const auto present = [list](const LStr255& key, double value) {
      if (list->FindPair(key) != nullptr) list->SetDouble(key, value, 1, 18, 0);
    };
    present(kAltitudeKey, fAltitude);
    present(kAzimuthKey, fAzimuth);
    present(kWidthKey, fWidth);
    present(kHeightKey, fHeight);
    LStr255 lockClass;
    TSelection::CreateLabel(kSelectionKeyStrings, kSelectionClassField, lockClass, 0);
    const LStr255 unlock(kSelectionKeyStrings, kNoLockedSelectionKey);
    // Neither form of the lock is in the list, so the change is not about locking and the lock
    // must not be added to it.
    if (list->FindPair(lockClass) == nullptr && list->FindPair(unlock) == nullptr) return;
    if (fLocked != nullptr) {
      // The two forms exclude each other, so the one that no longer applies is removed before the
      // other is written.
      list->DeleteEntry(unlock);
      fLocked->WriteToValueList(list, 0);
    } else {
      // With the class entry gone, CreateSelection finds nothing to make and the reader goes on to
      // the unlock mark. A list that locks Mars, met by an unlocked scene, thus becomes one that
      // unlocks.
      list->DeleteEntry(lockClass);
      list->SetBoolean(unlock, true, 0);
    }
  }

  TSituation* fSituation;
  TFlatProjector fProjector;
  std::unique_ptr<TSelection> fLocked;
  // Start values that need up to 17 digits. This one is the double just above 0.3: written with 15
  // digits it would come back as 0.3 and fail SameBits.
  double fAltitude = 0.30000000000000004;
  double fAzimuth = 1.2345678901234567;
  double fWidth = 0.8726646259971648;
  double fHeight = 0.6544984694978736;
};

// A document whose snapshot holds its situation's selections (by name) and a counter of
// its own that nothing else touches.
class SnapshotDocument : public TCorvantisDoc {
 public:
  using TCorvantisDoc::TCorvantisDoc;
  // Layout: the counter, the number of selections, then for each one the length of its name and
  // the bytes without a terminator. ReadFromOlderStream has to follow the same order and sizes.
  void WriteToOlderStream(LStream& stream, SInt32 version) override {
    EXPECT_EQ(version, 33);
    const TSelectionList& list = GetSituation()->GetSelections();
    const SInt32 count = static_cast<SInt32>(list.GetCount());
    stream.WriteBlock(&fCounter, sizeof fCounter);
    stream.WriteBlock(&count, sizeof count);
    for (ArrayIndexT i = 1; i <= count; ++i) {
      // The cast holds because the tests put nothing but NamedSelection objects into the
      // situation.
      const std::string& name = static_cast<NamedSelection*>(list[i])->Name();
      const SInt32 length = static_cast<SInt32>(name.size());
      stream.WriteBlock(&length, sizeof length);
      stream.WriteBlock(name.data(), length);
    }
  }
  void ReadFromOlderStream(LStream& stream, SInt32 version) override {
    EXPECT_EQ(version, 33);
    SInt32 count = 0;
    stream.ReadBlock(&fCounter, sizeof fCounter);
    stream.ReadBlock(&count, sizeof count);
    // Clears the present selections first, so the snapshot replaces them and does not add to them.
    GetSituation()->SetSelected(nullptr);
    for (SInt32 i = 0; i < count; ++i) {
      SInt32 length = 0;
      stream.ReadBlock(&length, sizeof length);
      // The string gets its full size before the read, because ReadBlock writes straight into its
      // characters.
      std::string name(static_cast<std::size_t>(length), ' ');
      stream.ReadBlock(name.data(), length);
      NamedSelection selection(name);
      // The selection is a local of this pass and gone at its end, so the situation has to keep a
      // copy.
      GetSituation()->AddSelection(&selection, false, true);
    }
  }
  SInt32 fCounter = 0;
};

class SituationChangesTest : public DocumentTest {
 protected:
  // The order counts: the handler enters the registry before the situation is built, so that the
  // situation has a layer 9000. The scene needs the situation, and it is set as the service for
  // both interfaces last.
  void SetUp() override {
    DocumentTest::SetUp();
    NamedSelection::Register();
    fStars = new OptionsHandler(9000, 9000, "Stars");
    fRegistry->AddLayerHandler(fStars);
    fSituation = std::make_unique<TSituation>();
    fScene = std::make_unique<SceneStandIn>(fSituation.get());
    TDocumentSceneServices::Set(fScene.get());
    TSceneServices::Set(fScene.get());
  }
  // Takes things down in reverse. The services let go of the scene before it is deleted, and the
  // scene goes before the situation it points to. The recent selections are shared by all
  // situations, so they are emptied to keep them out of the next test.
  void TearDown() override {
    TDocumentSceneServices::Set(nullptr);
    TSceneServices::Set(nullptr);
    fScene.reset();
    fSituation.reset();
    TSituation::GetRecentSelections().DeleteAll();
    DocumentTest::TearDown();
  }

  bool Undo() { return fSituation->ObeyCommand(cmd_Undo, nullptr); }
  bool Redo() { return fSituation->ObeyCommand(cmd_Redo, nullptr); }
  // The flag starts as false, so true can come only from the situation's answer.
  bool Enabled(CommandT command) {
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name = {0};
    fSituation->FindCommandStatus(command, enabled, usesMark, mark, name);
    return enabled;
  }

  // A pan (the gaze) or a zoom (the field) made through the situation with undo.
  void Pan(double altitude, double azimuth) {
    TValueList* list = new TValueList(static_cast<unsigned char>(1), 2L);
    list->SetDouble(kAltitudeKey, altitude, 1, 18, 0);
    list->SetDouble(kAzimuthKey, azimuth, 1, 18, 0);
    fSituation->ExecuteValueListWithUndo(list, 11000, kPanTextItem, false, false, nullptr);
    // The call takes over the list and sets the caller's pointer to null, so the list must be
    // neither used nor deleted afterwards.
    EXPECT_EQ(list, nullptr);
  }
  void Zoom(double width, double height) {
    TValueList* list = new TValueList(static_cast<unsigned char>(1), 2L);
    list->SetDouble(kWidthKey, width, 1, 18, 0);
    list->SetDouble(kHeightKey, height, 1, 18, 0);
    fSituation->ExecuteValueListWithUndo(list, 11000, kZoomTextItem, false, false, nullptr);
  }
  // The key belongs to the star layer's options and is none of the scene's four, so this change
  // goes through the layers and leaves the view alone.
  void Brighten(double brightness) {
    LStr255 key;
    TValueList* list = new TValueList(static_cast<unsigned char>(1), 2L);
    list->SetDouble(Stars()->CreateLabel(kOptionKeyStrings, kBrightnessKey, key), brightness, 1, 18, 0);
    fSituation->ExecuteValueListWithUndo(list, LStr255("Redo Brighten"), LStr255("Undo Brighten"));
  }
  // Looked up afresh at each call, so no pointer is kept into a situation that a test may replace.
  TOptions* Stars() const { return static_cast<TOptions*>(fSituation->FindLayer(9000)->GetOptions()); }

  OptionsHandler* fStars = nullptr;
  std::unique_ptr<TSituation> fSituation;
  std::unique_ptr<SceneStandIn> fScene;
};

TEST_F(SituationChangesTest, APanIsUndoneToTheBitAndRedone) {
  const double altitude = fScene->fAltitude;
  const double azimuth = fScene->fAzimuth;
  Pan(0.7071067811865476, 2.718281828459045);
  EXPECT_TRUE(fSituation->IsModified());
  EXPECT_TRUE(SameBits(fScene->fAltitude, 0.7071067811865476));
  ASSERT_TRUE(Undo());
  EXPECT_TRUE(SameBits(fScene->fAltitude, altitude));
  EXPECT_TRUE(SameBits(fScene->fAzimuth, azimuth));
  EXPECT_TRUE(SameBits(fScene->fWidth, 0.8726646259971648)) << "the field was not part of the change";
  ASSERT_TRUE(Redo());
  EXPECT_TRUE(SameBits(fScene->fAltitude, 0.7071067811865476));
  EXPECT_TRUE(SameBits(fScene->fAzimuth, 2.718281828459045));
}

TEST_F(SituationChangesTest, ChangesAreUndoneInTurnAndANewChangeClearsRedo) {
  // Set directly on the options, past the undoer. It is the value the last undo returns to and
  // does not count as a step: three changes follow, and the count is 3.
  Stars()->SetBrightness(0.5);
  Brighten(0.9);
  Pan(-0.25, 4.0);
  Zoom(0.017453292519943295, 0.013089969389957472);
  EXPECT_EQ(fSituation->GetUndoer()->GetCount(), 3);
  EXPECT_TRUE(Undo());
  EXPECT_TRUE(SameBits(fScene->fWidth, 0.8726646259971648));
  EXPECT_TRUE(SameBits(fScene->fHeight, 0.6544984694978736));
  // The steps come off from the newest: zoom, then pan, then brightness. Each undo touches only
  // the keys of its own list.
  EXPECT_TRUE(SameBits(fScene->fAltitude, -0.25)) << "only the zoom is undone";
  EXPECT_TRUE(Undo());
  EXPECT_TRUE(SameBits(fScene->fAltitude, 0.30000000000000004));
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Stars()->GetBrightness(), 0.5);
  EXPECT_FALSE(Enabled(cmd_Undo));

  EXPECT_TRUE(Redo());
  EXPECT_EQ(Stars()->GetBrightness(), 0.9);
  EXPECT_TRUE(Enabled(cmd_Redo));
  // At this point one step is redone and two are still undone. The new pan drops those two and
  // adds itself, which gives the count of 2.
  Pan(1.0, 1.0);
  EXPECT_FALSE(Enabled(cmd_Redo)) << "the new change drops the undone ones";
  EXPECT_EQ(fSituation->GetUndoer()->GetCount(), 2);
  EXPECT_TRUE(Undo());
  // The dropped pan to -0.25 leaves no trace: the new pan started from the first altitude and
  // returns to it, while the redone brightness stays.
  EXPECT_TRUE(SameBits(fScene->fAltitude, 0.30000000000000004));
  EXPECT_EQ(Stars()->GetBrightness(), 0.9);
}

TEST_F(SituationChangesTest, ALockIsUndoneAndRedone) {
  NamedSelection mars("Mars");
  // Not the state of a plain selection, and compared on its own below, so that the redo is seen to
  // bring it back as well.
  mars.SetZoomState(kZoomStateZoom);
  TValueList* list = new TValueList(static_cast<unsigned char>(1), 2L);
  // Index 0 is the place of the lock; selections that belong to the selection list are numbered
  // from 1.
  mars.WriteToValueList(list, 0);
  fSituation->ExecuteValueListWithUndo(list, LStr255("Redo Lock"), LStr255("Undo Lock"));
  ASSERT_NE(fScene->fLocked, nullptr);
  EXPECT_TRUE(fScene->fLocked->AreEqual(&mars));
  EXPECT_TRUE(Undo());
  // The scene was free when the change was made, so the reverse list carries the unlock mark in
  // place of a selection.
  EXPECT_EQ(fScene->fLocked, nullptr) << "unlocked again";
  EXPECT_TRUE(Redo());
  ASSERT_NE(fScene->fLocked, nullptr);
  EXPECT_TRUE(fScene->fLocked->AreEqual(&mars));
  EXPECT_EQ(fScene->fLocked->GetZoomState(), kZoomStateZoom);
}

TEST_F(SituationChangesTest, TheHistoryKeepsTheUndoLimit) {
  // The limit is static and would reach into other tests, so it is saved here and put back at the
  // end.
  const SInt32 saved = TMultiUndoer::GetUndoLimit();
  TMultiUndoer::SetUndoLimit(2);
  // A new situation, so that its undoer is built under the limit of 2.
  fSituation = std::make_unique<TSituation>();
  // The scene holds a plain pointer, and the situation it pointed to was deleted by the line
  // above.
  fScene->fSituation = fSituation.get();
  Pan(0.1, 0.1);
  Pan(0.2, 0.2);
  Pan(0.3, 0.3);
  // Three calls for two remaining steps: the altitude goes from 0.3 to 0.2 to 0.1, and the third
  // call finds nothing to undo.
  for (int i = 0; i < 3; ++i) Undo();
  EXPECT_TRUE(SameBits(fScene->fAltitude, 0.1)) << "the first pan has left the history";
  TMultiUndoer::SetUndoLimit(saved);
}

TEST_F(SituationChangesTest, ASelectionChangeIsUndoneFromTheWholeDocument) {
  SnapshotDocument document(fSituation.get());
  NamedSelection venus("Venus");
  // Added directly and not recorded, so Venus is the state the undo has to return to.
  fSituation->AddSelection(&venus, false, true);
  NamedSelection mars("Mars");
  // The counter is 1 when the snapshot is taken. No value list knows about it, so only a restored
  // snapshot can bring it back.
  document.fCounter = 1;
  fSituation->SetSelectedViaValueList(&mars, false, true);
  ASSERT_EQ(fSituation->GetNumberOfSelections(), 1);
  EXPECT_TRUE(fSituation->IsSelected(&mars));
  // The change is recorded as an action that holds the document, not as a list with its reverse.
  auto* action = dynamic_cast<TUberAction*>(fSituation->GetUndoer()->GetAction());
  ASSERT_NE(action, nullptr);
  LStr255 redo, undo;
  action->GetDescription(redo, undo);
  EXPECT_EQ(Text(undo), "Undo Select Mars");

  document.fCounter = 2;  // a change the list never made
  // Undo first stores the present document, counter 2, for the redo and then reads the old one,
  // counter 1. That is why the redo below ends at 2 and not at 1.
  EXPECT_TRUE(Undo());
  EXPECT_TRUE(fSituation->IsSelected(&venus));
  EXPECT_FALSE(fSituation->IsSelected(&mars));
  EXPECT_EQ(document.fCounter, 1) << "the snapshot restores everything it holds";
  EXPECT_TRUE(Redo());
  EXPECT_TRUE(fSituation->IsSelected(&mars));
  EXPECT_FALSE(fSituation->IsSelected(&venus));
  EXPECT_EQ(document.fCounter, 2);
}

// An edition that draws hour-angle lines.
class HourAngleEdition : public TProduct {
 public:
  bool AllowHourAngleDrawing() const override { return true; }
};

TEST_F(SituationChangesTest, HourAngleChangesAreMadeButNotRecorded) {
  TProduct::SetProduct(new HourAngleEdition());
  NamedSelection sirius("Sirius", true);
  fSituation->SetDrawHourAngleViaValueList(&sirius, true);
  EXPECT_TRUE(fSituation->IsDrawingHourAngle(&sirius));
  NamedSelection plain("Plain");
  // Plain is made without the second argument that Sirius has, and the request for it is ignored
  // without an error.
  fSituation->SetDrawHourAngleViaValueList(&plain, true);
  EXPECT_FALSE(fSituation->IsDrawingHourAngle(&plain));
  fSituation->SetDrawHourAngleViaValueList(&sirius, false);
  EXPECT_FALSE(fSituation->IsDrawingAnyHourAngles());
  fSituation->SetDrawHourAngleViaValueList(&sirius, true);
  fSituation->SetClearAllHourAngleSelectionsViaValueList();
  EXPECT_FALSE(fSituation->IsDrawingAnyHourAngles());
  // The calls above changed the situation several times, yet none of them left a step to undo.
  EXPECT_EQ(fSituation->GetUndoer()->GetCount(), 0);
  TProduct::SetProduct(nullptr);
  fSituation->SetDrawHourAngleViaValueList(&sirius, true);
  EXPECT_FALSE(fSituation->IsDrawingAnyHourAngles()) << "an edition without hour angles reads none";
}

TEST_F(SituationChangesTest, SelectionListsComeBackInReverseOrder) {
  TValueList list(static_cast<unsigned char>(1), 2L);
  // The count says how many numbered entries to read, here 2 and 1. First is written under 2 and
  // Second under 1, and Second ends up at position 1 of the situation's list.
  list.SetInt32(kChangeKeys, kSelectionCountKey, 2, 0);
  NamedSelection("First").WriteToValueList(&list, 2);
  NamedSelection("Second").WriteToValueList(&list, 1);
  fSituation->ExecuteValueList(&list);
  ASSERT_EQ(fSituation->GetNumberOfSelections(), 2);
  EXPECT_EQ(static_cast<NamedSelection*>(fSituation->GetSelections()[1])->Name(), "Second");

  TValueList removal(static_cast<unsigned char>(1), 2L);
  removal.SetInt32(kChangeKeys, kSelectionCountKey, 1, 0);
  // With this flag the same form of list takes the named selections away and leaves the others, so
  // Second remains.
  removal.SetBoolean(kChangeKeys, kRemoveSelectionsKey, true, 0);
  NamedSelection("First").WriteToValueList(&removal, 1);
  fSituation->ExecuteValueList(&removal);
  ASSERT_EQ(fSituation->GetNumberOfSelections(), 1);
  EXPECT_EQ(static_cast<NamedSelection*>(fSituation->GetSelected())->Name(), "Second");
}

TEST_F(SituationChangesTest, PanAndZoomActionsTurnTheProjectorBack) {
  TProjector& projector = fScene->fProjector;
  TPolar before;
  projector.GetGazePolarAltAz(before);
  double width = 0.0, height = 0.0;
  projector.GetFieldOfView(width, height, false);
  // Posted before the projector moves, because the action holds the view to go back to: the old
  // field, the old gaze and no lock.
  fSituation->PostCVAction(new TZoomAction(fScene->Scene(), width, height, before, nullptr, 11000, kZoomTextItem, true));
  EXPECT_EQ(fSituation->GetLastActionKind(), kZoomActionClassID);
  projector.SetGazePolar(kLocalCoordinates, TPolar(1.0, 0.2, 1.0), false);
  projector.SetFieldOfView(width / 4.0, height / 4.0, false);
  double zoomedWidth = 0.0, zoomedHeight = 0.0;
  // Reads back what the projector made of the quartered field, so the redo is compared with the
  // field it really had.
  projector.GetFieldOfView(zoomedWidth, zoomedHeight, false);

  EXPECT_TRUE(Undo());
  EXPECT_EQ(fSituation->GetLastActionKind(), OSType('    ')) << "the next zoom step posts a new action";
  TPolar after;
  projector.GetGazePolarAltAz(after);
  // These angles have passed through the projector's own conversions, so they are compared within
  // a tolerance and not to the bit.
  EXPECT_NEAR(after.theta, before.theta, 1e-12);
  EXPECT_NEAR(after.phi, before.phi, 1e-12);
  double w = 0.0, h = 0.0;
  projector.GetFieldOfView(w, h, false);
  EXPECT_NEAR(w, width, 1e-12);
  EXPECT_NEAR(h, height, 1e-12);
  // The action was made with the old view alone, so the redo works only because the undo kept the
  // zoomed view before leaving it.
  EXPECT_TRUE(Redo());
  projector.GetFieldOfView(w, h, false);
  EXPECT_NEAR(w, zoomedWidth, 1e-12);
  EXPECT_NEAR(h, zoomedHeight, 1e-12);
}

TEST_F(SituationChangesTest, APanActionStoredWhileLockedRelocksOnACopy) {
  NamedSelection mars("Mars");
  TPolar gaze;
  fScene->fProjector.GetGazePolarAltAz(gaze);
  // The action receives its own clone, so mars stays here for the comparison. The scene itself is
  // free at this moment; the action is merely told of a lock, and the undo has to set it.
  fSituation->PostCVAction(new TScrollAction(fScene->Scene(), gaze, mars.Clone(), 11000, kPanTextItem, true));
  EXPECT_EQ(fSituation->GetLastActionKind(), kScrollActionClassID);
  fScene->fProjector.SetGazePolar(kLocalCoordinates, TPolar(2.0, 0.5, 1.0), false);
  EXPECT_TRUE(Undo());
  ASSERT_NE(fScene->fLocked, nullptr);
  EXPECT_TRUE(fScene->fLocked->AreEqual(&mars));
  EXPECT_TRUE(Redo());
  EXPECT_EQ(fScene->fLocked, nullptr) << "it was free when the pan was made";
  TPolar now;
  fScene->fProjector.GetGazePolarAltAz(now);
  // The first argument of TPolar is phi, so the redo has to return to the 2.0 set above.
  EXPECT_NEAR(now.phi, 2.0, 1e-12);
}

TEST_F(SituationChangesTest, AFullResetFinalisesTheAgentsAndTheListIsTaken) {
  NamedSelection mars("Mars");
  fSituation->AddSelection(&mars, false, true);
  ASSERT_FALSE(fSituation->GetAgents().empty()) << "the selection fades in";
  // Cleared after the selection was added, so the modified flag found below comes from the list.
  fSituation->SetModified(false);
  TValueList* list = new TValueList(static_cast<unsigned char>(1), 2L);
  list->SetDouble(kAltitudeKey, 0.5, 1, 18, 0);
  // This form takes the list by reference, deletes it and clears the pointer. The calls with the
  // address of a local list leave it with the caller.
  fSituation->ExecuteValueList(list, false, true, true);
  EXPECT_EQ(list, nullptr);
  EXPECT_TRUE(fSituation->GetAgents().empty());
  // The fade was brought to its end and not just dropped: an agent removed halfway would leave the
  // selection partly shown.
  EXPECT_EQ(fSituation->GetSelected()->GetFadingBoolean().GetFadeLevel(), 1.0);
  EXPECT_TRUE(fSituation->IsModified());
  EXPECT_EQ(fScene->fAltitude, 0.5);

  // The same list again leaves the same view.
  TValueList again(static_cast<unsigned char>(1), 2L);
  again.SetDouble(kAltitudeKey, 0.5, 1, 18, 0);
  fSituation->ExecuteValueList(&again);
  // The list holds absolute values and not steps, so running it twice gives 0.5 and not a sum.
  fSituation->ExecuteValueList(&again);
  EXPECT_EQ(fScene->fAltitude, 0.5);
}

TEST_F(SituationChangesTest, TheSituationsCommands) {
  // Clearing the selection: enabled with a selection, undone from the document's snapshot.
  SnapshotDocument document(fSituation.get());
  EXPECT_FALSE(Enabled(5091));
  NamedSelection mars("Mars");
  fSituation->AddSelection(&mars, false, true);
  EXPECT_TRUE(Enabled(5091));
  // The undo below needs the document made at the top, since a cleared selection comes back from
  // its snapshot.
  EXPECT_TRUE(fSituation->ObeyCommand(5091, nullptr));
  EXPECT_FALSE(fSituation->AreSelections());
  EXPECT_TRUE(Undo());
  EXPECT_TRUE(fSituation->IsSelected(&mars));

  // The frames' orientation: the present one carries the check mark, and a switch is undone.
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  const SInt32 present = fSituation->GetLocalizer()->GetOrientation();
  // Picks whichever of the two orientations is not in use, so the test does not depend on the
  // default: 4807 gives 4806, and anything else gives 4807.
  const SInt32 other = present == 4807 ? 4806 : 4807;
  fSituation->FindCommandStatus(present, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(mark, 0x12);
  fSituation->FindCommandStatus(other, enabled, usesMark, mark, name);
  // mark still holds 0x12 from the call before, so a 0 shows that the situation writes it for an
  // unmarked command too.
  EXPECT_EQ(mark, 0);
  EXPECT_TRUE(fSituation->ObeyCommand(other, nullptr));
  EXPECT_EQ(fSituation->GetLocalizer()->GetOrientation(), other);
  EXPECT_TRUE(Undo());
  EXPECT_EQ(fSituation->GetLocalizer()->GetOrientation(), present);

  // Without bodies there are no orbits to clear, and a point in space has no ground.
  EXPECT_FALSE(Enabled(5090));
  EXPECT_FALSE(Enabled(4024));
  EXPECT_FALSE(Enabled(5092)) << "enabled by others, never by the situation";
}

}  // namespace
