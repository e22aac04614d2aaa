/*
 * Runs a two-tab dialog from creation to close. FinishCreateSelf builds the pages and connects the
 * tabs and the conditions button, Create then restores the last frame and picks the tab, and
 * OpenPlannerOn binds the planner to its list before showing the window. Button messages come in
 * through ListenToMessage, which saves or drops the planner's work, or builds a web address from
 * the observer's place and opens it. The frame passes from one window to the next through the
 * record SavedPosition returns, written by the destructor and read by PlaceFromSavedFrame.
 */
#include "observing/planner/TMultiFeaturePaneWindow.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/LMultiPanelView.h"
#include "framework/WindowPosition.h"
#include "location/TPlanetLocation.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "observing/lists/TNeoPlannerPanel.h"
#include "observing/lists/TObservingListsBrowser.h"
#include "observing/planner/TPlannerView.h"
#include "platform/LException.h"
#include "platform/TextUtils.h"
#include "scene/TScene.h"
#include "internet/UNetscape.h"
#include "internet/UWebAddresses.h"

namespace {

// Replaces every occurrence of the placeholder by the value (percent-encoded).
void ReplaceAll(const char* placeholder, double degrees, LStr255& url) {
  const LStr255 key(placeholder);
  const LStr255 value(degrees, 1, 6);
  // The text is searched afresh after each call, so it makes no difference whether one call
  // replaces one occurrence or several. The cap ends the loop even when a call leaves the
  // placeholder in place.
  for (int guard = 0; guard < 255; ++guard) {
    const std::string text(reinterpret_cast<const char*>(url.ConstTextPtr()), url.Length());
    if (text.find(placeholder) == std::string::npos) return;
    TDudiPlugin::RemoveReservedAndReplace(key, value, url);
  }
}

// Only web pages open from the button: http and https, and only what the address rules let
// open without asking.
bool IsWebPage(const std::string& address) {
  std::string scheme = address.substr(0, std::min<std::size_t>(address.size(), 8));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (scheme.rfind("http://", 0) != 0 && scheme.rfind("https://", 0) != 0) return false;
  return UWebAddresses::Decide(address) == UWebAddresses::Decision::kOpen;
}

// Null when the panels are missing or a page other than the planner is current; a null argument
// passes through the casts as null.
TPlannerView* PlannerIn(LView* panels) {
  auto* multi = dynamic_cast<LMultiPanelView*>(panels);
  return multi != nullptr ? dynamic_cast<TPlannerView*>(multi->GetCurrentPanel()) : nullptr;
}

}  // namespace

TMultiFeaturePaneWindow::PositionSource TMultiFeaturePaneWindow::sSavedPositionSource = nullptr;

TMultiFeaturePaneWindow::TMultiFeaturePaneWindow(LStream* stream) : LDialogBox(stream) {}

TMultiFeaturePaneWindow::~TMultiFeaturePaneWindow() {
  // The base window still exists while this body runs, so its content rectangle can be read here.
  WindowPosition& saved = SavedPosition();
  Rect content;
  GetContentRect(content);
  saved.fRect = QDRect(content.top, content.left, content.bottom, content.right);
  saved.fSaved = false;
  saved.fStandard = false;
}

// The source may be unset or return null; the static record then stands in for it. The reference
// is to the live record, so writing through it changes what the next reader gets.
WindowPosition& TMultiFeaturePaneWindow::SavedPosition() {
  static WindowPosition sOwnRecord;
  WindowPosition* saved = sSavedPositionSource != nullptr ? sSavedPositionSource() : nullptr;
  return saved != nullptr ? *saved : sOwnRecord;
}

void TMultiFeaturePaneWindow::FinishCreateSelf() {
  LDialogBox::FinishCreateSelf();
  if (auto* panels = dynamic_cast<LMultiPanelView*>(FindPaneByID(kPanelsPane))) {
    // The pages' commanders answer to the window, so that what they do not handle (and the
    // menus' states) goes on to the program.
    panels->SetPanelCommander(this);
    panels->CreateAllPanels();
    if (auto* tabs = dynamic_cast<LControl*>(FindPaneByID(kTabsPane))) {
      // Tab messages go straight to the panels view, and the check keeps it from being added
      // twice.
      if (!tabs->HasListener(panels)) tabs->AddListener(panels);
      // The tab the layout selects shows at once: an opener that asks for that same tab
      // changes no value, so no message would show it, and the window opened blank.
      if (tabs->GetValue() > 0) panels->SwitchToPanel(UInt16(tabs->GetValue()));
    }
  }
  if (auto* conditions = dynamic_cast<LControl*>(FindPaneByID(kConditionsButton));
      conditions != nullptr && !conditions->HasListener(this))
    conditions->AddListener(this);
}

