// The 3D galaxy layer's settings dialog (1128), opened by the layer's settings command: the
// refresh shows the set without echoing back; each pane sets its field at once, announces
// the change (or not, for the brightness of points and the highlight) and redraws the
// scene; the range slider sets both ends; the highlight's mode switches its panel and its
// "All off" clears the mode's list; each mode's panel edits its list of sets.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/TSituation.h"
#include "document_dialogs/TOptionsDialog.h"
#include "framework/LControl.h"
#include "framework/LMenu.h"
#include "framework/LMultiPanelView.h"
#include "framework/PopUpMenus.h"
#include "layers/TLayer.h"
#include "layers/universe3d/catalogue/TTullyAttribute.h"
#include "layers/universe3d/catalogue/TTullyAttributeArray.h"
#include "document/TStateList.h"
#include "layers/universe3d/handler/T3dLayerHandler.h"
#include "layers/universe3d/options/T3dAttributeListPopup.h"
#include "layers/universe3d/options/T3dOptions.h"
#include "tests/support/situation/OptionsInASituation.h"
#include "tests/support/situation/SettingsDialogs.h"
#include "ui/sliders/TClusteredCheckBox.h"
#include "ui/sliders/TNeoSlider.h"

using settingsdialogs::Click;
using settingsdialogs::Pane;

namespace {

// Listens to the options and counts the msg_OptionsChanged messages they send. Other messages, and
// a null message, leave the count alone.
class ChangeCounter : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override {
    if (message != nullptr && message->GetMessage() == msg_OptionsChanged) ++fChanges;
  }
  // Nothing sets this back to zero while a test runs, so a test with several steps notes the count
  // before each step and compares the difference.
  int fChanges = 0;
};

// Builds a situation holding the 3D galaxy layer, and keeps the layer's options at hand so that
// tests can set fields directly and read back what the dialog's panes did to them.
class GalaxySettingsDialog : public OptionsInASituationTest {
 protected:
  void SetUp() override {
    OptionsInASituationTest::SetUp();
    // The handler goes into the registry before the situation is made, and the options are then
    // found through that situation's layer. The pointer is kept because Open asks the handler for
    // its settings command.
    fHandler = new T3dLayerHandler(nullptr);
    fRegistry->AddLayerHandler(fHandler);
    fSituation = std::make_unique<TSituation>();
    settingsdialogs::Start(fScenes, fSituation.get());
    // The cast gives null when the layer's options are of another class, so the first test asserts
    // the pointer and TearDown tests it before use.
    fOptions = dynamic_cast<T3dOptions*>(fSituation->FindLayer(T3dLayerHandler::k3dLayerID)->GetOptions());
  }
  void TearDown() override {
    // The options are reached through the situation, so the counter has to be detached before the
    // situation is reset below. Members are destroyed in reverse order, so without this step
    // fCounter would be gone before fSituation while still registered as a listener. It also runs
    // in a test that never got as far as adding the counter.
    if (fOptions != nullptr) fOptions->RemoveListener(&fCounter);
    settingsdialogs::Finish();
    fSituation.reset();
    OptionsInASituationTest::TearDown();
  }
  // The dialog as the running program opens it: the layer's settings command sent to the
  // situation.
  // The dialog stays hidden (no scene shows the situation while it opens): this program's
  // drawing hooks stop the program when a window sets up OpenGL.
  TOptionsDialog* Open() {
    fScenes.fShown = nullptr;
    const bool obeyed = fSituation->ObeyCommand(fHandler->GetSettingsCommand(), nullptr);
    // Put back before the result is looked at, so the situation counts as shown again whether or
    // not the command was obeyed. The redraws that the tests count come after this point.
    fScenes.fShown = fSituation.get();
    if (!obeyed) return nullptr;
    TOptionsDialog* dialog = settingsdialogs::OpenDialog();
    // The counter joins once the dialog is open, so fChanges counts from the open dialog onwards
    // and messages sent during the opening are not in it.
    fOptions->AddListener(&fCounter);
    return dialog;
  }
  // Moves the knobs and then sends the slider's value message itself, as the end of a drag would.
  // A slider without a left knob ignores the left argument, so a caller can pass one for every
  // slider. A failed assertion here leaves this helper alone; the calling test goes on.
  static void Slide(TNeoSlider* slider, double right, double left = 0.0) {
    ASSERT_NE(slider, nullptr);
    if (slider->HasLeftKnob()) slider->SetLeftValue(left, true);
    slider->SetRightValue(right, true);
    slider->BroadcastValueMessage();
  }

