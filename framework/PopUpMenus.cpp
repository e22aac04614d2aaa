#include "framework/PopUpMenus.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/LMenuBar.h"
#include "framework/LMenuDropdown.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "render/UDesktop.h"

namespace {

constexpr int kStillPixels = 2;  // either way: the mouse has not moved

UPopUpMenus::AnswerProc sScriptedAnswer;
UPopUpMenus::ShownProc sShownProc;

// The window a global point shows: the one an open menu holds in front when the point lies
// in it (a submenu opens in its menu's window), else the one under it, else the frontmost.
LWindow* WindowForPoint(Point global) {
  if (LWindow* held = UDesktop::GetMenuWindow(); held != nullptr && held->IsVisible()) {
    Rect r;
    held->GetContentRect(r);
    if (global.h >= r.left && global.h < r.right && global.v >= r.top && global.v < r.bottom) return held;
  }
  if (LWindow* window = LWindow::GetWindowUnderPoint(global)) return window;
  const std::vector<LWindow*>& windows = LWindow::GetWindowList();
  return windows.empty() ? nullptr : windows.back();
}

// The submenu an item opens: the one hung under it, else the bar's menu of its id.
LMenu* SubmenuOf(const LMenu* menu, SInt16 item) {
  if (menu == nullptr || item <= 0 || menu->GetSubmenuID(item) == 0) return nullptr;
  if (LMenu* hung = menu->GetItemSubmenu(item)) return hung;
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  return bar != nullptr ? bar->FetchMenu(menu->GetSubmenuID(item)) : nullptr;
}

// One open menu of the pop-up: its dropdown, and the item of the menu below that opened it.
struct Level {
  std::unique_ptr<LMenuDropdown> dropdown;
  SInt16 parentItem = 0;
};

class PopUpTracker {
 public:
  PopUpTracker(LWindow* window, const std::function<bool(Point)>* parentArea)
      : fWindow(window), fParentArea(parentArea) {
    SDimension16 size;
    fWindow->GetFrameSize(size);
    fWindowWidth = size.width;
    fWindowHeight = size.height;
  }
  ~PopUpTracker() {
    while (!fLevels.empty()) Close(fLevels.size() - 1);
    fWindow->InvalPortRect(Rect{0, 0, SInt16(fWindowHeight), SInt16(fWindowWidth)});
    fWindow->UpdatePort();
  }
  PopUpTracker(const PopUpTracker&) = delete;
  PopUpTracker& operator=(const PopUpTracker&) = delete;

  SInt32 Track(LMenu* menu, Point port, SInt16 popUpItem) {
    // Where the mouse is as the menu opens: a release there, before it has moved, leaves
    // the menu up (the release of the press that opened it).
    Point start = ::GetGlobalMouse();
    fWindow->GlobalToPortPoint(start);
    SInt16 itemTop = 0, itemBottom = 0, itemLeft = 0, itemRight = 0;
    Open(menu, 0, port.h, port.v, -1);
    if (popUpItem > 0) {
      // The item under the mouse lies at the point: move the menu up by the item's top (and
      // left by its column's left, when the menu has columns).
      fLevels[0].dropdown->ItemBounds(popUpItem, itemTop, itemBottom);
      fLevels[0].dropdown->ItemColumn(popUpItem, itemLeft, itemRight);
      Place(*fLevels[0].dropdown, port.h - itemLeft, port.v - itemTop, -1);
    }
    fWindow->UpdatePort();
    if (sShownProc) sShownProc(fLevels[0].dropdown.get());

    bool sticky = !MouseButtonStillDown();
    bool pressedInMenu = false;
    bool moved = false;
    for (;;) {
      Point where;
      UInt16 result = 0;
      ::TrackMouseLocation(&where, &result);
      fWindow->GlobalToPortPoint(where);
      if (std::abs(where.h - start.h) > kStillPixels || std::abs(where.v - start.v) > kStillPixels) moved = true;
      if (fParentArea != nullptr && *fParentArea && !InsideAny(where) && (*fParentArea)(where)) return kBackToParent;
      std::size_t level = 0;
      const SInt16 item = Follow(where, level);
      switch (result) {
        case kMouseTrackingMouseUp:
          if (item > 0) {
            LMenu* itemMenu = fLevels[level].dropdown->GetMenu();
            if (SubmenuOf(itemMenu, item) != nullptr) break;  // a hierarchical item only opens its menu
            if (!moved && !pressedInMenu) {
              sticky = true;  // let go where it opened: the menu stays up
              break;
            }
            if (!sticky || pressedInMenu) {
              if (itemMenu->IsItemEnabled(item)) return UPopUpMenus::MakeAnswer(itemMenu->GetMenuID(), item);
              return 0;
            }
          } else if (InsideAny(where)) {
            break;  // a separator or a disabled heading: nothing yet
          } else if ((!sticky || pressedInMenu) && moved) {
            return 0;  // released away from the menu
          } else {
            sticky = true;
          }
          break;
        case kMouseTrackingMouseDown:
          if (InsideAny(where)) pressedInMenu = true;
          else return 0;  // a click elsewhere dismisses the menu
          break;
        case kMouseTrackingUserCancelled:
          return 0;
        default:
          break;
      }
      fWindow->UpdatePort();
    }
  }

