/*
 * Carries out the window commands and keeps the screen state, the menu bar and the controls around
 * the sky in step. Commands enter at ObeyCommand; screen changes go on to SetScreenState, which
 * lays the window out through FullScreenOnMonitorMac. That call saves the windowed bounds while
 * the state still reads windowed, so the state is stored only after it. The list of displays is
 * read afresh from the screen driver whenever it is needed. Document and situation can be null,
 * and the methods that use them check for that.
 */
#include "app/TBaseWindow.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/EditionSidePanels.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "document/TSituationOptions.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TProductUserInterface.h"
#include "framework/LCarbonApp.h"
#include "panels/toolbar/TToolbarView.h"
#include "platform/ScreenDriver.h"
#include "render/TOstrelGDI.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "side_panels/TDividerControl.h"
#include "side_panels/TSceneTabs.h"

namespace {

// Window commands.
enum : CommandT {
  cmd_ToggleToolbar = 4490,
  cmd_ShowHideUserInterface = 4491,
  cmd_HideToolbar = 4496,
  cmd_ShowToolbar = 4497,
};

constexpr PaneIDT kToolbarPane = 'TolB';
constexpr PaneIDT kSideTabsPane = 'TabP';
constexpr PaneIDT kDividerPane = 'Divi';
// The panel area of the editions that lay out their panels beside the sky themselves.
constexpr PaneIDT kPanelAreaPane = 'Pan1';

// Untitled names: string list 300, the bare name and the numbered one.
constexpr SInt16 kUntitledStrings = 300;
constexpr SInt16 kUntitledItem = 1;
constexpr SInt16 kNumberedUntitledItem = 2;
constexpr int kLastUntitledNumber = 50;  // numbers 1 to 49 are tried
// Menu texts (string list 10175).
constexpr SInt16 kMenuTexts = 10175;
// A window up to this size either way counts as small (pixels).
constexpr SInt16 kSmallWidth = 790;
constexpr SInt16 kSmallHeight = 200;
// The density the scale factor counts from: 72 dpi on each of the two axes.
constexpr float kReferenceDensitySum = 144.0f;

// Copies a menu text into the caller's Pascal string. The length byte comes first, so a text of 12
// characters takes 13 bytes.
void SetMenuText(StringPtr outName, SInt16 item) {
  if (outName == nullptr) return;
  LStr255 text(kMenuTexts, item);
  text.StripWin32SpecialCharacters();
  std::memcpy(outName, static_cast<ConstStringPtr>(text), std::size_t(text.Length()) + 1);
}

// Compares full titles: the qualified call passes by the override in TBaseWindow, which strips the
// edition's prefix. Candidates made by MakeWindowName would otherwise be held against shortened
// names and could seem free while taken.
bool HasNamedWindow(const LStr255& title) {
  for (LWindow* window : LWindow::GetWindowList()) {
    Str255 other;
    window->LWindow::GetDescriptor(other);
    if (LStr255(other) == title) return true;
  }
  return false;
}

// Either dimension is enough: 790 by 600 is small, 791 by 201 is not.
bool IsSmall(const SDimension16& size) { return size.width <= kSmallWidth || size.height <= kSmallHeight; }

// Null counts as not shown, so callers may pass the result of a pane lookup that found nothing.
bool IsShown(LPane* pane) { return pane != nullptr && pane->GetVisibleState() == triState_On; }

// Whether the window's views hold the pane: a question, not a lookup the window expects to
// find (the window's own search would note a miss).
bool HoldsPane(LWindow* window, PaneIDT id) {
  for (LPane* pane : window->GetSubPanes())
    if (pane->FindPaneByID(id) != nullptr) return true;
  return false;
}

// The standard user interface of a sky window: its side tabs, which it has unless the layout
// leaves them out, the divider beside them and the toolbar.
bool StandardUIVisible(LWindow* window) {
  auto* tabs = window != nullptr ? dynamic_cast<TSceneTabs*>(window->FindPaneByID(kSideTabsPane)) : nullptr;
  return tabs == nullptr || IsShown(tabs);
}

void StandardShowHideUI(LWindow* window) {
  if (window == nullptr) return;
  // Read once, before anything changes: once the tabs are hidden or shown, the same question could
  // give the opposite answer to the steps below.
  const bool shown = TProduct::GetProduct(true)->IsUIVisible(window);
  if (auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID(kSideTabsPane))) {
    if (shown) tabs->Hide();
    else tabs->Show();
  }
  // Full screen without the menu bar and without panels, the divider fades into the dark.
  if (auto* divider = dynamic_cast<TDividerControl*>(window->FindPaneByID(kDividerPane))) {
    auto* base = dynamic_cast<TBaseWindow*>(window);
    divider->SetDark(shown && base != nullptr && base->GetScreenState() == TBaseWindow::kFullScreenNoMenuBar);
  }
  // The toolbar goes or comes with the panels.
  if (auto* toolbar = dynamic_cast<TToolbarView*>(window->FindPaneByID(kToolbarPane)); toolbar != nullptr) {
    // Toggling only when the toolbar matches the panels' former state brings both to the new one.
    // If the panels were shown and the toolbar was already hidden, hiding the panels leaves the
    // toolbar alone.
    if (IsShown(toolbar) == shown) toolbar->WidgetToggled();
  }
}