  T3dLayerHandler* fHandler = nullptr;
  std::unique_ptr<TSituation> fSituation;
  settingsdialogs::CountingScenes fScenes;
  T3dOptions* fOptions = nullptr;
  ChangeCounter fCounter;
};

// The fields are filled in before Open, because it is the refresh on opening that has to carry
// them to the panes. Afterwards each pane is read back against the value set here.
TEST_F(GalaxySettingsDialog, TheSettingsCommandOpensTheDialogShowingTheSet) {
  ASSERT_NE(fOptions, nullptr);
  ASSERT_NE(fHandler->GetSettingsCommand(), 0);
  fOptions->fMaxLabels = 40;
  fOptions->fMagnitudeOffset = 2.5;
  fOptions->fSizeScale = 3.0;
  fOptions->fColourSaturation = 0.25;
  fOptions->fFilter.fDistanceLimit = 5.0e8;
  fOptions->fFilter.fMagnitudeRangeOn = false;
  fOptions->fFilter.fMagnitudeRangeLow = -22.0;
  fOptions->fFilter.fMagnitudeRangeHigh = -12.5;
  fOptions->fFilter.fHighlightMode = 4;
  fOptions->fFilter.fHighlightOn = false;
  fOptions->fShowImages.SetBooleanImmediate(false);
  fOptions->fDrawSetNames = false;
  fOptions->fNameFormat = T3dOptions::kDesignation;
  TOptionsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(fScenes.fRedraws, 0) << "the refresh does not echo back";
  EXPECT_EQ(fCounter.fChanges, 0);
  // The options must be listening to the dialog by now, since later pane messages reach the fields
  // through their ListenToMessage.
  EXPECT_TRUE(fOptions->IsListening());

  EXPECT_DOUBLE_EQ(Pane<TNeoSlider>(dialog, T3dOptions::kMaxLabelsPane)->GetRightValue(), 40.0);
  EXPECT_DOUBLE_EQ(Pane<TNeoSlider>(dialog, T3dOptions::kMagnitudeOffsetPane)->GetRightValue(), 2.5);
  EXPECT_DOUBLE_EQ(Pane<TNeoSlider>(dialog, T3dOptions::kSizeScalePane)->GetRightValue(), 3.0);
  EXPECT_DOUBLE_EQ(Pane<TNeoSlider>(dialog, T3dOptions::kColourSaturationPane)->GetRightValue(), 0.25);
  EXPECT_DOUBLE_EQ(Pane<TNeoSlider>(dialog, T3dOptions::kDistanceLimitPane)->GetRightValue(), 5.0e8);
  auto* range = Pane<TNeoSlider>(dialog, T3dOptions::kMagnitudeRangePane);
  ASSERT_NE(range, nullptr);
  EXPECT_DOUBLE_EQ(range->GetLeftValue(), -22.0);
  EXPECT_DOUBLE_EQ(range->GetRightValue(), -12.5);
  EXPECT_EQ(Pane<LControl>(dialog, T3dOptions::kMagnitudeRangeOnPane)->GetValue(), 0);
  // fMagnitudeRangeOn was set to false above, so the group around the range slider is disabled,
  // although the slider still shows the stored ends -22 and -12.5.
  EXPECT_FALSE(dialog->FindPaneByID(T3dOptions::kMagnitudeRangeGroupPane)->IsEnabled());
  EXPECT_EQ(Pane<TClusteredCheckBox>(dialog, T3dOptions::kShowImagesPane)->GetValue(), 0);
  // The brightness of rendered galaxies does not hang on the images switch.
  EXPECT_TRUE(Pane<TNeoSlider>(dialog, T3dOptions::kRenderBrightnessPane)->IsEnabled());
  EXPECT_TRUE(Pane<TNeoSlider>(dialog, T3dOptions::kParticleFactorPane)->IsEnabled());
  EXPECT_EQ(Pane<TClusteredCheckBox>(dialog, T3dOptions::kHighlightOnPane)->GetValue(), 0);
  EXPECT_EQ(Pane<LControl>(dialog, T3dOptions::kDrawSetNamesPane)->GetValue(), 0);
  EXPECT_EQ(Pane<LControl>(dialog, T3dOptions::kDesignationPane)->GetValue(), 1);
  EXPECT_EQ(Pane<LControl>(dialog, T3dOptions::kCommonNamePane)->GetValue(), 0);
  EXPECT_EQ(Pane<LControl>(dialog, T3dOptions::kHighlightModePane)->GetValue(), 4);
  auto* panels = Pane<LMultiPanelView>(dialog, T3dOptions::kHighlightPanelsPane);
  ASSERT_NE(panels, nullptr);
  // The panel index equals the highlight mode: mode 4 shows panel 4.
  EXPECT_EQ(panels->GetCurrentIndex(), 4);
}

