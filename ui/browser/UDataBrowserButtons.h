#pragma once
// UDataBrowserButtons: a small textured push button drawn in a list cell by the rows
// themselves (the row tracks clicks on it).

#include <functional>

#include "platform/MacTypes.h"

class LStr255;
class TDataBrowser;
struct FRect;
struct Point;

class UDataBrowserButtons {
 public:
  // The width of a button with the title: the title in the small system font, plus 20.
  static SInt16 MeasureText(const LStr255& title, SInt16 font, UInt16 state);
  // An 18-pixel-high button from rect's top, as wide as its title + 20: at rect's left, or
  // for justification -1 ending at rect's right. The title, truncated at its end to rect's
  // width less 20, is drawn in black 10 pixels in and 2 down.
  // state: a theme drawing state (1 active, 8 inactive).
  static void DrawButton(const LStr255& title, bool pressed, UInt16 state, const FRect& rect, SInt16 justification);
  // Follows the mouse while the button stays down after a press on a row's button: `show`
  // hears true while the mouse is over the button (`inside`, in the browser's image
  // coordinates) and false when it leaves or the press ends. True when the press ended over
  // the button; a cancelled press never does.
  static bool TrackPress(TDataBrowser* browser, const std::function<bool(Point)>& inside,
                         const std::function<void(bool)>& show);
};