void TMultiFeaturePaneWindow::PlaceFromSavedFrame(LWindow* window) {
  if (window == nullptr) return;
  const WindowPosition& saved = SavedPosition();
  if (saved.IsEmpty()) return;
  // A frame of top 50, left 100, bottom 450, right 700 puts the window 100 across and 50 down,
  // then sizes it 600 by 400. A frame without width or height still moves the window but leaves
  // its size alone.
  window->DoSetPosition(Point{saved.fRect.top, saved.fRect.left});
  const SInt16 width = SInt16(saved.fRect.right - saved.fRect.left);
  const SInt16 height = SInt16(saved.fRect.bottom - saved.fRect.top);
  if (width > 0 && height > 0) window->ResizeWindowTo(width, height);
}

TMultiFeaturePaneWindow* TMultiFeaturePaneWindow::Create(SInt32 tab) {
  LWindow* made = nullptr;
  try {
    made = LWindow::CreateLWindow(kLayout, LCommander::sTopCommander);
  } catch (const LException&) {
    return nullptr;
  }
  auto* window = dynamic_cast<TMultiFeaturePaneWindow*>(made);
  if (window == nullptr) {
    // A layout that yields another class is of no use here, so the object is destroyed; deleting
    // null does nothing.
    delete made;
    return nullptr;
  }
  PlaceFromSavedFrame(window);
  // FinishCreateSelf has already made the panels listen to the tabs, so a changed value switches
  // the page as well.
  if (auto* tabs = dynamic_cast<LControl*>(window->FindPaneByID(kTabsPane))) tabs->SetValue(tab);
  return window;
}

TMultiFeaturePaneWindow* TMultiFeaturePaneWindow::OpenPlannerOn(TObservingListsBrowser* lists, bool newList) {
  TMultiFeaturePaneWindow* window = Create(kPlannerTab);
  if (window == nullptr) return nullptr;
  if (auto* planner = dynamic_cast<TPlannerView*>(window->FindPaneByID(TPlannerView::class_ID))) {
    // Bound while the window is still hidden. The flag set next is what Cancel later reads to
    // decide whether the list goes too.
    planner->SetPlannerPanel(lists != nullptr ? lists->fPlannerPanel : nullptr);
    planner->fIsNewList = newList ? 1 : 0;
  }
  window->Show();
  window->Select();
  return window;
}

TMultiFeaturePaneWindow* TMultiFeaturePaneWindow::OpenSessionWindow() {
  TMultiFeaturePaneWindow* window = Create(kPlannerTab);
  if (window == nullptr) return nullptr;
  window->Show();
  window->Select();
  return window;
}

std::string TMultiFeaturePaneWindow::MakeConditionsAddress() {
  LStr255 url(kURLStrings, kConditionsItem);
  TDudiPlugin::ReplaceStandardArgs(url);
  TPlanetLocation* place = nullptr;
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  TSituation* situation = document != nullptr ? document->GetSituation() : nullptr;
  if (situation != nullptr) {
    auto* observer = dynamic_cast<TPlanetLocation*>(situation->GetLocation());
    // An observer off the Earth, or no document at all, leaves place null, and the home location
    // is tried next.
    if (observer != nullptr && observer->IsEarth()) place = observer;
  }
  if (place == nullptr) place = TPlanetLocation::GetHomeLocation();
  if (place == nullptr) return std::string();
  return ConditionsAddressFrom(url, place->GetSurfacePosition());
}

std::string TMultiFeaturePaneWindow::ConditionsAddressFrom(LStr255 url, const TPolar& place) {
  // The angles are in radians: a theta of 0.5 becomes 28.647890 degrees. Both placeholders are
  // filled before the encoding, and the web check comes last so that it judges the very text that
  // is returned.
  ReplaceAll("_lat_", place.theta * kDegreesPerRadian, url);
  ReplaceAll("_long_", place.phi * kDegreesPerRadian, url);
  url.EncodeUnsafeCharacters(0);
  const std::string address = MacRomanToUTF8(url.ConstTextPtr(), url.Length());
  return IsWebPage(address) ? address : std::string();
}

void TMultiFeaturePaneWindow::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case msg_OK: {
      if (TPlannerView* planner = PlannerIn(dynamic_cast<LView*>(FindPaneByID(kPanelsPane)))) planner->SaveSession();
      DoClose();
      return;
    }
    case msg_Cancel: {
      TPlannerView* planner = PlannerIn(dynamic_cast<LView*>(FindPaneByID(kPanelsPane)));
      // The new list is deleted through its browser before the window closes, because the way to
      // that browser leads through the planner. With the flag at 0 the list existed before and is
      // left alone.
      if (planner != nullptr && planner->fIsNewList != 0) {
        TNeoPlannerPanel* panel = planner->GetPlannerPanel();
        if (panel != nullptr && panel->fObservingListsBrowser != nullptr) panel->fObservingListsBrowser->DeleteKeyHit();
      }
      DoClose();
      return;
    }
    case kConditionsButton: {
      // Without a connection object, or with an address that failed the web check, the click does
      // nothing.
      if (gInternetConnection == nullptr) return;
      const std::string address = MakeConditionsAddress();
      if (!address.empty()) gInternetConnection->OpenURL(LStr255(address.c_str()));
      return;
    }
    default:
      return;
  }
}