 private:
  // Opens the menu's dropdown with its top-left at the port point (kept inside the window);
  // a submenu goes left of its parent when it does not fit to the right. A menu taller than
  // the window takes columns: the window clips what lies outside it, and every item must
  // stay within reach of the mouse.
  void Open(LMenu* menu, SInt16 parentItem, SInt32 h, SInt32 v, SInt32 leftAlternative) {
    Level level;
    level.dropdown = std::make_unique<LMenuDropdown>(menu);
    level.dropdown->FitHeight(fWindowHeight);
    level.parentItem = parentItem;
    level.dropdown->PutInside(fWindow);
    level.dropdown->PlaceInSuperImageAt(0, 0);
    fImageOffset = level.dropdown->GetPortLocation();
    fLevels.push_back(std::move(level));
    Place(*fLevels.back().dropdown, h, v, leftAlternative);
    fLevels.back().dropdown->Show();
  }

  void Place(LMenuDropdown& dropdown, SInt32 h, SInt32 v, SInt32 leftAlternative) {
    SDimension16 size;
    dropdown.GetFrameSize(size);
    if (h + size.width > fWindowWidth) h = leftAlternative >= 0 ? leftAlternative - size.width : fWindowWidth - size.width;
    if (v + size.height > fWindowHeight) v = fWindowHeight - size.height;
    h = std::max<SInt32>(h, 0);
    v = std::max<SInt32>(v, 0);
    dropdown.PlaceInSuperImageAt(h - fImageOffset.h, v - fImageOffset.v, true);
  }

  void Close(std::size_t index) {
    fLevels[index].dropdown.reset();
    fLevels.pop_back();
  }

  bool InsideAny(Point where) const {
    return std::any_of(fLevels.begin(), fLevels.end(),
                       [&](const Level& l) { return l.dropdown->PointIsInFrame(where.h, where.v); });
  }

  // Highlights the item under the mouse in the topmost menu that holds the point, closes
  // the submenus beyond it and opens the one the item leads to; answers the item and its
  // level (0: none).
  SInt16 Follow(Point where, std::size_t& level) {
    std::size_t found = fLevels.size();
    for (std::size_t i = fLevels.size(); i-- > 0;) {
      if (fLevels[i].dropdown->PointIsInFrame(where.h, where.v)) {
        found = i;
        break;
      }
    }
    if (found == fLevels.size()) {
      // Outside every menu: the open submenus stay, nothing is highlighted in the last.
      fLevels.back().dropdown->SetHilitedItem(0);
      return 0;
    }
    level = found;
    LMenuDropdown& dropdown = *fLevels[found].dropdown;
    const SInt16 item = dropdown.ItemAt(where);
    dropdown.SetHilitedItem(item);
    const bool keepNext = found + 1 < fLevels.size() && item != 0 && fLevels[found + 1].parentItem == item;
    while (fLevels.size() > found + 1 + (keepNext ? 1 : 0)) Close(fLevels.size() - 1);
    if (!keepNext && item != 0 && dropdown.GetMenu()->IsItemEnabled(item)) {
      if (LMenu* submenu = SubmenuOf(dropdown.GetMenu(), item)) {
        SInt16 top = 0, bottom = 0;
        dropdown.ItemBounds(item, top, bottom);
        const SPoint32 at = dropdown.GetPortLocation();
        SDimension16 size;
        dropdown.GetFrameSize(size);
        Open(submenu, item, at.h + size.width - 2, at.v + top - 2, at.h + 2);
        fWindow->UpdatePort();
        if (sShownProc) sShownProc(fLevels.back().dropdown.get());
      }
    }
    return item;
  }

  LWindow* fWindow;
  const std::function<bool(Point)>* fParentArea;  // may be null
  SInt32 fWindowWidth = 0;
  SInt32 fWindowHeight = 0;
  SPoint32 fImageOffset{0, 0};
  std::vector<Level> fLevels;
};

}  // namespace

OSStatus CreateNewMenu(MenuID menuID, MenuAttributes, MenuRef* outMenu) {
  if (outMenu == nullptr) return paramErr;
  *outMenu = new LMenu(menuID, nullptr);
  return noErr;
}

SInt32 PopUpMenuSelect(MenuRef menu, SInt16 top, SInt16 left, SInt16 popUpItem) {
  return PopUpMenuSelect(menu, top, left, popUpItem, nullptr);
}

SInt32 PopUpMenuSelect(MenuRef menu, SInt16 top, SInt16 left, SInt16 popUpItem,
                       const std::function<bool(Point portWhere)>& parentArea) {
  const Point global{top, left};
  if (sScriptedAnswer) return sScriptedAnswer(menu, global, popUpItem);
  if (menu == nullptr || menu->CountItems() == 0) return 0;
  LWindow* window = WindowForPoint(global);
  if (window == nullptr) return 0;
  Point port = global;
  window->GlobalToPortPoint(port);
  if (popUpItem > menu->CountItems()) popUpItem = 0;
  const StMenuWindowInFront inFront(window);
  PopUpTracker tracker(window, &parentArea);
  return tracker.Track(menu, port, popUpItem);
}

namespace UPopUpMenus {

void SetScriptedAnswer(AnswerProc answer) { sScriptedAnswer = std::move(answer); }
void SetShownProc(ShownProc proc) { sShownProc = std::move(proc); }

}  // namespace UPopUpMenus
