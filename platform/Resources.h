#pragma once
// Numbered resources: string lists, single strings and small binary tables, kept as
// readable files in the resources folder.
//
// The folder is $CORVANTIS_RESOURCES when that is set, else "resources" beside the
// executable when it exists, else the source tree's resources/ folder.
//
// Layout and format:
//   resources/strings/<list>.txt   string list <list>: one item a line, item 1 on the
//                                  first line; an empty line is an empty item.
//   resources/string/<id>.txt      single string resource <id>: its first line.
//   resources/<type>/<id>.hex      any other resource (four-character type, e.g. TrAn/128):
//                                  bytes as pairs of hexadecimal digits; white space
//                                  between pairs, and "#" to the end of a line, are ignored.
// Text files are UTF-8 and become Mac Roman when loaded (characters without a Mac Roman
// form become '?'). Line ends LF or CR LF. Within a line the escapes \r (CR, 13), \n (LF,
// 10), \t (tab) and \\ (one backslash) stand for those characters; any other backslash is
// taken as it stands. Items longer than 255 bytes are cut at 255.

#include <string>
#include <vector>

#include "platform/MacTypes.h"

// Item index (1-based) of string list listID into out; empty when the list or the item
// does not exist.
void GetIndString(StringPtr out, SInt16 listID, SInt16 index);
// The number of items of string list listID; 0 when it does not exist.
SInt16 CountIndStrings(SInt16 listID);
// Single string resource id into out; false (out empty) when it does not exist.
bool GetString(SInt16 id, StringPtr out);
// Bytes of resource type/id; false (data emptied) when it does not exist.
bool GetResourceData(OSType type, SInt16 id, std::vector<UInt8>& data);

// The resources folder in use (no trailing slash).
std::string GetResourcesFolder();
// Points the lookups at another folder (an empty path restores the default search) and
// forgets what was loaded.
void SetResourcesFolder(const std::string& folder);
