#pragma once
// LClipboard: the class library's clipboard, data by four-character type. Its 'TEXT' is the
// system clipboard's text: Mac Roman with carriage returns inside the program, UTF-8 with
// line feeds outside. Copying hands UTF-8 to other programs; pasting converts what they gave
// and leaves out the characters Mac Roman cannot hold, counting them so that the caller can
// answer with the alert sound. Other types stay inside the program.

#include <map>
#include <string>

#include "platform/MacTypes.h"

class LClipboard {
 public:
  static constexpr ResType kTextType = 'TEXT';

  // The program's one clipboard.
  static LClipboard* GetClipboard();

  // Puts the data of the type on the clipboard; with reset, everything else goes first.
  void SetData(ResType type, const void* data, SInt32 length, bool reset = true);
  void SetData(ResType type, const std::string& data, bool reset = true) {
    SetData(type, data.data(), SInt32(data.size()), reset);
  }
  // The data of the type (emptied when there is none) and its length; 0 when there is none.
  // For 'TEXT', dropped (when given) counts the characters of the system's text that were
  // left out.
  SInt32 GetData(ResType type, std::string& data, std::size_t* dropped = nullptr) const;
  bool HasData(ResType type) const;
  void Clear();

 private:
  LClipboard() = default;
  std::map<ResType, std::string> fData;  // every type but 'TEXT'
};
