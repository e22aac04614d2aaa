#pragma once
// The saved place of a window: its rectangle in global screen pixels and two flags. The
// application keeps one for each kind of tool window and saves them with the preferences;
// documents keep the place of their sky window in the same form.
//
// Reading a saved place back keeps it on a connected screen: a rectangle on no active screen
// comes back empty, and one that crosses a screen's edge is cut to that screen.

#include <array>

#include "foundation/geometry/QDRect.h"
#include "platform/MacTypes.h"

class LStream;
class TValueList;

class WindowPosition {
 public:
  // The empty record: no place saved (its width and height come out as -1).
  WindowPosition();

  // Stream form: top, left, bottom, right (big-endian int16), then the two flags (a byte each).
  void ReadSelf(LStream& stream);
  // Value-list form: the text of (10093, 9) for the empty record, else "first flag, second
  // flag, top, left, bottom, right" with the flags as "Yes" or "No".
  void WriteToValueList(TValueList& list, SInt16 listID, SInt16 index) const;
  // True when the key was present and complete. A text of fewer than six fields answers false
  // with the flags already read kept.
  bool ReadFromValueList(const TValueList& list, SInt16 listID, SInt16 index);
  // Takes the part of the wanted rectangle that lies on the display, below twice the menu-bar
  // height; true when the two meet (else the record is made empty).
  bool SetUserStateRect(const QDRect& display, const QDRect& wanted);

  bool IsEmpty() const { return fRect.top == kEmptyTopLeft && fRect.left == kEmptyTopLeft; }
  void MakeEmpty();

  // The height of the menu bar at the top of the main screen, pixels. Windows are kept below
  // twice it. This platform has no menu bar of the system's; the class library sets the
  // height of its own.
  static SInt16 GetMBarHeight();
  static void SetMBarHeight(SInt16 height);

  static constexpr SInt16 kEmptyTopLeft = -999;
  static constexpr SInt16 kEmptyBottomRight = -1000;

  QDRect fRect;
  bool fSaved = false;     // first flag: a document saved it; tool windows clear it
  bool fStandard = false;  // second flag: the sky window was at its standard size or full screen
};

// The application's window records, one per kind of tool window, under (10071, 5) to
// (10071, 21); the eighteenth is never saved.
constexpr SInt16 kWindowPositionKeys = 10071;
constexpr int kApplicationWindowPositionCount = 18;
using TApplicationWindowPositions = std::array<WindowPosition, kApplicationWindowPositionCount>;
// The record of key index (5 .. 21) is element index - 5; the last element has no key.
// Read and written in the order 5, 10, 6, 7, 8, 15, 9, 21, 11, 12, 13, 14, 16, 17, 18, 19, 20.
void ReadWindowLocations(const TValueList& list, TApplicationWindowPositions& positions);
void WriteWindowLocations(TValueList& list, const TApplicationWindowPositions& positions);
