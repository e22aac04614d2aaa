/*
 * Builds a tab strip from layout files written for the test and works it with scripted mouse
 * input. SetUp writes the layouts and registers the classes, both of which MakeStrip depends on,
 * then opens the window that the strip is put into. AddTabs fills the strip, while Click and
 * DragGrip call its click handlers directly, without going through the window's event dispatch. A
 * Recorder keeps the messages it hears in order, for the test to compare.
 */
#include "tests/side_panels/PanelsTestFixture.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "framework/URegistrar.h"
#include "framework/UReanimator.h"
#include "platform/Resources.h"
#include "render/LCommander.h"
#include "render/LWindow.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TTabSlideMessage.h"
#include "side_panels/TVerticalTabButton.h"
#include "side_panels/URegistrarPanels.h"

namespace panelstest {

namespace {

// The id becomes the file name, so 500 is written to layouts/500.txt. The stream is a temporary,
// closed at the end of its statement, so the text is on disk before the function returns.
void WriteLayout(const std::filesystem::path& folder, int id, const std::string& text) {
  std::filesystem::create_directories(folder / "layouts");
  std::ofstream(folder / "layouts" / (std::to_string(id) + ".txt")) << text;
}

}  // namespace

void Recorder::ListenToMessage(const TMessage* message) {
  // Null for a message of another class, which is then recorded with a delta of 0.
  const auto* slide = dynamic_cast<const TTabSlideMessage*>(message);
  SDimension16 size;
  if (fStrip != nullptr) fStrip->GetFrameSize(size);
  heard.push_back({message->GetMessage(), SInt32(message->GetValue()), message->GetAssociatedPane(),
                   slide != nullptr ? slide->GetDelta() : SInt16(0), size.width});
}

std::vector<SInt32> Recorder::Messages() const {
  std::vector<SInt32> out;
  for (const Heard& h : heard) out.push_back(h.message);
  return out;
}

std::vector<Heard> Recorder::Of(SInt32 message) const {
  std::vector<Heard> out;
  for (const Heard& h : heard)
    if (h.message == message) out.push_back(h);
  return out;
}

void PanelsFixture::SetUp() {
  fScratch = std::make_unique<testsupport::ScratchFolder>("panels");
  SetResourcesFolder(fScratch->String());
  // The panels' view takes 200 of the strip's 225 pixels; the 25 left over are the 6-pixel grip
  // and the 19-pixel button column that DragGrip counts on.
  WriteLayout(fScratch->Path(), kStripLayout, R"(object 'tabS'
  pane id='TabP' size=225,400 at=0,0 bind=1,1,0,1
  view image=225,400 unit=30,1
  begin
    object 'MuSc'
      pane id='Mult' size=200,400 at=0,0 bind=1,1,1,1
      view image=200,400 unit=30,1
      code 'TabP'
      int16 0
  end
)");
  WriteLayout(fScratch->Path(), kPanelLayout, R"(object 'PaEl'
  pane id='Pan1' size=200,400 at=0,0 bind=1,1,1,1
  view image=200,400
)");
  WriteLayout(fScratch->Path(), kWidePanelLayout, R"(object 'PaEl'
  pane id='Pan2' size=260,400 at=0,0 bind=1,1,1,1
  view image=260,400
)");
  WriteLayout(fScratch->Path(), kNotAPanelLayout, R"(object 'view'
  pane id='Plai' size=200,400 at=0,0 bind=1,1,1,1
  view image=200,400
)");
  // The outer object has the same class as the good panels; only the child inside it is unknown,
  // so the trouble comes after the panel itself has been named.
  WriteLayout(fScratch->Path(), kBrokenLayout, R"(object 'PaEl'
  pane id='Brok' size=200,400 at=0,0 bind=1,1,1,1
  view image=200,400
  begin
    object 'zzzz'
      pane id='Nobo' size=10,10 at=0,0
  end
)");
  RegisterAllPPClasses();
  RegisterPanelClasses();
  LWindow::sMakeSystemWindows = false;
  LCommander::ForceTargetSwitch(nullptr);
  fWindow = new LWindow(static_cast<GLContext*>(nullptr));
  fWindow->ResizeFrameTo(800, 400, false);
  fWindow->Show();
  // The global now points at a member of this fixture, so TearDown must clear it before the
  // fixture is destroyed.
  TPanelServices::Set(&fServices);
}

void PanelsFixture::TearDown() {
  TPanelServices::Set(nullptr);
  LCommander::ForceTargetSwitch(nullptr);
  delete fWindow;
  fWindow = nullptr;
  LWindow::sMakeSystemWindows = true;
  SetResourcesFolder("");
  fScratch.reset();
}

TSceneTabs* PanelsFixture::MakeStrip() {
  LView* made = UReanimator::CreateView(kStripLayout, fWindow, nullptr);
  auto* strip = dynamic_cast<TSceneTabs*>(made);
  // ASSERT_NE can't be used in a function that returns a value, so after a failure the caller
  // still gets the null pointer.
  EXPECT_NE(strip, nullptr);
  return strip;
}

void PanelsFixture::AddTabs(TSceneTabs* strip, int n, UInt16 panelWidth) {
  for (int i = 0; i < n; ++i) {
    // One letter a tab: i = 2 gives "C". More than 26 tabs would run past "Z".
    const std::string title(1, char('A' + i));
    strip->AddTabButton(LStr255(title.c_str()), 0, false, panelWidth, true, 150, 400, TVerticalTabButton::kNoHelp,
                        TVerticalTabButton::kNoHelp);
  }
}

void PanelsFixture::Click(TVerticalTabButton* button, std::vector<LScriptedTracking::Hold> holds) {
  const SPoint32 at = button->GetPortLocation();
  const Point inside{SInt16(at.v + 5), SInt16(at.h + 5)};
  // With no holds given, the mouse stays at the press point, making a plain click.
  if (holds.empty()) holds = {{inside, 1}};
  LScriptedTracking script(std::move(holds));
  SMouseDownEvent down;
  down.wherePort = down.whereLocal = inside;
  button->ClickSelf(down);
}

void PanelsFixture::DragGrip(TSceneTabs* strip, std::vector<Point> through) {
  const SPoint32 at = strip->GetPortLocation();
  SDimension16 size;
  // Read at each call because the strip's width can change between drags. At port column 0 and 225
  // wide, the press lands at 225 - 19 - 3 = 203, inside the grip's columns 200 to 205.
  strip->GetFrameSize(size);
  // The grip: the 6 pixels left of the 19-pixel button column, anywhere up and down.
  const Point press{SInt16(at.v + 100), SInt16(at.h + size.width - 19 - 3)};
  // The press point comes first, so tracking begins with no travel.
  std::vector<LScriptedTracking::Hold> holds{{press, 1}};
  for (Point p : through) holds.push_back({p, 1});
  LScriptedTracking script(std::move(holds));
  SMouseDownEvent down;
  down.wherePort = down.whereLocal = press;
  strip->ClickSelf(down);
}

}  // namespace panelstest