// The result points into the given vector, so the caller must keep that vector alive and unchanged
// while using it. Null means that no display has the id.
const DisplayInfo* FindDisplay(const std::vector<DisplayInfo>& displays, int displayID) {
  for (const DisplayInfo& display : displays) {
    if (display.displayIndex == displayID) return &display;
  }
  return nullptr;
}

}  // namespace

TBaseWindow::TBaseWindow(LStream* stream) : LWindow(stream) { BindToDocumentBeingMade(); }

TBaseWindow::TBaseWindow(GLContext* windowContext) : LWindow(windowContext) { BindToDocumentBeingMade(); }

// Both constructors call this. The document is read from the static at this moment, so it has to
// be set before the window is built; otherwise document and situation stay null for good.
void TBaseWindow::BindToDocumentBeingMade() {
  ProductUserInterface::Install(&StandardUIVisible, &StandardShowHideUI);
  ProductUserInterface::InstallSaveSizes(&EditionSidePanels::SavePanelSizes);
  fDocument = TCorvantisDoc::sCorvantisDoc;
  fSituation = fDocument != nullptr ? fDocument->GetSituation() : nullptr;
}

TBaseWindow::~TBaseWindow() {
  // The menu bar comes back with the window that hid it.
  gGDI.ShowMenuBar();
  SetUpdateCommandStatus(true);
}

// ---------------------------------------------------------------- screen states

SInt32 TBaseWindow::CountMonitors() { return SInt32(ScreenDriver::Get().ReadDisplays().size()); }

// Display edges are half open: with a display at x 0 and 1920 wide, a left edge at 1919 is on it
// and one at 1920 is not. An empty list gives 0.
int TBaseWindow::GetMonitorIDAtWindowTopLeft() const {
  const std::vector<DisplayInfo> displays = ScreenDriver::Get().ReadDisplays();
  if (displays.empty()) return 0;
  Rect bounds;
  GetContentRect(bounds);
  for (const DisplayInfo& display : displays) {
    if (bounds.left >= display.x && bounds.left < display.x + display.width && bounds.top >= display.y &&
        bounds.top < display.y + display.height)
      return display.displayIndex;
  }
  return displays.front().displayIndex;
}

// At 96 dpi on both axes the result is 192 / 144 = 1.33; at 60 dpi, 120 / 144 = 0.83 is raised to
// 1. A display that is not listed also gives 1.
float TBaseWindow::GetScaleFactor(int displayID) {
  const std::vector<DisplayInfo> displays = ScreenDriver::Get().ReadDisplays();
  const DisplayInfo* display = FindDisplay(displays, displayID);
  if (display == nullptr || display->horizontalDPI <= 0.0f || display->verticalDPI <= 0.0f) return 1.0f;
  const float scale = (display->horizontalDPI + display->verticalDPI) / kReferenceDensitySum;
  return std::max(scale, 1.0f);
}

bool TBaseWindow::FullScreenOnMonitorMac(int displayID, TBaseWindow* window, bool /*fade*/) {
  if (window == nullptr) return false;
  const std::vector<DisplayInfo> displays = ScreenDriver::Get().ReadDisplays();
  const DisplayInfo* display = FindDisplay(displays, displayID);
  if (display == nullptr) return false;
  window->Refresh();
  // Going from one full-screen state to another must not overwrite the bounds that the return to a
  // window needs.
  if (window->fScreenState == kWindowed) window->GetContentRect(window->fWindowedBounds);
  // Without a fade the window first takes the display's size where it stood, then moves.
  const Rect& windowed = window->fWindowedBounds;
  // Rect runs top, left, bottom, right. For a window at top 100 and left 50, and a 1920 by 1080
  // display at x 1920 and y 0, this step gives {100, 50, 1180, 1970} and the next {0, 1920, 1080,
  // 3840}.
  window->DoSetBounds(Rect{windowed.top, windowed.left, SInt16(windowed.top + display->height),
                           SInt16(windowed.left + display->width)},
                      false);
  window->DoSetBounds(Rect{SInt16(display->y), SInt16(display->x), SInt16(display->y + display->height),
                           SInt16(display->x + display->width)},
                      false);
  return true;
}