// Runs through the panes one after another on a single open dialog. State carries over from case
// to case, and the two checks after the loop depend on what the range switch and the mode case
// left behind.
TEST_F(GalaxySettingsDialog, EachPaneSetsItsFieldAtOnceAndRedraws) {
  TOptionsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  using Check = bool (*)(const T3dOptions&);
  enum Drive { kClick, kSlide, kCluster };
  struct Case {
    SInt32 pane;
    Drive drive;
    double value;
    // Compared for slides and clicks; the loop does not read it for a kCluster case.
    int changes;  // messages 13000
    // A plain function pointer is enough, since the lambdas in the table capture nothing and look
    // at nothing but the options passed in.
    Check check;
  };
  // The first case slides to 33.7 and expects 33 labels: the fraction is cut off, where rounding
  // would give 34.
  const Case kCases[] = {
      {T3dOptions::kMaxLabelsPane, kSlide, 33.7, 1, [](const T3dOptions& o) { return o.fMaxLabels == 33; }},
      {T3dOptions::kScaleLabelsPane, kClick, 0, 1, [](const T3dOptions& o) { return !o.fScaleLabelsWithDistance; }},
      {T3dOptions::kMagnitudeOffsetPane, kSlide, 1.5, 1, [](const T3dOptions& o) { return o.fMagnitudeOffset == 1.5; }},
      {T3dOptions::kRenderBrightnessPane, kSlide, 2.0, 1, [](const T3dOptions& o) { return o.fRenderBrightness == 2.0; }},
      {T3dOptions::kParticleFactorPane, kSlide, 0.5, 1, [](const T3dOptions& o) { return o.fParticleFactor == 0.5; }},
      {T3dOptions::kShowImagesPane, kCluster, 0, 1,
       [](const T3dOptions& o) { return !o.fShowImages.GetBoolean() && o.fShowImages.GetFadeLevel() == 0.0; }},
      {T3dOptions::kSizeScalePane, kSlide, 4.0, 1, [](const T3dOptions& o) { return o.fSizeScale == 4.0; }},
      {T3dOptions::kColourSaturationPane, kSlide, 0.5, 1, [](const T3dOptions& o) { return o.fColourSaturation == 0.5; }},
      {T3dOptions::kDistanceLimitPane, kSlide, 7.0e8, 1, [](const T3dOptions& o) { return o.fFilter.fDistanceLimit == 7.0e8; }},
      {T3dOptions::kMagnitudeRangeOnPane, kClick, 1, 1, [](const T3dOptions& o) { return o.fFilter.fMagnitudeRangeOn; }},
      // Both ends, each announced.
      {T3dOptions::kMagnitudeRangePane, kSlide, -11.0, 2,
       [](const T3dOptions& o) { return o.fFilter.fMagnitudeRangeLow == -24.0 && o.fFilter.fMagnitudeRangeHigh == -11.0; }},
      {T3dOptions::kBoxAroundDatasetPane, kClick, 1, 1,
       [](const T3dOptions& o) { return o.fBoxAroundDataset.GetBoolean() && o.fBoxAroundDataset.GetFadeLevel() == 1.0; }},
      {T3dOptions::kDrawSetBoxesPane, kClick, 1, 1, [](const T3dOptions& o) { return o.fDrawSetBoxes; }},
      {T3dOptions::kDrawSetNamesPane, kClick, 0, 1, [](const T3dOptions& o) { return !o.fDrawSetNames; }},
      {T3dOptions::kGalaxyBrightnessPane, kSlide, 8.0, 0, [](const T3dOptions& o) { return o.fGalaxyBrightness == 8.0; }},
      {T3dOptions::kCatalogueNumberPane, kClick, 1, 1,
       [](const T3dOptions& o) { return o.fNameFormat == T3dOptions::kCatalogueNumber; }},
      {T3dOptions::kDesignationPane, kClick, 1, 1, [](const T3dOptions& o) { return o.fNameFormat == T3dOptions::kDesignation; }},
      {T3dOptions::kCommonNamePane, kClick, 1, 1, [](const T3dOptions& o) { return o.fNameFormat == T3dOptions::kCommonName; }},
      {T3dOptions::kHighlightOnPane, kCluster, 0, 0, [](const T3dOptions& o) { return !o.fFilter.fHighlightOn; }},
      {T3dOptions::kHighlightModePane, kClick, 5, 0, [](const T3dOptions& o) { return o.fFilter.fHighlightMode == 5; }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pane);
    const int redraws = fScenes.fRedraws;
    const int changes = fCounter.fChanges;
    switch (c.drive) {
      // The left value -24 matters to the magnitude range slider, the case that expects -24 as its
      // low end and -11 as its high end, with one message for each.
      case kSlide: Slide(Pane<TNeoSlider>(dialog, c.pane), c.value, -24.0); break;
      case kCluster: {
        auto* cluster = Pane<TClusteredCheckBox>(dialog, c.pane);
        ASSERT_NE(cluster, nullptr);
        // Goes to the opposite value first, so that the second call is a real change whatever the
        // box showed before. For the value 0 the box goes to 1 and then to 0. The extra step may
        // announce a change of its own, so the count is not compared for clusters.
        cluster->SetValue(1 - SInt32(c.value));
        cluster->SetValue(SInt32(c.value));
        break;
      }
      case kClick: {
        auto* control = Pane<LControl>(dialog, c.pane);
        ASSERT_NE(control, nullptr);
        Click(control, SInt32(c.value));
        break;
      }
    }
    EXPECT_TRUE(c.check(*fOptions));
    // Asks for at least one redraw and not an exact number, since one action can set more than one
    // value, as the range slider does.
    EXPECT_GT(fScenes.fRedraws, redraws) << "the scene redraws";
    // A radio button going off sends too: only the one coming on counts.
    if (c.drive != kCluster) {
      EXPECT_EQ(fCounter.fChanges - changes, c.changes);
    }
  }
  // The range switch was clicked to 1 in the table, which must have enabled the group.
  EXPECT_TRUE(dialog->FindPaneByID(T3dOptions::kMagnitudeRangeGroupPane)->IsEnabled());
  EXPECT_EQ(Pane<LMultiPanelView>(dialog, T3dOptions::kHighlightPanelsPane)->GetCurrentIndex(), 5);
}

