/*
 * Keeps a window's saved place as a rectangle and two flags, and moves it to and from a binary
 * stream and a comma-separated text in a value list. Reading the text fits the rectangle to the
 * active screens through SetUserStateRect, which uses the shared menu-bar height, so that height
 * must be set before places are read. Reading a stream takes the numbers as they come. The two
 * functions at the end run the text form over the application's array of records.
 */
#include "framework/WindowPosition.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/strings/UStrings.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/GLContext.h"

namespace {

constexpr SInt16 kValueListStrings = 10093, kEmptyRecordItem = 9;
constexpr int kMostDisplays = 32;
constexpr SInt16 kSavedKeyOrder[] = {5, 10, 6, 7, 8, 15, 9, 21, 11, 12, 13, 14, 16, 17, 18, 19, 20};
constexpr SInt16 kFirstKey = 5;

SInt16 sMenuBarHeight = 0;

// The next comma-separated field; false when the text has no more fields.
bool NextField(const LStr255& text, long& position, LStr255& field) {
  // An empty text still passes here at position 1, so it gives one empty field.
  if (position > long(text.Length()) + 1) return false;
  UStrings::ExtractCommaDelimitedField(text, position, field, true);
  return true;
}

SInt16 FieldNumber(const LStr255& field) {
  const std::string digits = ToStdString(field);
  const long value = std::strtol(digits.c_str(), nullptr, 10);
  // Text without a leading number counts as 0, and 40000 is cut to 32767 so that the cast cannot
  // wrap.
  return SInt16(std::clamp(value, -32768L, 32767L));
}

QDRect Bounds(const GDevice& device) {
  return QDRect(device.gdRect.top, device.gdRect.left, device.gdRect.bottom, device.gdRect.right);
}

}  // namespace

WindowPosition::WindowPosition() { MakeEmpty(); }

// Resets the rectangle alone; the flags keep their values.
void WindowPosition::MakeEmpty() { fRect = QDRect(kEmptyTopLeft, kEmptyTopLeft, kEmptyBottomRight, kEmptyBottomRight); }

SInt16 WindowPosition::GetMBarHeight() { return sMenuBarHeight; }

void WindowPosition::SetMBarHeight(SInt16 height) { sMenuBarHeight = std::max<SInt16>(height, 0); }

void WindowPosition::ReadSelf(LStream& stream) {
  fRect.top = stream.ReadInt16();
  fRect.left = stream.ReadInt16();
  fRect.bottom = stream.ReadInt16();
  fRect.right = stream.ReadInt16();
  fSaved = stream.ReadBoolean();
  fStandard = stream.ReadBoolean();
}

void WindowPosition::WriteToValueList(TValueList& list, SInt16 listID, SInt16 index) const {
  LStr255 text;
  if (IsEmpty()) {
    text.Assign(kValueListStrings, kEmptyRecordItem);
  } else {
    LStr255 flag;
    text.Append(flag.AssignBoolean(fSaved));
    text.Append(", ");
    text.Append(flag.AssignBoolean(fStandard));
    for (SInt16 edge : {fRect.top, fRect.left, fRect.bottom, fRect.right}) {
      text.Append(", ");
      text.Append(long(edge));
    }
  }
  list.Set(listID, index, text, false);
}

bool WindowPosition::ReadFromValueList(const TValueList& list, SInt16 listID, SInt16 index) {
  LStr255 text;
  if (!list.Get(listID, index, text)) return false;
  const LStr255 emptyRecord(kValueListStrings, kEmptyRecordItem);
  // The length test keeps an empty text from passing for the empty record when the string list
  // yields nothing.
  if (emptyRecord.Length() > 0 && text.CompareTo(emptyRecord) == 0) {
    MakeEmpty();
    return true;
  }

  long position = 1;
  LStr255 field;
  if (!NextField(text, position, field)) return false;
  fSaved = field.CompareTo("Yes") == 0;
  if (!NextField(text, position, field)) return false;
  fStandard = field.CompareTo("Yes") == 0;
  SInt16 edges[4];
  for (SInt16& edge : edges) {
    if (!NextField(text, position, field)) return false;
    edge = FieldNumber(field);
  }
  const QDRect wanted(edges[0], edges[1], edges[2], edges[3]);
  // The empty mark written as numbers is kept as read: fitting could cut or move it, and IsEmpty
  // would no longer know it.
  if (wanted.top == kEmptyTopLeft && wanted.left == kEmptyTopLeft) {
    fRect = wanted;
    return true;
  }

  // The first active screen that meets the rectangle wins, even when a later one would show more
  // of it. Each miss leaves the record empty, and the answer is still true.
  int displays = 0;
  for (GDHandle device = GetDeviceList(); device != nullptr && displays < kMostDisplays;
       device = GetNextDevice(device)) {
    if (!TestDeviceAttribute(device, screenDevice) || !TestDeviceAttribute(device, screenActive)) continue;
    ++displays;
    if (SetUserStateRect(Bounds(**device), wanted)) break;
  }
  return true;
}

bool WindowPosition::SetUserStateRect(const QDRect& display, const QDRect& wanted) {
  // Emptied before wanted is read, so wanted must not refer to this record's own fRect.
  MakeEmpty();
  const QDRect overlap = display & wanted;
  if (overlap.Empty()) return false;
  fRect = overlap;
  // With a menu bar of 20 the lowest top is 40: a rectangle from 10 to 300 moves to 40 to 330,
  // keeping its height.
  const SInt16 lowestTop = SInt16(2 * GetMBarHeight());
  if (fRect.top < lowestTop) {
    const SInt16 down = SInt16(lowestTop - fRect.top);
    fRect.top = SInt16(fRect.top + down);
    fRect.bottom = SInt16(fRect.bottom + down);
  }
  return true;
}

void ReadWindowLocations(const TValueList& list, TApplicationWindowPositions& positions) {
  for (SInt16 key : kSavedKeyOrder) positions[key - kFirstKey].ReadFromValueList(list, kWindowPositionKeys, key);
}

void WriteWindowLocations(TValueList& list, const TApplicationWindowPositions& positions) {
  for (SInt16 key : kSavedKeyOrder) positions[key - kFirstKey].WriteToValueList(list, kWindowPositionKeys, key);
}
