#pragma once
// TValueList: the store of names and values in which documents, preferences, option sets,
// themes, update descriptions and the sections of dome-network messages are kept.
//
// A name is a length-prefixed string of at most 255 bytes, stored trimmed of leading and
// trailing spaces; a value is a block of bytes of any length, usually text. The typed
// setters turn numbers, booleans, colours and files into text and the typed getters parse it
// back. Pairs are kept in the order of the list's comparator (by default byte order of the
// names, so names are case-sensitive) and found by binary search.
//
// The text form on disk and on the wire (WriteSelf, ReadFromStream and friends) is described
// in TValueListFormat.h and read and written in TValueListFormat.cpp; a list's own file
// (WriteToFile, File2ValueList) in TValueListFiles.cpp.
//
// Threads: a list has no lock. It may be built and parsed on any thread as long as one thread
// at a time uses it; nothing on those paths touches shared mutable state. Writing also reads
// the edition profile, which the program installs at start-up.
//
// Write gate: every setter takes a write flag. A flagged write (non-zero) goes through only
// while fAcceptFlaggedWrites is set, an unflagged one only while fAcceptUnflaggedWrites is
// set; a refused write changes nothing and answers false. With fAllowNewEntries cleared the
// text setters only replace names the list already holds (the list serves as a template).
//
// Setters answer true when they replaced an existing entry, false when they added one or
// refused. Getters answer false, leaving their output untouched, when the name is missing or
// its value is empty.

#include <string>
#include <vector>

#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class LComparator;
class LDataStream;
class LFile;
class LStream;
struct FSSpec;

// One entry of a value list.
class TValuePair {
 public:
  // A text pair (not raw). With trim set, the name argument itself is first trimmed of
  // leading and trailing spaces.
  TValuePair(LStr255& name, const LStr255& value, unsigned char trim);
  // A pair that adopts block (length bytes from the operating-system layer's allocator,
  // released with free; null when length is 0). The name is stored as given.
  TValuePair(const LStr255& name, unsigned char* block, unsigned long length, bool isRaw);
  ~TValuePair();

  TValuePair(const TValuePair&) = delete;
  TValuePair& operator=(const TValuePair&) = delete;

  void GetLabel(LStr255& name) const;
  // The value as text: at most its first 255 bytes.
  void GetValue(LStr255& value) const;

  ConstStringPtr GetName() const { return fName; }  // length-prefixed
  const unsigned char* GetValueBytes() const { return fValue; }
  UInt32 GetValueLength() const { return fValueLength; }
  bool IsRaw() const { return fIsRaw != 0; }

 private:
  friend class TValueList;

  void SetName(const LStr255& name);
  void AdoptValue(unsigned char* block, unsigned long length);

  Boolean fIsRaw = false;          // always written in the raw form
  unsigned char* fName = nullptr;  // length byte, then the name
  unsigned char* fValue = nullptr;  // malloc block, null when fValueLength is 0
  UInt32 fValueLength = 0;
};

class TValueList {
 public:
  // An empty sorted list; (1, 2) is the usual form.
  TValueList(unsigned char recording, long version);
  // An empty sorted list, version 2, recording mark off; the text is not used.
  explicit TValueList(const char* unused);
  // A copy: the source's version, recording mark and write gate; new entries allowed; the
  // byte-order comparator whatever the source used. Values are copied as text (at most
  // 255 bytes each), not raw.
  explicit TValueList(TValueList* source);
  // Maps each item text of the string list to its 1-based index (decimal text).
  TValueList(short stringList, const LComparator* comparator);
  // Reads the text form (see TValueListFormat.h). A stream that is not an LDataStream is read
  // whole into memory first. Malformed text throws LException 'asrt' and nothing is left
  // allocated.
  TValueList(LStream* stream, unsigned char keepProductTags, const LComparator* comparator,
             unsigned char keepSorted);
  virtual ~TValueList();

  TValueList(const TValueList&) = delete;
  TValueList& operator=(const TValueList&) = delete;