// When one radio button comes on, another goes off and sends its own message with the value 0. If
// that message set the format, the button just left could overwrite the new choice, so the format
// must stay as it was.
TEST_F(GalaxySettingsDialog, ARadioButtonGoingOffChangesNothing) {
  TOptionsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  fOptions->fNameFormat = T3dOptions::kCommonName;
  // The message is made by hand with the pane's ID and the value 0, which tests the off message
  // alone without a button coming on beside it.
  const TMessage off(T3dOptions::kDesignationPane, 0);
  fOptions->ListenToMessage(&off);
  EXPECT_EQ(fOptions->fNameFormat, T3dOptions::kCommonName);
}

TEST_F(GalaxySettingsDialog, AllOffClearsTheListOfTheHighlightMode) {
  TOptionsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  auto* allOff = Pane<LControl>(dialog, T3dOptions::kAllOffPane);
  ASSERT_NE(allOff, nullptr);
  struct Case {
    SInt32 mode;
    bool filamentsCleared, groupsCleared, typesCleared;
  };
  // Mode 2 clears the filaments, mode 4 the groups and mode 5 the types. Mode 0 clears none of the
  // three.
  const Case kCases[] = {
      {0, false, false, false}, {2, true, false, false}, {4, false, true, false}, {5, false, false, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mode);
    // Entry 7 is switched on in all three lists in every round, which also puts back what the
    // round before cleared. An entry missing afterwards was therefore cleared by this round's
    // click.
    for (TStateList* list : {&fOptions->fFilter.fFilamentList, &fOptions->fFilter.fGroupList, &fOptions->fFilter.fTypeList})
      list->AddToOnList(7, true);
    fOptions->fFilter.fHighlightMode = c.mode;
    const int changes = fCounter.fChanges;
    const TMessage click(T3dOptions::kAllOffPane, 0, allOff);
    fOptions->ListenToMessage(&click);
    EXPECT_EQ(!fOptions->fFilter.fFilamentList.IsReferenceOn(7), c.filamentsCleared);
    EXPECT_EQ(!fOptions->fFilter.fGroupList.IsReferenceOn(7), c.groupsCleared);
    EXPECT_EQ(!fOptions->fFilter.fTypeList.IsReferenceOn(7), c.typesCleared);
    // Clearing a list changes the highlight, and that is not announced to listeners.
    EXPECT_EQ(fCounter.fChanges, changes);
  }
}

