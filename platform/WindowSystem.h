#pragma once
// What the panes ask of the window system about their windows and the cursor: titles,
// content bounds on the desktop, showing, raising, minimum and maximum sizes, the window of
// an event, and the theme cursors. Windows are those of GLContext (GLContext::GetWindow);
// every call accepts a null window and then does nothing (or answers 0 / an empty rect), so
// that the panes work without a display.

#include <string>
#include <vector>

#include "platform/MacTypes.h"

struct SDL_Window;

// The id that events carry ('wind'); 0 for none.
UInt32 GetWindowSystemID(SDL_Window* window);
// The window of an id, or null.
SDL_Window* GetWindowFromSystemID(UInt32 id);

void SetWindowTitleUTF8(SDL_Window* window, const std::string& title);
// The content area on the desktop (global pixels).
Rect GetWindowContentBounds(SDL_Window* window);
void SetWindowContentBounds(SDL_Window* window, const Rect& bounds);
void SetWindowMinMaxSize(SDL_Window* window, SInt16 minWidth, SInt16 minHeight, SInt16 maxWidth, SInt16 maxHeight);
void ShowSystemWindow(SDL_Window* window);
void HideSystemWindow(SDL_Window* window);
// Brings the window to the front and gives it the keyboard.
void RaiseSystemWindow(SDL_Window* window);
// Puts the window above the others without giving it the keyboard: floating and modal windows
// stay over a regular window the user brought to the front. Only an X11 window is restacked;
// elsewhere nothing happens.
void StackSystemWindowOnTop(SDL_Window* window);
// The windows by id, front first, as the program last asked the window system to stack them
// (raising a window or stacking it on top puts it first). Kept with or without X11: it is what
// was asked, for those that check that a window went where it should.
std::vector<UInt32> GetAskedWindowStacking();
// Puts the window's id first in that order (the raising calls do this).
void NoteWindowAskedOnTop(SDL_Window* window);
void MinimizeSystemWindow(SDL_Window* window);
bool IsSystemWindowMinimized(SDL_Window* window);

// The screen area windows may use (global pixels, the menu bar and docks left out where the
// system says so): of the display holding the point.
Rect GetAvailableScreenBounds(Point globalPoint);

// Theme cursors, by the numbers the program names them.
enum ThemeCursor : SInt32 {
  kThemeArrowCursor = 0,
  kThemeIBeamCursor = 4,
  kThemeCrossCursor = 5,
  kThemePlusCursor = 6,
  kThemeWatchCursor = 7,
  kThemeClosedHandCursor = 8,
  kThemeOpenHandCursor = 9,
  kThemePointingHandCursor = 10,
  kThemeResizeLeftRightCursor = 17,
  kThemeNotAllowedCursor = 18,
  kThemeResizeUpDownCursor = 21,
};
// Sets the system cursor (when there is a display); the last one set is remembered.
void SetThemeCursor(ThemeCursor cursor);
ThemeCursor GetThemeCursor();
// Called when an image cursor (ResourceCursors.h) replaces the theme cursor.
void ForgetThemeCursor();
// Hides the cursor until the mouse next moves (the event loop shows it again).
void ObscureCursor();
bool IsCursorObscured();
// The mouse moved: an obscured cursor shows again.
void RevealObscuredCursor();