void TBaseWindow::SetScreenState(SInt32 newState) {
  // A repeated request ends here, except for the second display, where the window is laid out
  // again.
  if (newState == fScreenState && newState != kFullScreenSecondDisplay) return;
  const std::vector<DisplayInfo> displays = ScreenDriver::Get().ReadDisplays();
  const int mainDisplay = displays.empty() ? 0 : displays.front().displayIndex;
  switch (newState) {
    case kWindowed:
      gGDI.ShowMenuBar();
      // The bounds are all zero until a full-screen change has saved them. An empty rectangle is
      // not applied, so the window then stays where it is.
      if (fWindowedBounds.bottom > fWindowedBounds.top && fWindowedBounds.right > fWindowedBounds.left)
        DoSetBounds(fWindowedBounds, false);
      fScreenState = kWindowed;
      break;
    case kFullScreenNoMenuBar:
      fFullScreenMode = kFullScreenNoMenuBar;
      gGDI.HideMenuBar();
      // Has to run before fScreenState changes, because it saves the windowed bounds only while
      // the state is still kWindowed.
      FullScreenOnMonitorMac(mainDisplay, this, false);
      fScreenState = kFullScreenNoMenuBar;
      break;
    case kFullScreenWithMenuBar:
      fFullScreenMode = kFullScreenWithMenuBar;
      gGDI.ShowMenuBar();
      FullScreenOnMonitorMac(mainDisplay, this, false);
      fScreenState = kFullScreenWithMenuBar;
      break;
    case kFullScreenSecondDisplay: {
      // Saved here as well, since the loop may find no other display and then never reach
      // FullScreenOnMonitorMac, which would save them.
      if (fScreenState == kWindowed) GetContentRect(fWindowedBounds);
      gGDI.ShowMenuBar();
      for (const DisplayInfo& display : displays) {
        if (display.displayIndex == mainDisplay) continue;
        FullScreenOnMonitorMac(display.displayIndex, this, true);
        break;
      }
      fFullScreenMode = kFullScreenSecondDisplay;
      fScreenState = kFullScreenSecondDisplay;
      break;
    }
    case kFullScreenAlternative:
      fFullScreenMode = kFullScreenAlternative;
      break;
    default:
      fScreenState = newState;
      break;
  }
}

// From a window the first step is 8102. After that a single display alternates between 8101 and
// 8102, while with two or more 8101 leads on to 8103. No step goes back to the window.
void TBaseWindow::CycleScreenState() {
  const bool several = CountMonitors() >= 2;
  switch (fScreenState) {
    case kWindowed: SetScreenState(kFullScreenWithMenuBar); break;
    case kFullScreenNoMenuBar: SetScreenState(several ? kFullScreenSecondDisplay : kFullScreenWithMenuBar); break;
    case kFullScreenWithMenuBar: SetScreenState(kFullScreenNoMenuBar); break;
    case kFullScreenSecondDisplay:
      if (several) SetScreenState(kFullScreenAlternative);
      break;
    default: break;
  }
}

// ---------------------------------------------------------------- size

bool TBaseWindow::IsViewSizeLocked() const {
  return fSituation != nullptr && fSituation->GetSituationOptions().fLockViewSize;
}

// The rectangle carries two sizes: top and left are the smallest height and width, bottom and
// right the largest. A locked frame 800 wide and 600 high gives {600, 800, 600, 800}.
void TBaseWindow::GetMinMaxSize(Rect& sizes) const {
  if (!IsViewSizeLocked()) {
    LWindow::GetMinMaxSize(sizes);
    return;
  }
  SDimension16 size;
  GetFrameSize(size);
  sizes = Rect{size.height, size.width, size.height, size.width};
}

void TBaseWindow::DoSetZoom(bool zoomOut) {
  if (IsViewSizeLocked()) return;
  LWindow::DoSetZoom(zoomOut);
}

// The size is taken on both sides of the inherited resize, so that only crossing the limit acts
// and other resizes leave the controls alone. At 600 high, going from 800 to 780 wide hides tabs
// that are shown, and going back shows them.
void TBaseWindow::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  SDimension16 before;
  GetFrameSize(before);
  LWindow::ResizeFrameBy(widthDelta, heightDelta, refresh);
  if (!IsVisible()) return;
  SDimension16 after;
  GetFrameSize(after);
  if (IsSmall(before) == IsSmall(after)) return;
  LPane* tabs = GetSideTabs();
  if (tabs == nullptr) return;
  const bool shown = IsShown(tabs);
  // The command toggles, so it is sent only when the tabs are not yet as the new size wants them.
  if ((IsSmall(after) && shown) || (!IsSmall(after) && !shown)) ObeyCommand(cmd_ShowHideUserInterface, nullptr);
}