TEST_F(GalaxySettingsDialog, HighlightModeZeroSwitchesNoPanel) {
  TOptionsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  auto* mode = Pane<LControl>(dialog, T3dOptions::kHighlightModePane);
  auto* panels = Pane<LMultiPanelView>(dialog, T3dOptions::kHighlightPanelsPane);
  ASSERT_NE(mode, nullptr);
  ASSERT_NE(panels, nullptr);
  Click(mode, 3);
  EXPECT_EQ(panels->GetCurrentIndex(), 3);
  // Mode 0 is stored in the filter but has no panel to show, so the panel chosen by the click
  // before, 3, has to stay in front.
  const TMessage none(T3dOptions::kHighlightModePane, 0, mode);
  fOptions->ListenToMessage(&none);
  EXPECT_EQ(fOptions->fFilter.fHighlightMode, 0);
  EXPECT_EQ(panels->GetCurrentIndex(), 3);
}

TEST_F(GalaxySettingsDialog, EachHighlightPanelEditsItsListOfSets) {
  // The catalogue's sets: filaments 0 ("F1", proper name "Local Sheet") and 1 ("F2"), a
  // family of filament 1, group 0 ("LG") and the galaxy types.
  T3dLayerHandler::ResetForTesting();
  struct Forget {
    ~Forget() { T3dLayerHandler::ResetForTesting(); }  // before the sets go
  };
  std::vector<std::unique_ptr<TTullyAttribute>> sets;
  // Declared after the sets, so it is destroyed before them, also when an assertion ends the test
  // early. The handler's static arrays hold plain pointers to these sets and must let go of them
  // first.
  Forget forget;
  auto make = [&](SInt32 index, const char* name) {
    const LStr255 text(name);
    sets.push_back(std::make_unique<TTullyAttribute>(index, &text));
    // The vector may move its owning pointers as it grows, but the sets themselves stay where they
    // are, so the plain pointers handed out remain valid.
    return sets.back().get();
  };
  TTullyAttribute* f1 = make(0, "F1");
  f1->SetProperName(LStr255("Local Sheet"));
  TTullyAttribute* f2 = make(1, "F2");
  T3dLayerHandler::sFilamentInfo.Add(f1);
  T3dLayerHandler::sFilamentInfo.Add(f2);
  T3dLayerHandler::sFilamentByNameInfo.Add(f1);
  TTullyAttribute* family = make(0, "Sheet and F2");
  family->MakeMembers();
  // The family's own index is 0, but its member is filament 1, so choosing the family must switch
  // on F2 and not F1.
  family->GetMembers()->AddToOnList(1, false);
  T3dLayerHandler::sFamilyInfo.Add(family);
  // F2 stands in the family array as an entry of its own, without a member list made for it. This
  // gives the families menu its second item.
  T3dLayerHandler::sFamilyInfo.Add(f2);
  T3dLayerHandler::sGroupInfo.Add(make(0, "LG"));
  T3dLayerHandler::PopulateGalacticTypeArray();
  // Switched on before the dialog opens, so that the groups menu has a checked item from the
  // start. It stays on in the expected lists until the last case turns it off.
  fOptions->fFilter.fGroupList.AddToOnList(0, true);

  TOptionsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  T3dObjectArrayFilter& filter = fOptions->fFilter;
  // Gives null when the pane is missing or of another class. The loop over kPanes below asserts
  // each one before the helpers use the pointer unchecked.
  auto popup = [&](PaneIDT pane) { return dynamic_cast<T3dAttributeListPopup*>(dialog->FindPaneByID(pane)); };
  // The user picks the item from the pop-up's menu.
  auto choose = [&](PaneIDT pane, SInt16 item) {
    // The scripted answer stands in for the user's choice in the menu. Items count from 1 and the
    // sets from 0, so item 2 of the filaments menu is filament 1.
    UPopUpMenus::SetScriptedAnswer(
        [item](LMenu* menu, Point, SInt16) { return UPopUpMenus::MakeAnswer(menu->GetMenuID(), item); });
    SMouseDownEvent down;
    popup(pane)->ClickSelf(down);
    UPopUpMenus::SetScriptedAnswer(nullptr);
  };
  // Whether the item shows checked when the user opens the menu (and chooses nothing).
  auto checked = [&](PaneIDT pane, SInt16 item) {
    bool marked = false;
    UPopUpMenus::SetScriptedAnswer([&](LMenu* menu, Point, SInt16) {
      marked = menu->GetItemMark(item) != 0;
      // The answer 0 means that nothing was chosen, so looking at a check mark does not alter the
      // lists.
      return 0;
    });
    SMouseDownEvent down;
    popup(pane)->ClickSelf(down);
    // The script holds references to the locals of this call, so it must be removed before the
    // function returns.
    UPopUpMenus::SetScriptedAnswer(nullptr);
    return marked;
  };
  for (PaneIDT pane : T3dAttributeListPopup::kPanes) ASSERT_NE(popup(pane), nullptr) << pane;
  EXPECT_EQ(popup(T3dAttributeListPopup::kFilamentsPane)->CountMenuItems(), 2);
  EXPECT_EQ(popup(T3dAttributeListPopup::kFilamentsByNamePane)->CountMenuItems(), 1);
  EXPECT_EQ(popup(T3dAttributeListPopup::kFamiliesPane)->CountMenuItems(), 2);
  EXPECT_EQ(popup(T3dAttributeListPopup::kGroupsPane)->CountMenuItems(), 1);
  EXPECT_EQ(popup(T3dAttributeListPopup::kTypesPane)->CountMenuItems(), 27);
  EXPECT_TRUE(checked(T3dAttributeListPopup::kGroupsPane, 1)) << "the list as the set holds it";

  struct Case {
    PaneIDT pane;
    SInt16 item;
    std::vector<SInt32> filaments, groups;
  };
  // The cases build on each other. The filaments go from none to {1}, then {0, 1}, then {0}; the
  // family then replaces the list with {1} instead of adding to it. The lists are compared in
  // order: 1 came on before 0, yet {0, 1} is expected.
  const Case kCases[] = {
      {T3dAttributeListPopup::kFilamentsPane, 2, {1}, {0}},        // F2 on
      {T3dAttributeListPopup::kFilamentsByNamePane, 1, {0, 1}, {0}},  // Local Sheet (F1) on
      {T3dAttributeListPopup::kFilamentsPane, 2, {0}, {0}},        // F2 off again
      {T3dAttributeListPopup::kFamiliesPane, 1, {1}, {0}},         // the family's filaments alone
      {T3dAttributeListPopup::kGroupsPane, 1, {1}, {}},            // LG off
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.pane << " item " << c.item);
    const int redraws = fScenes.fRedraws;
    const int changes = fCounter.fChanges;
    choose(c.pane, c.item);
    EXPECT_EQ(filter.fFilamentList.GetOnList(), c.filaments);
    EXPECT_EQ(filter.fGroupList.GetOnList(), c.groups);
    EXPECT_GT(fScenes.fRedraws, redraws) << "the scene shows the new highlight";
    // A choice in these menus redraws the scene but sends no change message, like the other
    // highlight settings.
    EXPECT_EQ(fCounter.fChanges, changes);
  }
  // Filament 1 alone is on at the end. The family is checked because that is its one member, and
  // the second item because it is F2 itself.
  EXPECT_TRUE(checked(T3dAttributeListPopup::kFamiliesPane, 1));
  EXPECT_TRUE(checked(T3dAttributeListPopup::kFamiliesPane, 2));
  EXPECT_FALSE(checked(T3dAttributeListPopup::kFilamentsPane, 1));
  EXPECT_TRUE(checked(T3dAttributeListPopup::kFilamentsPane, 2));
  EXPECT_FALSE(checked(T3dAttributeListPopup::kGroupsPane, 1));

  // A type: on in the type list, checked.
  choose(T3dAttributeListPopup::kTypesPane, 3);
  // Compares the number of types switched on, not which type code the third item stands for; the
  // check mark ties the entry back to the item.
  EXPECT_EQ(filter.fTypeList.GetOnList().size(), 1u);
  EXPECT_TRUE(checked(T3dAttributeListPopup::kTypesPane, 3));
}

}  // namespace
