/*
 * Answers questions about SDL windows and the cursor, and changes them, in the program's own Rect
 * and Point terms. A null window gives zero, an empty rectangle or no action, and code that needs
 * a display without being handed a window asks first whether SDL's video is up. Two pieces of
 * state live here: the order in which windows were asked to the front, and the cursor, held as the
 * last theme cursor and an obscured flag. The cursor state changes even while the video is down,
 * so it tells what was asked, not what is on the screen.
 */
#include "platform/WindowSystem.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

bool VideoUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// Rect sides are 16 bits wide, so a far-off value is pinned to the limit instead of wrapping:
// 40000 becomes 32767, not -25536.
SInt16 Clamp16(int v) { return SInt16(std::clamp(v, -32768, 32767)); }

ThemeCursor sCursor = kThemeArrowCursor;

SDL_SystemCursor SystemCursorOf(ThemeCursor cursor) {
  switch (cursor) {
    case kThemeIBeamCursor: return SDL_SYSTEM_CURSOR_IBEAM;
    case kThemeCrossCursor:
    case kThemePlusCursor: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case kThemeWatchCursor: return SDL_SYSTEM_CURSOR_WAIT;
    case kThemeClosedHandCursor:
    case kThemeOpenHandCursor: return SDL_SYSTEM_CURSOR_SIZEALL;
    case kThemePointingHandCursor: return SDL_SYSTEM_CURSOR_HAND;
    case kThemeResizeLeftRightCursor: return SDL_SYSTEM_CURSOR_SIZEWE;
    case kThemeResizeUpDownCursor: return SDL_SYSTEM_CURSOR_SIZENS;
    case kThemeNotAllowedCursor: return SDL_SYSTEM_CURSOR_NO;
    default: return SDL_SYSTEM_CURSOR_ARROW;
  }
}

}  // namespace

UInt32 GetWindowSystemID(SDL_Window* window) { return window != nullptr ? SDL_GetWindowID(window) : 0; }

SDL_Window* GetWindowFromSystemID(UInt32 id) {
  return (id != 0 && VideoUp()) ? SDL_GetWindowFromID(id) : nullptr;
}

void SetWindowTitleUTF8(SDL_Window* window, const std::string& title) {
  if (window != nullptr) SDL_SetWindowTitle(window, title.c_str());
}

Rect GetWindowContentBounds(SDL_Window* window) {
  if (window == nullptr) return Rect{};
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &w, &h);
  // The sums are made in int before clamping. A window at x 32000 and 1000 wide gets a right side
  // of 32767, so its rectangle comes out 767 wide.
  return Rect{Clamp16(y), Clamp16(x), Clamp16(y + h), Clamp16(x + w)};
}

void SetWindowContentBounds(SDL_Window* window, const Rect& bounds) {
  if (window == nullptr) return;
  SDL_SetWindowPosition(window, bounds.left, bounds.top);
  // SDL refuses sizes below 1, so an empty or inverted rectangle gives a 1 by 1 window.
  SDL_SetWindowSize(window, std::max(1, bounds.right - bounds.left), std::max(1, bounds.bottom - bounds.top));
}

void SetWindowMinMaxSize(SDL_Window* window, SInt16 minWidth, SInt16 minHeight, SInt16 maxWidth, SInt16 maxHeight) {
  if (window == nullptr) return;
  SDL_SetWindowMinimumSize(window, std::max<int>(1, minWidth), std::max<int>(1, minHeight));
  SDL_SetWindowMaximumSize(window, std::max<int>(minWidth, maxWidth), std::max<int>(minHeight, maxHeight));
}

void ShowSystemWindow(SDL_Window* window) {
  if (window != nullptr) SDL_ShowWindow(window);
}

void HideSystemWindow(SDL_Window* window) {
  if (window != nullptr) SDL_HideWindow(window);
}

namespace {
// Holding ids instead of pointers means an entry stays harmless after its window is destroyed;
// closing a window does not take it out.
std::vector<UInt32>& AskedStacking() {
  static std::vector<UInt32> order;  // front first
  return order;
}
}  // namespace

std::vector<UInt32> GetAskedWindowStacking() { return AskedStacking(); }

void NoteWindowAskedOnTop(SDL_Window* window) {
  const UInt32 id = GetWindowSystemID(window);
  if (id == 0) return;
  auto& order = AskedStacking();
  // Removing the id first keeps it from appearing twice: putting 2 on top of 1, 2, 3 gives 2, 1,
  // 3.
  order.erase(std::remove(order.begin(), order.end(), id), order.end());
  order.insert(order.begin(), id);
}

void RaiseSystemWindow(SDL_Window* window) {
  if (window == nullptr) return;
  NoteWindowAskedOnTop(window);
  SDL_RaiseWindow(window);
}

void MinimizeSystemWindow(SDL_Window* window) {
  if (window != nullptr) SDL_MinimizeWindow(window);
}

bool IsSystemWindowMinimized(SDL_Window* window) {
  return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
}

Rect GetAvailableScreenBounds(Point globalPoint) {
  if (VideoUp()) {
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
      SDL_Rect r;
      if (SDL_GetDisplayUsableBounds(i, &r) != 0) continue;
      const SDL_Point p{globalPoint.h, globalPoint.v};
      // A point on no display gets the area of the last one. If that area cannot be read either,
      // the loop ends and the fixed rectangle below answers.
      if (SDL_PointInRect(&p, &r) || i == count - 1) {
        return Rect{Clamp16(r.y), Clamp16(r.x), Clamp16(r.y + r.h), Clamp16(r.x + r.w)};
      }
    }
  }
  return Rect{0, 0, 768, 1024};  // no display: a screen of the smallest size the program supports
}

void SetThemeCursor(ThemeCursor cursor) {
  if (cursor == sCursor) return;
  sCursor = cursor;
  if (!VideoUp()) return;
  // One cursor object per kind, kept for the run (SDL keeps the one in use alive).
  static std::map<SDL_SystemCursor, SDL_Cursor*> cursors;
  const SDL_SystemCursor kind = SystemCursorOf(cursor);
  // The reference writes a new cursor back into the map. A failed creation leaves null there, so
  // it is tried again at the next change to that kind.
  SDL_Cursor*& made = cursors[kind];
  if (made == nullptr) made = SDL_CreateSystemCursor(kind);
  if (made != nullptr) SDL_SetCursor(made);
}

ThemeCursor GetThemeCursor() { return sCursor; }

// An image cursor replaced the theme cursor: the next theme cursor is set whatever it is.
void ForgetThemeCursor() { sCursor = ThemeCursor(-1); }

namespace {
bool sCursorObscured = false;
}  // namespace

void ObscureCursor() {
  if (sCursorObscured) return;
  sCursorObscured = true;
  if (VideoUp()) SDL_ShowCursor(SDL_DISABLE);
}

bool IsCursorObscured() { return sCursorObscured; }

void RevealObscuredCursor() {
  // A cursor that was hidden by other means stays hidden, since this undoes just what
  // ObscureCursor did.
  if (!sCursorObscured) return;
  sCursorObscured = false;
  if (VideoUp()) SDL_ShowCursor(SDL_ENABLE);
}