// ---------------------------------------------------------------- names

void TBaseWindow::SetNameToUntitled() {
  const TProduct* edition = TProduct::GetProduct(true);
  LStr255 candidate;
  edition->MakeWindowName(LStr255(kUntitledStrings, kUntitledItem), candidate);
  // Each taken name leads to the next number: with the bare name and number 1 in use, number 2 is
  // kept. After number 49 is made, n becomes 50 and the loop ends without asking whether that name
  // is taken.
  for (int n = 1; HasNamedWindow(candidate) && n != kLastUntitledNumber; ++n) {
    LStr255 base(kUntitledStrings, kNumberedUntitledItem);
    base += LStr255(long(n));
    edition->MakeWindowName(base, candidate);
  }
  SetDescriptor(candidate);
}

// Only the copy handed out loses the prefix; the stored title stays whole, and HasNamedWindow
// relies on that.
StringPtr TBaseWindow::GetDescriptor(Str255 outDescriptor) const {
  Str255 title;
  LWindow::GetDescriptor(title);
  LStr255 pretty;
  TProduct::GetProduct(true)->PrettyNameFromWindowName(LStr255(title), pretty);
  std::memcpy(outDescriptor, static_cast<ConstStringPtr>(pretty), std::size_t(pretty.Length()) + 1);
  return outDescriptor;
}

// ---------------------------------------------------------------- activation and quitting

void TBaseWindow::ActivateSelf() {
  SetUpdateCommandStatus(true);
  // The menu bar is common to the program's windows, so each activation sets it again from this
  // window's own state.
  if (fScreenState == kFullScreenNoMenuBar) gGDI.HideMenuBar();
  else gGDI.ShowMenuBar();
  LWindow::ActivateSelf();
}

// The next window that becomes active decides about the menu bar.
void TBaseWindow::DeactivateSelf() { LWindow::DeactivateSelf(); }

void TBaseWindow::CheckQuitStatusForWindow() {
  if (HasSheet()) return;
  if (fDocument == nullptr) {
    LWindow::CheckQuitStatusForWindow();
    return;
  }
  if (fDocument->IsModified()) fDocument->AttemptQuit(kAEAsk);
  else fDocument->Close();
}

// ---------------------------------------------------------------- commands

void TBaseWindow::ShowHideUserInterfaceKeepingField() {
  TProduct* edition = TProduct::GetProduct(true);
  TScene* scene = fDocument != nullptr ? fDocument->GetScene() : nullptr;
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  // Visibility and field are both read before the edition toggles the controls, since the toggle
  // changes the one and can change the other.
  const bool hiding = edition->IsUIVisible(this);
  double width = 0.0, height = 0.0;
  if (projector != nullptr) projector->GetFieldOfView(width, height, false);
  edition->ShowHideUserInterface(this);
  if (projector == nullptr) return;
  // Each resize of the sky keeps the field it had as well as the new shape allows, which
  // widens it a little when the sky grows and again when it shrinks back: without this, every
  // hiding and showing of the controls would leave the sky zoomed further out.
  if (hiding) {
    // For example, a field of 1.0 by 0.75 becomes 1.1 by 0.75 on hiding, and all four numbers are
    // kept. If it still reads 1.1 by 0.75 at the next showing, it is set back to 1.0 by 0.75;
    // after a zoom to 0.5 it is left alone.
    fFieldAcrossHiding = FieldAcrossHiding{width, height, 0.0, 0.0, true};
    projector->GetFieldOfView(fFieldAcrossHiding.hiddenWidth, fFieldAcrossHiding.hiddenHeight, false);
    return;
  }
  // The record is cleared as it is taken, so one hiding restores the field at most once.
  const FieldAcrossHiding kept = fFieldAcrossHiding;
  fFieldAcrossHiding = FieldAcrossHiding{};
  // Width and height date from before this toggle, while the controls were still hidden, so a
  // difference from the hidden size means that the field was changed meanwhile.
  if (kept.kept && width == kept.hiddenWidth && height == kept.hiddenHeight)
    scene->SetFieldOfView(kept.width, kept.height);
}

