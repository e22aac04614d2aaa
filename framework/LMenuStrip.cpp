#include "framework/LMenuStrip.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "foundation/geometry/FRect.h"
#include "foundation/system/TOstrelOS.h"
#include "framework/LCarbonApp.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/LMenuDropdown.h"
#include "framework/PopUpMenus.h"
#include "framework/UControlAppearance.h"
#include "render/LWindow.h"
#include "render/TOstrelGDI.h"
#include "render/UDesktop.h"

std::vector<LMenuStrip*> LMenuStrip::sStrips;

namespace {

const RGBColor kStrip{0xE4E4, 0xE4E4, 0xE4E4};
const RGBColor kLine{0x9999, 0x9999, 0x9999};

void ToPString(const std::string& s, Str255 out) {
  out[0] = UInt8(std::min<std::size_t>(s.size(), 255));
  std::memcpy(out + 1, s.data(), out[0]);
}

void SendMenuEvent(UInt32 kind, LMenu* menu) {
  EventRef event = CreateEvent(kEventClassMenu, kind);
  MenuRef ref = menu;
  SetEventParameter(event, kEventParamDirectObject, typeMenuRef, sizeof ref, &ref);
  SendEventToEventTarget(event, GetApplicationEventTarget());
  ReleaseEvent(event);
}

}  // namespace

LMenuStrip::LMenuStrip() { sStrips.push_back(this); }

LMenuStrip::~LMenuStrip() { sStrips.erase(std::remove(sStrips.begin(), sStrips.end(), this), sStrips.end()); }

LMenuStrip* LMenuStrip::AttachTo(LWindow* window) {
  if (window == nullptr) return nullptr;
  if (LMenuStrip* strip = FindStrip(window)) return strip;
  auto* strip = new LMenuStrip;
  strip->fShown = false;  // SyncAll shows it with the menu bar
  strip->PutInside(window);
  SDimension16 size;
  window->GetFrameSize(size);
  // In the window's image the strip lies above the layout, which starts below it.
  strip->PlaceInSuperImageAt(0, -kHeight);
  strip->ResizeFrameTo(size.width, kHeight, false);
  strip->SetFrameBinding(SBooleanRect{true, false, true, false});
  strip->Sync();
  return strip;
}

LMenuStrip* LMenuStrip::FindStrip(const LWindow* window) {
  for (LMenuStrip* strip : sStrips) {
    if (strip->GetSuperView() == window) return strip;
  }
  return nullptr;
}

void LMenuStrip::SyncAll() {
  for (LMenuStrip* strip : std::vector<LMenuStrip*>(sStrips)) strip->Sync();
}

void LMenuStrip::Sync() {
  LWindow* window = GetWindow();
  if (window == nullptr) return;
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  const bool show = bar != nullptr && bar->IsVisible();
  if (show && !IsShownSelf()) {
    window->SetMenuStripHeight(kHeight);
    PlaceInSuperImageAt(0, -kHeight);
    Show();
  } else if (!show && IsShownSelf()) {
    Hide();
    window->SetMenuStripHeight(0);
  }
  if (show && bar->GetChangeCount() != fDrawnChange) {
    fDrawnChange = bar->GetChangeCount();
    Refresh();
  }
}

LMenu* LMenuStrip::TitleAt(Point portPoint, SInt16* left) const {
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  if (bar == nullptr || !PointIsInFrame(portPoint.h, portPoint.v)) return nullptr;
  SInt32 h = GetPortLocation().h + kTitleGap / 2;
  Str255 title;
  for (LMenu* menu : bar->GetMenus()) {
    ToPString(menu->GetTitle(), title);
    const SInt32 width = UControlAppearance::TextWidth(title) + kTitleGap;
    if (portPoint.h >= h && portPoint.h < h + width) {
      if (left != nullptr) *left = SInt16(h - GetPortLocation().h);
      return menu;
    }
    h += width;
  }
  return nullptr;
}

