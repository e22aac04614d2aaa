// The preference pages' layouts against the panes that the page class knows: each page holds
// the panes listed here with the kind of pane the page expects of them (a pane of another
// kind would be skipped without a word), every control's value message is its own pane
// identifier, and every pane the page class handles lies on some page. A page whose layout
// lacks panes or holds one of another kind is still created, and skips them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "foundation/system/LBroadcaster.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "framework/LPopupButton.h"
#include "platform/Resources.h"
#include "tests/panels/preferences/PrefPanelFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"
#include "ui/sliders/TCircularSlider.h"
#include "ui/sliders/TColourSwatchControl.h"
#include "ui/sliders/TNeoSlider.h"

namespace prefpaneltest {
namespace {

// Kinds: C a control (switch, choice, button), E an edit field, S a slider, D a dial,
// W a colour well, P a popup button, B anything that broadcasts, A any pane.
struct Expected {
  // Either a four-character literal or a plain number such as 20560; Name tells the two apart when
  // a failure is printed.
  PaneIDT pane;
  // One of the letters listed above, read by OfKind. A letter without a case there counts as A, so
  // it checks only that the pane is present.
  char kind;
};
// One layout resource and the panes it must hold. The tests open a page from the layout number and
// look each pane up by its identifier.
struct Page {
  ResIDT layout;
  std::vector<Expected> panes;
};

// The table that three tests walk. Layouts 4100 and 4120 differ only in PrPr against PrCu, and
// 4104 and 4124 only in the panes 20525 to 20527 against 20559, so each variant needs its own
// entry for those panes to count as laid out.
const std::vector<Page>& Pages() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // in every test.
  static const std::vector<Page> pages = {
      {4100, {{'Save', 'C'}, {'Undo', 'E'}, {'Real', 'E'}, {'Live', 'C'}, {'Info', 'C'}, {'FulD', 'C'},
              {'Snap', 'C'}, {'AniI', 'C'}, {'SiPW', 'C'}, {20560, 'C'}, {'InHe', 'C'}, {'AskI', 'C'},
              {'GCon', 'C'}, {'Feet', 'C'}, {'Dist', 'C'}, {'PrPr', 'C'}, {'Nvis', 'C'}, {'NviF', 'S'}}},
      {4120, {{'Save', 'C'}, {'Undo', 'E'}, {'Real', 'E'}, {'Live', 'C'}, {'Info', 'C'}, {'FulD', 'C'},
              {'Snap', 'C'}, {'AniI', 'C'}, {'SiPW', 'C'}, {20560, 'C'}, {'InHe', 'C'}, {'AskI', 'C'},
              {'GCon', 'C'}, {'Feet', 'C'}, {'Dist', 'C'}, {'PrCu', 'C'}, {'Nvis', 'C'}, {'NviF', 'S'}}},
      {4101, {{'Azim', 'D'}, {'AziV', 'A'}, {'AltD', 'S'}, {'PaSp', 'S'}, {'ZoSt', 'S'}, {'ElSt', 'S'},
              {'AnSp', 'S'}, {'PanF', 'C'}, {'Zoom', 'C'}, {'Nadi', 'C'}, {'Arro', 'C'}, {'FiPa', 'C'},
              {'EleP', 'C'}, {'Anim', 'C'}, {'AniD', 'A'}, {'GoSp', 'S'}, {'AniP', 'C'}}},
      {4102, {{'AlFo', 'C'}, {'AzFo', 'C'}, {'RAFo', 'C'}, {'DeFo', 'C'}, {'SCol', 'W'}}},
      {4103, {{'MiMa', 'S'}, {'Rang', 'S'}, {'Blen', 'S'}, {'StCo', 'S'}, {'DefR', 'C'}, {'Demo', 'A'},
              {'StIm', 'P'}, {'ClCa', 'C'}, {'SdHe', 'C'}}},
      {4104, {{'PlMM', 'S'}, {'PlRg', 'S'}, {'PlBl', 'S'}, {'PlCo', 'S'}, {'SnSc', 'S'}, {'DefP', 'C'},
              {'Moon', 'C'}, {20557, 'C'}, {'Halo', 'C'}, {'PlSt', 'S'}, {'maSa', 'E'}, {'maAs', 'E'},
              {'maCo', 'E'}, {'maSm', 'E'}, {20525, 'C'}, {20526, 'C'}, {20527, 'C'}, {20545, 'S'}}},
      {4124, {{'PlMM', 'S'}, {'PlRg', 'S'}, {'PlBl', 'S'}, {'PlCo', 'S'}, {'SnSc', 'S'}, {'DefP', 'C'},
              {'Moon', 'C'}, {20557, 'C'}, {'Halo', 'C'}, {'PlSt', 'S'}, {'maSa', 'E'}, {'maAs', 'E'},
              {'maCo', 'E'}, {'maSm', 'E'}, {20559, 'C'}, {20545, 'S'}}},
      {4105, {{'MuSa', 'C'}, {'SaLv', 'C'}, {'VSyn', 'C'}, {'FaSt', 'C'}, {'PolY', 'C'}, {'DonD', 'C'},
              {'SubP', 'C'}, {'LinS', 'S'}, {'Shad', 'C'}, {'ShGp', 'A'}, {'DaSh', 'C'}, {'DSSh', 'C'},
              {'PGSh', 'C'}, {'AISh', 'C'}, {'PlSh', 'C'}, {'PlGp', 'A'}, {'BmMp', 'C'}, {'SpMp', 'C'},
              {'NtMp', 'C'}, {'CLGp', 'A'}, {'NtMD', 'S'}, {'NtBr', 'S'}, {'PeCr', 'C'}, {'FrRq', 'C'},
              {'FrGp', 'A'}, {'FrRa', 'S'}, {'FrTx', 'A'}, {'ClMo', 'C'}, {'MoGL', 'C'}}},
      {4106, {{'moWi', 'E'}, {'moHe', 'E'}, {'Movi', 'C'}, {'OqtP', 'C'}, {'ThrQ', 'C'}, {'QTvr', 'C'},
              {'QTvO', 'C'}, {'VRjp', 'C'}, {'Tilt', 'S'}}},
      {4107, {{'Upda', 'C'}, {'UpdD', 'A'}, {'Freq', 'E'}, {'Noww', 'B'}, {'SvUP', 'C'}, {'shwE', 'C'},
              {'srcH', 'C'}, {'StID', 'E'}, {'StPs', 'E'}, {'GtID', 'C'}, {'StIf', 'C'}}},
      {4108, {{'OvrT', 'C'}, {'BgCr', 'W'}, {'FgCr', 'W'}, {'GrCr', 'W'}, {'Colo', 'W'}, {'BEdi', 'C'},
              {'Mrkr', 'C'}}},
      {4109, {{'SHst', 'E'}, {'SPrt', 'E'}, {'CHst', 'E'}, {'CPrt', 'E'}, {'xFad', 'S'}, {'dSph', 'C'},
              {'rotL', 'C'}, {'AnFi', 'C'}, {'sFis', 'S'}, {'AltF', 'S'}, {'OpDi', 'A'}, {'LoCo', 'C'},
              {'LoCi', 'C'}, {'LoOo', 'C'}, {'LoOi', 'C'}, {'LoPo', 'C'}, {'LoPi', 'C'}, {'LoEo', 'C'}}},
  };
  return pages;
}

// Every pane the page class handles: the controls with keys, those without, and the panes
// that are only enabled, disabled, shown or hidden.
const std::vector<PaneIDT> kAllPanes = {
    'Azim', 'AlFo', 'AzFo', 'RAFo', 'DeFo', 'Arro', 'SCol', 'Info', 'FulD', 'FiPa', 20560, 'AltD', 'Zoom',
    'ElSt', 'Nadi', 'Save', 'Live', 'PanF', 'PaSp', 'ZoSt', 'AnSp', 'Real', 'Undo', 'StCo', 'Dist', 'Anim',
    'GoSp', 'PrPr', 'PrCu', 'AniP', 'MiMa', 'Rang', 'Blen', 'EleP', 'PlMM', 'PlRg', 'PlBl', 'PlCo', 'SnSc',
    'DefR', 'DefP', 20527, 20525, 20526, 20559, 20545, 20557, 'Moon', 'maSa', 'maAs', 'maCo', 'Halo',
    'PlSt', 'maSm', 'Feet', 'AniI', 'Snap', 'BEdi', 'Mrkr', 'Colo', 'Upda', 'GCon', 'AskI', 'Freq', 'FrRq',
    'FrRa', 'moHe', 'moWi', 'FaSt', 'NviF', 'DonD', 'SubP', 'OqtP', 'StIm', 'SHst', 'SPrt', 'xFad', 'dSph',
    'AnFi', 'rotL', 'QTvr', 'QTvO', 'VRjp', 'Tilt', 'PeCr', 'LoCo', 'LoCi', 'LoOo', 'LoOi', 'LoPo', 'LoPi',
    'Nvis', 'sFis', 'AltF', 'ThrQ', 'LoEo', 'SvUP', 'StID', 'StPs', 'Shad', 'PolY', 'shwE', 'AISh', 'srcH',
    'MuSa', 'SaLv', 'SdHe', 'LinS', 'VSyn', 'DaSh', 'DSSh', 'PGSh', 'PlSh', 'BmMp', 'SpMp', 'NtMp', 'NtMD',
    'NtBr', 'SiPW', 'InHe', 'OvrT', 'BgCr', 'FgCr', 'GrCr', 'Movi', 'Noww', 'StIf', 'GtID', 'MoGL', 'ClCa',
    'ClMo', 'AniD', 'UpdD', 'ShGp', 'PlGp', 'CLGp', 'FrGp', 'FrTx', 'OpDi', 'AziV', 'Demo', 'CHst', 'CPrt'};

// Tests by dynamic_cast, so a subclass of the expected class passes too, and a null pane gives
// false for every letter, including the default case.
bool OfKind(LPane* pane, char kind) {
  switch (kind) {
    case 'C': return dynamic_cast<LControl*>(pane) != nullptr;
    case 'E': return dynamic_cast<LEditText*>(pane) != nullptr;
    case 'S': return dynamic_cast<TNeoSlider*>(pane) != nullptr;
    case 'D': return dynamic_cast<TCircularSlider*>(pane) != nullptr;
    case 'W': return dynamic_cast<TColourSwatchControl*>(pane) != nullptr;
    case 'P': return dynamic_cast<LPopupButton*>(pane) != nullptr;
    case 'B': return dynamic_cast<LBroadcaster*>(pane) != nullptr;
    default: return pane != nullptr;
  }
}

// Turns an identifier into readable text for failure messages. A four-character code fills the top
// byte, so anything below 0x01000000 is printed as a number: 20560 gives "20560", while 'Save'
// (0x53617665) is taken apart byte by byte from the highest, 0x53 being S.
std::string Name(PaneIDT id) {
  if (id < 0x01000000) return std::to_string(id);
  return std::string{char(id >> 24), char(id >> 16), char(id >> 8), char(id)};
}

// Collects the codes of the messages it hears, in order of arrival, so a test can check both how
// many were sent and which.
class Heard : public LListener {
 public:
  // Only the code is copied out; the message pointer is not kept after the call.
  void ListenToMessage(const TMessage* message) override { fCodes.push_back(message->GetMessage()); }
  std::vector<SInt32> fCodes;
};

// A page built outside any preferences window shows its layout as it is.
class PrefPageLayouts : public PrefPanelTest {};

// Opens each layout in turn and compares it with the table. Missing or mismatched panes are
// reported without stopping, so one run lists them all.
TEST_F(PrefPageLayouts, EveryPageHoldsItsPanesWithTheKindThePageExpects) {
  for (const Page& page : Pages()) {
    SCOPED_TRACE("layout " + std::to_string(page.layout));
    // Stops the test here if the page was not made, because the lookups below go through fPage.
    ASSERT_NE(OpenPage(page.layout), nullptr);
    for (const Expected& e : page.panes) {
      LPane* pane = fPage->FindPaneByID(e.pane);
      EXPECT_NE(pane, nullptr) << Name(e.pane) << " is missing";
      // A missing pane has already been reported above; without this test it would fail a second
      // time as being of the wrong kind.
      if (pane != nullptr) {
        EXPECT_TRUE(OfKind(pane, e.kind)) << Name(e.pane) << " is not of kind " << e.kind;
      }
    }
  }
}

// Makes each listed pane send its value message with a Heard attached, then expects exactly one
// message whose code equals the pane's identifier. The page tells its controls apart by that code,
// so a layout with another message number would leave a control without effect.
TEST_F(PrefPageLayouts, EveryControlsValueMessageIsItsPaneIdentifier) {
  for (const Page& page : Pages()) {
    SCOPED_TRACE("layout " + std::to_string(page.layout));
    ASSERT_NE(OpenPage(page.layout), nullptr);
    for (const Expected& e : page.panes) {
      LPane* pane = fPage->FindPaneByID(e.pane);
      auto* broadcaster = dynamic_cast<LBroadcaster*>(pane);
      // Panes of kind A are only enabled, shown or filled by the page, so their messages do not
      // matter. A missing pane also ends here, as the cast of null is null; the kind test above
      // reports it.
      if (broadcaster == nullptr || e.kind == 'A') continue;
      Heard heard;
      broadcaster->AddListener(&heard);
      fPage->StopListening();  // only the value message's code is wanted here
      // The first matching cast alone sends, so a pane that fits several classes still gives one
      // message. An edit field is made to send by telling it that the user changed its text.
      if (auto* control = dynamic_cast<LControl*>(pane))
        control->BroadcastValueMessage();
      else if (auto* slider = dynamic_cast<TNeoSlider*>(pane))
        slider->BroadcastValueMessage();
      else if (auto* dial = dynamic_cast<TCircularSlider*>(pane))
        dial->BroadcastValueMessage();
      else if (auto* field = dynamic_cast<LEditText*>(pane))
        field->UserChangedText();
      // The page is reconnected and the listener removed before the assertions, because ASSERT_EQ
      // leaves the function at once when it fails.
      fPage->StartListening();
      // Heard lives on the stack of this loop pass, so the broadcaster must let go of it before
      // the pass ends.
      broadcaster->RemoveListener(&heard);
      // Checked with ASSERT because the next line reads element 0, which does not exist if nothing
      // was heard.
      ASSERT_EQ(heard.fCodes.size(), 1u) << Name(e.pane);
      EXPECT_EQ(heard.fCodes[0], e.pane) << Name(e.pane);
    }
  }
}

// Compares the two tables in this file and opens no page; the kind test is what ties the first
// table to the real layouts. A pane added to the page class belongs in both.
TEST_F(PrefPageLayouts, EveryPaneThePageClassHandlesLiesOnSomePage) {
  // A set, because panes such as 'Save' stand on more than one page and need counting once.
  std::set<PaneIDT> laidOut;
  for (const Page& page : Pages())
    for (const Expected& e : page.panes) laidOut.insert(e.pane);
  for (PaneIDT id : kAllPanes) EXPECT_TRUE(laidOut.count(id) == 1) << Name(id) << " is on no page";
}

// A page with a missing pane and two of the wrong kind: created, the wrong ones left as laid
// out and unheard, the right one filled.
TEST_F(PrefPageLayouts, PanesOfAnotherKindOrMissingAreSkipped) {
  // The page is read from a resources folder made for this test, with a layout written below and
  // the real string lists copied beside it, since the whole folder is replaced and not just its
  // layouts.
  testsupport::ScratchFolder folder("prefpanel-layouts");
  const std::filesystem::path layouts = folder.MakeFolder("layouts");
  std::filesystem::copy(std::filesystem::path(testsupport::SourceFolder()) / "resources" / "strings", folder.MakeFolder("strings"));
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the page is read. 'Save' is laid out as static text and 'AltD' as a check box where a
  // slider is expected; only 'Zoom' has the right kind.
  std::ofstream(layouts / "4199.txt") << "object 'PrfP'\n  pane id=4199 size=300,200 at=0,0\n  view image=300,200\n  begin\n"
                                         "    object 'stxt'\n      pane id='Save' size=100,18 at=10,10\n      text \"laid out\"\n"
                                         "    object 'cbox'\n      pane id='AltD' size=100,18 at=10,40\n      control message='AltD'\n      text \"x\"\n"
                                         "    object 'cbox'\n      pane id='Zoom' size=100,18 at=10,70\n      control message='Zoom'\n      text \"z\"\n"
                                         "  end\n";
  SetResourcesFolder(folder.String());
  // All three keys hold values other than the laid-out state, so a pane that was filled by mistake
  // would show it.
  fWorking.SetBoolean(10070, 45, 1, 0);
  fWorking.SetDouble(10070, 39, 30.0, 1, 18, 0);
  fWorking.SetBoolean(10070, 40, 1, 0);
  ASSERT_NE(OpenPage(4199), nullptr);
  Str255 text;
  fPage->FindPaneByID('Save')->GetDescriptor(text);
  // A Str255 keeps its length in byte 0 and its characters from byte 1.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(text + 1), text[0]), "laid out");
  auto* wrong = Pane<LControl>('AltD');
  // The working list holds 30 for this key, so 0 means that the check box was never filled.
  EXPECT_EQ(wrong->GetValue(), 0);
  EXPECT_FALSE(wrong->HasListener(fPage));
  // The pane of the right kind is filled and heard although its neighbours were skipped, so one
  // bad pane does not end the setup of the page.
  EXPECT_EQ(Pane<LControl>('Zoom')->GetValue(), 1);
  EXPECT_TRUE(Pane<LControl>('Zoom')->HasListener(fPage));
  ClosePage();
  // The resources folder is shared by the whole program, so the real one is put back for the tests
  // that follow.
  SetResourcesFolder(testsupport::SourceFolder() + "/resources");
}

}  // namespace
}  // namespace prefpaneltest
