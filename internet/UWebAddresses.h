#pragma once
// What may be done with an address that a selection's web link, an information row's button
// or a link template hands the program to open. Web pages (http, https) and mail addresses
// (mailto) open at once; a file address (file:) is opened only after the user agrees, and
// never when it names a program, a launcher or a bundle (a folder with an extension), which
// opening would run; every other address (javascript:, data:, other schemes, bare paths,
// text with spaces or control characters) is refused.
//
// Addresses are UTF-8 here (the 8-bit Mac Roman strings are converted at the caller).

#include <string>

class UWebAddresses {
 public:
  enum class Decision { kOpen, kAskFirst, kRefuse };

  static Decision Decide(const std::string& address);
  // The local path of a file address (percent-decoded; "file://localhost/..." and
  // "file:///..." alike); empty when it is no file address or names another host.
  static std::string FilePath(const std::string& address);
};