void LMenuStrip::DrawSelf() {
  Rect r;
  CalcLocalFrameRect(r);
  gGDI.RGBForeColor(&kStrip);
  gGDI.PaintRect(FRect(r.top, r.left, r.bottom, r.right));
  gGDI.RGBForeColor(&kLine);
  gGDI.PaintRect(FRect(r.bottom - 1, r.left, r.bottom, r.right));
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  if (bar == nullptr) return;
  float h = r.left + kTitleGap / 2;
  Str255 title;
  for (LMenu* menu : bar->GetMenus()) {
    ToPString(menu->GetTitle(), title);
    const float width = float(UControlAppearance::TextWidth(title) + kTitleGap);
    const FRect titleRect(r.top + 1, h, r.bottom - 1, h + width);
    if (bar->GetHilitedMenu() == menu->GetMenuID()) UControlAppearance::DrawFace(titleRect, true, true, false);
    UControlAppearance::DrawText(FRect(r.top + 2, h, r.bottom, h + width), title, 1, menu->IsItemEnabled(0));
    h += width;
  }
}

void LMenuStrip::ClickSelf(const SMouseDownEvent& mouseDown) {
  SInt16 left = 0;
  if (LMenu* menu = TitleAt(mouseDown.wherePort, &left)) TrackMenu(menu, left);
}

// The submenu an item opens: the one hung under it, else the bar's menu of its id.
LMenu* LMenuStrip::SubmenuOf(LMenuBar& bar, const LMenu& menu, SInt16 item) {
  if (menu.GetSubmenuID(item) == 0) return nullptr;
  if (LMenu* hung = menu.GetItemSubmenu(item)) return hung;
  return bar.FetchMenu(menu.GetSubmenuID(item));
}

// The menu of an answer's id: the submenu, one hung below it, or the bar's.
LMenu* LMenuStrip::FindMenu(LMenuBar& bar, LMenu& submenu, SInt16 menuID) {
  if (submenu.GetMenuID() == menuID) return &submenu;
  for (SInt16 i = 1; i <= submenu.CountItems(); ++i)
    if (LMenu* hung = submenu.GetItemSubmenu(i))
      if (LMenu* found = FindMenu(bar, *hung, menuID)) return found;
  return bar.FetchMenu(menuID);
}

void LMenuStrip::UpdateItemsBelow(LMenuBar& bar, LMenu& menu, int depth) {
  SendMenuEvent(kEventMenuEnableItems, &menu);
  // A menu that hangs (through others) below itself would never end; real menus are a few deep.
  constexpr int kDeepestSubmenu = 8;
  if (depth >= kDeepestSubmenu) return;
  for (SInt16 i = 1; i <= menu.CountItems(); ++i)
    if (LMenu* below = SubmenuOf(bar, menu, i); below != nullptr && below != &menu) UpdateItemsBelow(bar, *below, depth + 1);
}

SInt32 LMenuStrip::OpenSubmenu(LWindow& window, LMenu& submenu, SInt16 item, Point& gaveWayAt) {
  // A submenu's items are brought up to date as it opens, as its menu's were: their marks,
  // names and enabling follow the target's status, not what they were when the bar was made.
  // The menus hung below it open inside its tracking, so they are brought up to date now too
  // (View ▸ Guides ▸ Equatorial marks the parts of the guide that are shown).
  if (LMenuBar* bar = LMenuBar::GetCurrentMenuBar()) UpdateItemsBelow(*bar, submenu, 0);
  else SendMenuEvent(kEventMenuEnableItems, &submenu);
  SInt16 top = 0, bottom = 0;
  fDropdown->ItemBounds(item, top, bottom);
  const SPoint32 at = fDropdown->GetPortLocation();
  SDimension16 size;
  fDropdown->GetFrameSize(size);
  Point where{SInt16(at.v + top - 2), SInt16(at.h + size.width - 2)};
  window.PortToGlobalPoint(where);
  // Back over another item of this menu, the submenu gives way to it.
  LMenuDropdown* dropdown = fDropdown;
  const auto parentArea = [dropdown, item, &gaveWayAt](Point port) {
    if (!dropdown->PointIsInFrame(port.h, port.v) || dropdown->ItemAt(port) == item) return false;
    gaveWayAt = port;
    return true;
  };
  return ::PopUpMenuSelect(&submenu, where.v, where.h, 0, parentArea);
}

