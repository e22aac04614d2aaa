#pragma once
// Data exchanged with the clipboard, identified by four-character type codes. Text goes to
// and from the system clipboard: 'TEXT' in the native 8-bit character set (Mac Roman),
// 'utf8' as UTF-8; data of any other type is kept in this process. Every SetData replaces
// everything on the clipboard.

#include "platform/MacTypes.h"

constexpr OSType kPasteboardTextType = 'TEXT';
constexpr OSType kPasteboardUTF8Type = 'utf8';

constexpr OSStatus badPasteboardSyncErr = -25130;  // the system clipboard refused the data

class UPasteboard {
 public:
  static void ClearData();
  // Puts length bytes of data on the emptied clipboard as one item of the type; the status
  // of placing it (0 for success). The flag changes nothing.
  static OSStatus SetData(UInt32 type, const void* data, long length, bool flag = false);
  static OSStatus SetData(UInt32 type, Handle data, bool flag = false);
  static bool HasData(UInt32 type);
  // Copies the data of the type into the handle, resizing it, and returns its byte count;
  // 0, with the handle as it was, when the clipboard has nothing of the type. A handle that
  // cannot grow throws the class library's exception with the memory error.
  static long GetData(UInt32 type, Handle data);
};