// Sets a wanted state instead of toggling, so a repeated request changes nothing: tabs that are
// already right are skipped, and the two toolbar commands return early.
void TBaseWindow::ShowHideControls(bool show) {
  if (LPane* tabs = GetSideTabs(); tabs != nullptr && IsShown(tabs) != show) {
    if (show) tabs->Show();
    else tabs->Hide();
  }
  if (auto* divider = dynamic_cast<TDividerControl*>(FindPaneByID(kDividerPane)))
    divider->SetDark(!show && fScreenState == kFullScreenNoMenuBar);
  ObeyCommand(show ? cmd_ShowToolbar : cmd_HideToolbar, nullptr);
}

LPane* TBaseWindow::GetToolbar() { return FindPaneByID(kToolbarPane); }

LPane* TBaseWindow::GetSideTabs() { return FindPaneByID(kSideTabsPane); }

// The screen state constants double as command numbers. 8103 and 8104 have no case here and pass
// to LWindow like any other command.
bool TBaseWindow::ObeyCommand(CommandT command, void* ioParam) {
  switch (command) {
    case cmd_ToggleToolbar:
    case cmd_HideToolbar:
    case cmd_ShowToolbar: {
      LPane* toolbar = GetToolbar();
      if (toolbar == nullptr) return false;
      const bool shown = IsShown(toolbar);
      if (command == cmd_HideToolbar && !shown) return true;
      if (command == cmd_ShowToolbar && shown) return true;
      // The toolbar view slides out or in with its content; any other pane just hides or shows.
      if (auto* view = dynamic_cast<TToolbarView*>(toolbar)) view->WidgetToggled();
      else if (shown) toolbar->Hide();
      else toolbar->Show();
      return true;
    }
    case cmd_ShowHideUserInterface:
      ShowHideUserInterfaceKeepingField();
      return true;
    case kWindowed:
      SetScreenState(kWindowed);
      return true;
    case kFullScreenNoMenuBar:
      // From a window this enters the full-screen mode last chosen, at first 8101: once 8102 has
      // been used, command 8101 leads to 8102 again. From any full-screen state it goes back to
      // the window. The divider therefore looks at the state reached, not at the command.
      SetScreenState(fScreenState == kWindowed ? fFullScreenMode : kWindowed);
      // Full screen without the menu bar and without panels, the divider fades into the dark.
      if (auto* divider = dynamic_cast<TDividerControl*>(FindPaneByID(kDividerPane)))
        divider->SetDark(fScreenState == kFullScreenNoMenuBar && !IsShown(GetSideTabs()));
      return true;
    case kFullScreenWithMenuBar:
      SetScreenState(fScreenState == kFullScreenWithMenuBar ? kWindowed : kFullScreenWithMenuBar);
      return true;
    case kCycleScreenStates:
      CycleScreenState();
      return true;
    default:
      return LWindow::ObeyCommand(command, ioParam);
  }
}

void TBaseWindow::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                    StringPtr outName) {
  outEnabled = false;
  outUsesMark = false;
  switch (command) {
    case cmd_ToggleToolbar: {
      LPane* toolbar = GetToolbar();
      outEnabled = toolbar != nullptr;
      if (toolbar != nullptr) SetMenuText(outName, IsShown(toolbar) ? 5 : 6);
      return;
    }
    case cmd_HideToolbar:
      outEnabled = IsShown(GetToolbar());
      return;
    case cmd_ShowToolbar:
      // The null test is needed: IsShown answers false for a missing toolbar, which would
      // otherwise enable the command.
      outEnabled = GetToolbar() != nullptr && !IsShown(GetToolbar());
      return;
    case cmd_ShowHideUserInterface: {
      // A window without side panels, toolbar or panel area has nothing to hide or show.
      outEnabled = HoldsPane(this, kSideTabsPane) || HoldsPane(this, kToolbarPane) || HoldsPane(this, kPanelAreaPane);
      const TProduct* edition = TProduct::GetProduct(true);
      const bool visible = edition->IsUIVisible(this);
      if (edition->GetProductChar() == 'd') SetMenuText(outName, visible ? 32 : 33);
      else SetMenuText(outName, visible ? 19 : 20);
      return;
    }
    case kWindowed:
    case kFullScreenNoMenuBar:
    case kFullScreenWithMenuBar:
      outEnabled = true;
      outUsesMark = true;
      // Compares directly because states and commands share their numbers: in state 8102 only
      // command 8102 is marked, and in 8103 none of the three is.
      outMark = fScreenState == command ? checkMark : noMark;
      return;
    case kCycleScreenStates:
      // Offered only in full screen, though ObeyCommand also takes the command in a window and
      // then goes to 8102.
      outEnabled = fScreenState != kWindowed;
      outMark = noMark;
      return;
    default:
      LWindow::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
  }
}