SInt16 LMenuStrip::TrackMenu(LMenu* menu, SInt16 titleLeft) {
  LWindow* window = GetWindow();
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  if (window == nullptr || bar == nullptr || menu == nullptr) return 0;
  SendMenuEvent(kEventMenuBeginTracking, menu);
  SendMenuEvent(kEventMenuEnableItems, menu);
  // Floating windows (the dome controller's) would hide the items below them.
  std::optional<StMenuWindowInFront> inFront(std::in_place, window);
  bar->HiliteMenu(menu->GetMenuID());
  Refresh();
  fDropdown = new LMenuDropdown(menu);
  fDropdown->PutInside(window);
  fDropdown->PlaceInSuperImageAt(titleLeft, 0);  // just below the strip
  fDropdown->Show();
  window->UpdatePort();

  // After a quick click the menu stays open until the next click.
  const bool sticky = !gOS.StillDown();
  bool pressedInMenu = false;
  SInt16 chosen = 0;
  LMenu* chosenMenu = menu;
  SInt16 openedItem = 0;  // the hierarchical item whose submenu was tracked
  bool backFromSubmenu = false;  // the submenu gave way at a point of this menu: take it first
  Point gaveWayAt{0, 0};
  for (bool done = false; !done;) {
    Point where;
    UInt16 result = 0;
    if (backFromSubmenu) {
      where = gaveWayAt;
      backFromSubmenu = false;
    } else {
      gOS.TrackMouseLocation(this, &where, &result);
    }
    const SInt16 item = fDropdown->ItemAt(where);
    fDropdown->SetHilitedItem(item);
    if (item != openedItem) openedItem = 0;
    if (item != 0 && item != openedItem && menu->IsItemEnabled(item)) {
      // (A submenu with no items opens on nothing: its item is passed over as a plain one.)
      if (LMenu* submenu = SubmenuOf(*bar, *menu, item); submenu != nullptr && submenu->CountItems() > 0) {
        // A hierarchical item opens its menu beside it and tracks it; whatever ends that
        // tracking ends the whole menu, with the item chosen there if any.
        openedItem = item;
        window->UpdatePort();
        const SInt32 answer = OpenSubmenu(*window, *submenu, item, gaveWayAt);
        if (answer == kBackToParent) {
          openedItem = 0;
          backFromSubmenu = true;
          window->UpdatePort();
          continue;
        }
        if (answer != 0) {
          chosenMenu = FindMenu(*bar, *submenu, SInt16(UInt32(answer) >> 16));
          chosen = chosenMenu != nullptr ? SInt16(answer & 0xFFFF) : 0;
        }
        break;
      }
    }
    switch (result) {
      case kMouseTrackingMouseUp:
        if (item != 0 && (!sticky || pressedInMenu)) {
          chosen = menu->IsItemEnabled(item) ? item : 0;
          done = true;
        } else if (!sticky || pressedInMenu) {
          done = true;  // released away from the items
        }
        break;
      case kMouseTrackingMouseDown:
        if (item != 0) pressedInMenu = true;
        else done = true;  // a click elsewhere closes the menu
        break;
      case kMouseTrackingUserCancelled:
        done = true;
        break;
      default:
        break;
    }
    window->UpdatePort();
  }
  delete fDropdown;
  fDropdown = nullptr;
  bar->HiliteMenu(0);
  SendMenuEvent(kEventMenuEndTracking, menu);
  SDimension16 size;
  window->GetFrameSize(size);
  window->InvalPortRect(Rect{0, 0, size.height, size.width});
  window->UpdatePort();
  inFront.reset();
  if (chosen != 0) LCarbonApp::SendMenuCommand(chosenMenu, chosen);
  return chosen;
}
