#pragma once
// The text form of a value list: documents, preference files, option sets, themes, update
// descriptions and the value-list sections of dome-network messages.
//
// 8-bit text in the native character set (Mac Roman), carriage-return line ends, one entry a
// line. A reader takes lines ending at CR, LF, CR LF or LF CR, of at most 255 bytes; a written
// line holds at most 254 bytes before its CR. Layout:
//
//   <CorvantisValueList>                                      header lines
//   <!-- name and value list -->
//   <!-- written by Corvantis -->                             the caller's extra header line
//   <Entry name="ProductVersion" value="...">                 product version
//   <Entry name="ProductEdition" value="...">                 edition
//   <Entry name="CharacterSet" value="MacRoman">              character set of the file
//
//   <Entry name="Star_Colour" value="65535, 0, 0">            entries by name, a blank line
//   <Entry name="Star_Size" value="3">                        between groups of names
//   <Entry name="ValueListVersion" value="2">
//
//   <RawEntry name="Notes">any bytes, any length</RawEntry>   raw entry: CR before, CR CR after
//   </CorvantisValueList>
//
// Short entries escape every double quote of the name and the value as \$22. A pair goes in
// the raw form when it is marked raw or when its name and value lengths plus 35 reach 256; the
// raw form escapes quotes in the name only and carries the value's bytes as they are.
//
// Values that those two forms cannot carry whole are written as follows; every value they can
// carry is written exactly as above, so older files read as before and older readers read
// what newer writers write.
// - A short entry whose name or value holds CR or LF, or the text \$22 (which reading would
//   turn into a quote), whose name or value begins with ">" (which reading would take for
//   the entry's end), whose name holds the value keyword, or whose line with its escapes
//   would pass 254 bytes, is written in the raw form when that is sound.
// - Otherwise, and for a raw entry whose value holds the raw end tag, whose first line holds
//   the entry tag, whose name holds CR, LF, ">" or \$22, or whose header would pass 254 bytes,
//   the raw entry is marked as escaped:
//       <RawEntry name="..." escaped="1">...</RawEntry>
//   Its name and value replace CR, LF, '"', '<' and '>' by \$0D, \$0A, \$22, \$3C and \$3E,
//   and the backslash of every \$ of the original text by \$5C; a reader turns every \$ and
//   two hexadecimal digits back into that byte. Neither the raw end tag nor the entry tag can
//   then occur inside, and a reader that does not know the mark still finds the entry and
//   sees the escaped text as its value.
// - A name whose escaped header would still pass 254 bytes (names of about 225 bytes and
//   more) is written on one line of any length with the same escapes:
//       <LongEntry name="..." value="...">
//   A reader that does not know this form finds neither entry tag on the line (nor on the
//   255-byte pieces it reads it in) and skips it.
// A pair with an empty name is not written: readers refuse such an entry.
//
// Reading marks a file whose character-set entry holds anything other than "MacRoman" as
// ISO Latin-1 and converts its names and values (line ends to CR). A file with no version
// entry is version 1.
//
// The tag words below are the items of string list 10093 that the form uses. They are fixed:
// files written in one language must read in every other.

#include <memory>
#include <string>

#include "platform/MacTypes.h"

class LComparator;
class LDataStream;
class LStr255;
class TValueList;

namespace ValueListText {

constexpr char kEntryTag[] = "<Entry";                     // item 1
constexpr char kHeaderLine1[] = "<CorvantisValueList>";    // item 2
constexpr char kHeaderLine2[] = "<!-- name and value list -->";  // item 3
constexpr char kClosingLine[] = "</CorvantisValueList>";   // item 4
constexpr char kNameTag[] = "name=";                       // item 5
constexpr char kValueTag[] = "value=";                     // item 6
constexpr char kHeaderLine3[] = "<!-- written by Corvantis -->";  // item 7
constexpr char kProductVersionName[] = "ProductVersion";   // item 13
constexpr char kEditionName[] = "ProductEdition";          // item 14
constexpr char kCharacterSetName[] = "CharacterSet";       // item 15
constexpr char kNativeCharacterSet[] = "MacRoman";         // item 17
constexpr char kRawEntryTag[] = "<RawEntry";               // item 21
constexpr char kRawEndTag[] = "</RawEntry>";               // item 22
constexpr char kVersionName[] = "ValueListVersion";        // item 23

constexpr char kLongEntryTag[] = "<LongEntry";             // names too long for a raw header
constexpr char kEscapedMark[] = " escaped=\"1\"";          // between a raw name and its ">"

constexpr short kStringList = 10093;
constexpr short kNoHeaderLine = 32767;  // list number that asks for no extra header line

// Item index of string list 10093 (empty for an item the form does not use).
void GetListItem(short index, LStr255& text);

// The whole text of the list, with item (headerList, headerIndex) of the string lists as the
// caller's extra header line unless headerList is kNoHeaderLine; adds the version entry when
// the list has none.
std::string MakeText(TValueList& list, short headerList, short headerIndex);

// A new list read from the whole stream (product tags kept) only when the text is whole:
// beyond what every reading refuses, it must end with the closing line that every writer
// puts last, every raw entry must have its end tag and every entry its end, and no line may
// be other than an entry, a header or comment line, or blank. A file cut short or with a
// damaged tag throws 'asrt' (where the plain reader would keep what it had read so far).
// For the user's own files, which this program wrote whole.
std::unique_ptr<TValueList> ReadWholeText(LDataStream& stream, const LComparator* comparator,
                                          unsigned char keepSorted);

}  // namespace ValueListText
