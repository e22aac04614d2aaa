#pragma once
// Numbered resources: string lists, single strings and small binary tables, kept as
// readable files in the resources folder.
//
// The folder is $CORVANTIS_RESOURCES when that is set, else "resources" beside the
// executable when it exists, else the source tree's resources/ folder. A resource that is
// not there is looked for in the data folder's Resources/ folder, with the same layout: the
// resources the build makes from the source packages (the constellation tables 'CoD2' and
// their names, for instance) live there, the committed ones in resources/.
//
// Layout and format:
//   resources/strings/<list>.txt   string list <list>: one item a line, item 1 on the
//                                  first line; an empty line is an empty item.
//   resources/string/<id>.txt      single string resource <id>: its first line.
//   resources/layouts/<id>.txt     a layout: the panes of a window or view (below).
//   resources/menus/<id>.txt       a menu (below); resources/menubars/<id>.txt a menu bar:
//                                  one line "menu <id>" for each menu, left to right.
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
// Whether that numbered resource exists; a probe, never noted as a miss.
bool HasResourceData(OSType type, SInt16 id);

// The resources folder in use (no trailing slash).
std::string GetResourcesFolder();
// Points the lookups at another folder (an empty path restores the default search) and
// forgets what was loaded.
void SetResourcesFolder(const std::string& folder);

// ---------------------------------------------------------------------------------------
// Layouts
//
// A layout file describes objects, each by its four-character class identifier, with records
// of data that the class reads when it is built, and the objects inside it:
//
//   # the about box
//   object 'dlog'
//     pane id='Abou' size=300,120 at=100,80 visible enabled bind=0,0,0,0 userCon=0
//     view image=300,120
//     window attributes=modal,closeBox min=100,60 max=600,400 title="About"
//     begin
//       object 'stxt'
//         pane id='Stat' size=260,16 at=20,20 visible enabled
//         text "Starting…"
//     end
//   links 900 901
//
// One record a line: a keyword, then words and name=value fields. Values are numbers, four-
// character codes in single quotes ('Sky_'), texts in double quotes (UTF-8, with the escapes
// of string lists and \" for a quote), or lists of numbers joined by commas. "#" outside a
// text starts a comment; indentation is only for the reader. "begin" and "end" enclose the
// objects inside the last object; "links" lists the panes whose controls a listener is linked
// to (LinkListenerToControls). What each keyword means is the class library's business.

struct LayoutRecord {
  std::string keyword;
  std::vector<std::string> words;                              // tokens as written
  std::vector<std::pair<std::string, std::string>> fields;     // name, token as written
  int line = 0;

  // The token of a field, or null.
  const std::string* Field(const std::string& name) const;
  bool HasWord(const std::string& word) const;
};

struct LayoutObject {
  OSType classID = 0;
  int line = 0;
  std::vector<LayoutRecord> records;
  std::vector<LayoutObject> children;
};

struct LayoutResource {
  SInt16 id = 0;
  std::string file;                  // where it was read from, for messages
  std::vector<LayoutObject> objects;  // top level, in order
  std::vector<SInt32> links;          // pane identifiers of the control links
};

// Reads layout id; false (with "file:line: reason" in error) when it is missing or malformed.
bool GetLayoutResource(SInt16 id, LayoutResource& layout, std::string* error = nullptr);
bool ParseLayoutText(const std::string& text, LayoutResource& layout, std::string* error = nullptr);
// Whether the resources folder holds layout id (its file, unread).
bool HasLayoutResource(SInt16 id);
// The ids of every layout file of the resources folder, ascending.
std::vector<SInt16> GetLayoutResourceIDs();

// Tokens: a number (decimal, or 0x hexadecimal) or a code in single quotes as a 32-bit value;
// false when it is neither.
bool LayoutTokenToNumber(const std::string& token, SInt32& value);
// A text in double quotes (UTF-8, escapes resolved) as Mac Roman, cut at 255 bytes; false
// when the token is not a text.
bool LayoutTokenToText(const std::string& token, std::string& macRoman);
// A list of numbers joined by commas.
bool LayoutTokenToNumbers(const std::string& token, std::vector<SInt32>& values);

// ---------------------------------------------------------------------------------------
// Menus
//
//   title "File"
//   item "New" command=102 key="N"             # Ctrl-N
//   item "Save As…" command=106 key="S" modifiers=shift
//   separator
//   item "Recent" submenu=140
//   item "Night Vision" command=4019 mark disabled
//
// Key equivalents are characters typed with Ctrl (the Command key of the program's menus);
// modifiers adds shift, option (Alt) or control (Super) to Ctrl.

struct MenuItemResource {
  std::string text;          // Mac Roman; empty for a separator
  SInt32 command = 0;
  char key = 0;              // Mac Roman, upper case for letters; 0 for none
  UInt16 keyModifiers = 0;   // besides Ctrl (cmdKey) itself: shiftKey, optionKey, controlKey
  bool separator = false;
  bool enabled = true;
  bool marked = false;
  SInt16 submenu = 0;
};

struct MenuResource {
  SInt16 id = 0;
  std::string title;  // Mac Roman
  std::vector<MenuItemResource> items;
};

bool GetMenuResource(SInt16 id, MenuResource& menu, std::string* error = nullptr);
bool ParseMenuText(const std::string& text, MenuResource& menu, std::string* error = nullptr);
// The menu ids of a menu bar, left to right; false when it is missing.
bool GetMenuBarResource(SInt16 id, std::vector<SInt16>& menuIDs);
