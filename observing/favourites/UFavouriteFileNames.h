#pragma once
// Names typed for favourites become file names here. A typed name is the row's display name
// as it stands; the file gets a name the file system takes and that stays in its folder:
// "/", ":", "\" and NUL become "-", a leading "." (which would hide the file, and with ".."
// leave the folder) becomes "-", and the name is cut so that its UTF-8 form with the
// extension holds at most 255 bytes. An empty result is "-".

#include <string>

#include "foundation/strings/LString.h"

namespace UFavouriteFileNames {

// The longest file name the file systems here take, in bytes of UTF-8.
constexpr std::size_t kMaxFileNameBytes = 255;

// The file name (Mac Roman, without extension) for a typed Mac Roman name; extensionUtf8 is
// the extension with its dot (empty or "." for none), counted against the length limit.
LStr255 EscapedName(const LStr255& typed, const std::string& extensionUtf8);

// The UTF-8 name on disk: EscapedName with the extension appended.
std::string FileNameOnDisk(const LStr255& typed, const std::string& extensionUtf8);

}  // namespace UFavouriteFileNames