  // ---- setters (the last argument is the write flag)
  bool Set(const LStr255& name, const LStr255& value, unsigned char flagged);
  bool Set(const LStr255& name, const std::string& value, unsigned char flagged);
  // Adopts the caller's malloc block (the caller must not release it, even when the write is
  // refused: then it is released here). The pair becomes raw. Adds a missing name even when
  // new entries are not allowed.
  bool SetText(const LStr255& name, unsigned char* block, unsigned long length,
               unsigned char flagged);
  // The file's POSIX path; false and nothing stored when the path is empty.
  bool SetLFile(const LStr255& name, const LFile& file, unsigned char flagged);
  // style 1: fixed with digits places after the point; 0: floating with digits significant
  // digits. Documents use 1 with 18 places; vectors and matrices 0 with 15 and 12 digits.
  bool SetDouble(const LStr255& name, double value, char style, short digits,
                 unsigned char flagged);
  bool SetFloat(const LStr255& name, float value, char style, short digits,
                unsigned char flagged);
  // "red, green, blue" as unsigned decimals; always a flagged write.
  bool SetRGB(const LStr255& name, const RGBColor* colour, unsigned char flagged);
  bool SetBoolean(const LStr255& name, unsigned char value, unsigned char flagged);  // Yes/No
  // Signed decimal text of the value converted to 32 bits (so UInt32 values of 2^31 and
  // more are written negative; the unsigned getters read them back).
  bool SetInt8(const LStr255& name, SInt8 value, unsigned char flagged);
  bool SetUInt8(const LStr255& name, UInt8 value, unsigned char flagged);
  bool SetInt16(const LStr255& name, SInt16 value, unsigned char flagged);
  bool SetUInt16(const LStr255& name, UInt16 value, unsigned char flagged);
  bool SetInt32(const LStr255& name, SInt32 value, unsigned char flagged);
  bool SetUInt32(const LStr255& name, UInt32 value, unsigned char flagged);

  // ---- getters
  bool Get(const LStr255& name, LStr255& value) const;  // at most the first 255 bytes
  // Lends the entry's own bytes: valid until the entry changes or goes; do not free them.
  // Any block the caller's pointer held is freed first, unless this list lent it.
  bool GetText(const LStr255& name, unsigned char*& bytes, unsigned long& length) const;
  // A new malloc copy that the caller owns; any block the pointer held is freed first
  // (unless this list lent it).
  bool GetTextCopy(const LStr255& name, unsigned char*& bytes, unsigned long& length) const;
  bool GetLFile(const LStr255& name, LFile& file) const;
  // "volume, directory, name" as older lists stored it.
  bool GetFSSpec(const LStr255& name, FSSpec& file) const;
  // Text that does not parse (or parses to NaN) gives 0, still answering true.
  bool GetDouble(const LStr255& name, double& value) const;
  bool GetFloat(const LStr255& name, float& value) const;
  // False when fewer than three fields are present (the fields present are still stored).
  bool GetRGB(const LStr255& name, RGBColor* colour) const;
  // True only for exactly "Yes".
  bool GetBoolean(const LStr255& name, unsigned char& value) const;
  // "%ld" of the text (leading blanks skipped, trailing text ignored, no number gives 0),
  // cut to the width.
  bool GetInt8(const LStr255& name, SInt8& value) const;
  bool GetUInt8(const LStr255& name, UInt8& value) const;
  bool GetInt16(const LStr255& name, SInt16& value) const;
  bool GetUInt16(const LStr255& name, UInt16& value) const;
  bool GetInt32(const LStr255& name, SInt32& value) const;
  bool GetUInt32(const LStr255& name, UInt32& value) const;

  // ---- the same with the name given as item index of string list list
  bool Set(short list, short index, const LStr255& value, unsigned char flagged);
  bool Set(short list, short index, const std::string& value, unsigned char flagged);
  bool SetText(short list, short index, unsigned char* block, unsigned long length,
               unsigned char flagged);
  bool SetDouble(short list, short index, double value, char style, short digits,
                 unsigned char flagged);
  bool SetRGB(short list, short index, const RGBColor* colour, unsigned char flagged);
  bool SetBoolean(short list, short index, unsigned char value, unsigned char flagged);
  bool SetInt16(short list, short index, SInt16 value, unsigned char flagged);
  bool SetUInt8(short list, short index, UInt8 value, unsigned char flagged);
  bool SetUInt32(short list, short index, UInt32 value, unsigned char flagged);
  bool SetInt32(short list, short index, SInt32 value, unsigned char flagged);
  bool DeleteEntry(short list, short index);
  bool Get(short list, short index, LStr255& value) const;
  bool GetText(short list, short index, unsigned char*& bytes, unsigned long& length) const;
  bool GetDouble(short list, short index, double& value) const;
  bool GetRGB(short list, short index, RGBColor* colour) const;
  bool GetBoolean(short list, short index, unsigned char& value) const;
  bool GetInt16(short list, short index, SInt16& value) const;
  bool GetUInt16(short list, short index, UInt16& value) const;
  bool GetUInt8(short list, short index, UInt8& value) const;
  bool GetUInt32(short list, short index, UInt32& value) const;
  bool GetInt32(short list, short index, SInt32& value) const;

  // ---- entries
  long GetNumberOfEntries() const { return static_cast<long>(fPairs.size()); }
  // The pairs in the list's order; each answers its name and value.
  const std::vector<TValuePair*>& GetPairs() const { return fPairs; }
  // The pair with exactly this name, or null.
  const TValuePair* FindPair(const LStr255& name) const;
  bool DeleteEntry(const LStr255& name);  // true when one was removed
  void DeleteAllEntries();
  // Names and values from ISO Latin-1 to the native character set, line ends to CR.
  void ISO2Native();

  // Whether pairs are kept in comparator order (new pairs inserted at their place, lookups
  // by binary search) or in the order they came (lookups by linear search). Switching it
  // on sorts the pairs.
  void SetKeepSorted(bool keepSorted);
  bool GetKeepSorted() const { return fKeepSorted; }
  const LComparator* GetComparator() const { return fComparator; }
  // Sets the order of the pairs (null: the byte-order comparator); sorts when kept sorted.
  void SetComparator(const LComparator* comparator);

  // ---- colour text
  static void RGB2String(const RGBColor* colour, LStr255& text);
  static bool String2RGB(const LStr255& text, RGBColor* colour);

  // ---- text form (TValueListFormat.h)
  // Writes the whole list at the stream's marker, with item (list, index) of the string
  // lists as the extra header line unless list is 32767. Adds the version entry when the
  // list has none.
  void WriteSelf(LStream& stream, short list, short index);
  // Replaces the file's contents with the list's text; nothing happens when the file can be
  // neither opened nor created.
  void WriteToFile(const LFile& file);
  // Reads every entry from the start of the stream into this list: all or nothing, as
  // malformed text throws 'asrt' and leaves the list as it was.
  void ReadFromStream(LDataStream* stream, unsigned char keepProductTags,
                      unsigned char keepSorted);
  // The next entry at the stream's marker: a short entry gives name and value; a raw entry
  // sets isRaw and gives name and a new malloc block (rawBytes, rawLength). False at the end
  // of the data. Malformed text throws 'asrt'.
  bool ReadNextNameValueTag(LDataStream* stream, LStr255& name, LStr255& value,
                            unsigned char*& rawBytes, unsigned long& rawLength,
                            long& lineCount, unsigned char& isRaw);

  // A new list read from the file (product tags kept, byte order), or null when the file
  // does not exist or cannot be opened for reading. Parse errors are thrown.
  static TValueList* File2ValueList(LFile& file, unsigned char keepSorted);
  // Whether the stream, from its marker, looks like a value-list text (looks at no more
  // than 2000 bytes and puts the marker back). False for null.
  static bool PassedStreamLooksLikeValueList(LStream* stream);

  // ---- fields
  SInt32 fVersion = 2;                  // version number of the contents
  Boolean fAllowNewEntries = true;      // text setters may add names
  Boolean fRecording = false;           // a mark kept for the list's users
  Boolean fAcceptFlaggedWrites = true;  // write gate, see above
  Boolean fAcceptUnflaggedWrites = true;
  // Blank lines in the text form between groups of names: 1 by the part up to and including
  // the first "_", 2 by the part after it, anything else no grouping.
  UInt8 fGroupingMode = 1;

 private:
  void InitKeywords();
  // Index of the first pair that the comparator finds equal to the name, or -1.
  long IndexOf(const unsigned char* name, UInt8 length) const;
  // Where a new pair of this name goes to keep the order (after equal names).
  long InsertionIndex(const unsigned char* name, UInt8 length) const;
  void InsertPair(TValuePair* pair);
  bool PassesWriteGate(unsigned char flagged) const;
  bool StoreBytes(const LStr255& name, const void* bytes, unsigned long length,
                  unsigned char flagged);
  void SortPairs();

  const LComparator* fComparator = nullptr;  // not owned
  bool fKeepSorted = true;
  std::vector<TValuePair*> fPairs;  // owned

 public:
  // The tag words of the text form (string list 10093 items 1, 21, 22, 5, 6), copied from
  // constants at construction so that the parse path shares nothing mutable.
  LStr255 fEntryTag;
  LStr255 fRawEntryTag;
  LStr255 fRawEndTag;
  LStr255 fNameTag;
  LStr255 fValueTag;
};
