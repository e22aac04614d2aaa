/*
 * Builds notes and web links from stored records or from new text, writes them back as records,
 * searches them and exports them as HTML, and decides which dragged items an object accepts. A
 * record is read in layers: BuildEnclosure picks the class from the first four bytes, each
 * ReadHeader moves a shared cursor past its own part, and what is left is the text. SaveIntoData
 * gathers the same fields again. Setters mark the enclosure as changed, and the text constructors
 * clear or copy that mark as their last step on the fields.
 */
#include "observing/enclosures/TEnclosure.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

#include "foundation/files/LStream.h"
#include "observing/enclosures/UEnclosureRecord.h"
#include "platform/EventLoop.h"
#include "platform/LException.h"
#include "selection/TSelectionSceneHost.h"
#include "internet/UNetscape.h"

namespace {

// Texts: the default name of a note or link (10266, 3), its default text (10062, 28), and the
// HTML pieces of a link (10062, 12 to 14) and a note (10062, 16 to 20).
constexpr SInt16 kEnclosureStrings = 10266, kDefaultNameItem = 3;
constexpr SInt16 kHTMLStrings = 10062, kDefaultTextItem = 28;
constexpr SInt16 kLinkBefore = 12, kLinkMiddle = 13, kLinkAfter = 14;
constexpr SInt16 kNoteBefore = 16, kNoteAfterName = 17, kNoteBeforeText = 18, kNoteAfter = 19, kNoteLineBreak = 20;

constexpr FlavorType kLocationFlavour = 'xLOC', kTimeFlavour = 'xTME', kTextFlavour = 'TEXT', kLinkFlavour = 'URLD',
                     kFileFlavour = 'hfs ';

// Each constructor, copying included, adds one and the destructor takes one off. The count also
// balances when a derived constructor throws, since the finished base part is still destroyed.
std::atomic<int> sLive{0};

void WriteBytes(LStream* stream, const void* bytes, long count) {
  if (stream != nullptr && count > 0) stream->WriteBlock(bytes, count);
}

void WriteString(LStream* stream, const LStr255& text) { WriteBytes(stream, text.ConstTextPtr(), text.Length()); }

// Bytewise search of needle in the first count bytes of haystack.
bool Contains(const unsigned char* haystack, long count, const LStr255& needle) {
  // Empty text counts as found. Without this line a search in an empty name would compare end with
  // end and answer false.
  if (needle.Length() == 0) return true;
  const unsigned char* end = haystack + count;
  return std::search(haystack, end, needle.ConstTextPtr(), needle.ConstTextPtr() + needle.Length()) != end;
}

}  // namespace

// ---------------------------------------------------------------- TEnclosure

TEnclosure::TEnclosure(const LStr255& referenceName, UInt32 key, UInt8 readOnly, SInt32 layerID)
    : fReadOnly(readOnly), fReferenceName(referenceName), fReferenceKey(key), fLayerID(layerID) {
  ++sLive;
}

// The name and layer stay at their defaults until ReadHeader fills them from the record.
TEnclosure::TEnclosure(UInt32 key, UInt8 readOnly) : fReadOnly(readOnly), fReferenceKey(key) { ++sLive; }

// The copy keeps the database and record index, so it stands for the same stored record as the
// original.
TEnclosure::TEnclosure(const TEnclosure& other)
    : fDatabase(other.fDatabase),
      fRecordIndex(other.fRecordIndex),
      fReadOnly(other.fReadOnly),
      fChanged(other.fChanged),
      fFlags(other.fFlags),
      fVersion(other.fVersion),
      fReferenceName(other.fReferenceName),
      fReferenceKey(other.fReferenceKey),
      fLayerID(other.fLayerID) {
  ++sLive;
}

TEnclosure::~TEnclosure() { --sLive; }

int TEnclosure::GetLiveCount() { return sLive; }

void TEnclosure::SetReferenceName(const LStr255& name) {
  fChanged = 1;
  fReferenceName = name;
}

void TEnclosure::SetReferenceKey(UInt32 key) {
  fChanged = 1;
  fReferenceKey = key;
}

// The cursor moves only on success, so a caller can read on from it exactly when the answer is
// true.
bool TEnclosure::ReadHeader(const unsigned char*& cursor, const unsigned char* end) {
  if (cursor == nullptr || cursor >= end) return false;
  UEnclosureRecord::Reader reader(cursor, std::size_t(end - cursor));
  UEnclosureRecord::Header header;
  const bool read = UEnclosureRecord::ReadHeader(reader, header);
  // Flags and version are taken over even from a refused header; the layer and name keep their
  // earlier values.
  fFlags = header.flags;
  fVersion = header.version;
  if (!read) return false;
  fLayerID = header.layerID;
  fReferenceName = header.referenceName;
  cursor = reader.Position();
  return true;
}

TEnclosure* TEnclosure::BuildEnclosure(const unsigned char* bytes, long size, UInt32 key, SInt32 index,
                                       UInt8 readOnly) {
  if (bytes == nullptr || size < 4) return nullptr;
  // The type is put together high byte first, whatever the processor's byte order: 55 52 4C 65 in
  // hexadecimal reads as 'URLe'.
  const OSType type = OSType(bytes[0]) << 24 | OSType(bytes[1]) << 16 | OSType(bytes[2]) << 8 | bytes[3];
  TEnclosure* built = nullptr;
  if (type == UEnclosureRecord::kLogType) {
    // The read-only mark is not passed on, because a log entry sets its own to 0.
    built = new TLogEnclosure(bytes, size, key);
  } else if (type == UEnclosureRecord::kLinkType) {
    built = new TURLEnclosure(bytes, size, key, readOnly);
  } else {
    return nullptr;
  }
  // The constructors leave the index at 0, which means not stored, so it must be set here. The
  // database pointer is still null on return.
  built->fRecordIndex = index;
  return built;
}

// The order of the tests decides mixed items: one that offers both a place and text is refused,
// although text alone would be accepted.
bool TEnclosure::IsItemAcceptable(const DragItemFacts& facts) {
  if (facts.location || facts.time) return false;
  if (facts.text || facts.link) return true;
  if (!facts.file) return false;
  // The type test below is reached only with zero flags, Shift up and a known type. A 'TEXT' file
  // is thus refused normally but accepted with Shift held.
  if (facts.fileFlavourFlags != 0 || facts.shiftDown || !facts.fileTypeKnown) return true;
  return facts.fileType != 'xDOC' && facts.fileType != 'TEXT';
}

bool TEnclosure::IsItemAcceptable(LDragTask* drag, DragItemRef item) {
  if (drag == nullptr) return false;
  DragItemFacts facts;
  facts.location = drag->HasFlavor(item, kLocationFlavour);
  facts.time = drag->HasFlavor(item, kTimeFlavour);
  facts.text = drag->HasFlavor(item, kTextFlavour);
  facts.link = drag->HasFlavor(item, kLinkFlavour);
  facts.file = drag->HasFlavor(item, kFileFlavour);
  facts.shiftDown = (drag->GetModifiers() & shiftKey) != 0;
  unsigned char type[4] = {};
  // Goes in as the room in the buffer and is tested again afterwards: data shorter than four bytes
  // leaves the type unknown, and a file of unknown type is accepted.
  UInt32 size = sizeof type;
  // The file flavour begins with the file's type.
  if (facts.file && drag->GetFlavorData(item, kFileFlavour, type, size) && size >= sizeof type) {
    facts.fileTypeKnown = true;
    std::memcpy(&facts.fileType, type, sizeof type);
  }
  return IsItemAcceptable(facts);
}

// ---------------------------------------------------------------- named enclosures

TNamedEnclosure::TNamedEnclosure(const LStr255& name, UInt32 key, UInt8 readOnly)
    : TEnclosure(key, readOnly), fName(name) {}

void TNamedEnclosure::SetName(const LStr255& name) {
  fChanged = 1;
  fName = name;
}

// Reads in two steps, so when the name fails the cursor already stands behind the common header
// and the base fields are filled. The caller must not take the rest for text then.
bool TNamedEnclosure::ReadHeader(const unsigned char*& cursor, const unsigned char* end) {
  if (!TEnclosure::ReadHeader(cursor, end)) return false;
  UEnclosureRecord::Reader reader(cursor, std::size_t(end - cursor));
  LStr255 name;
  if (!reader.ReadPString(name)) return false;
  fName = name;
  cursor = reader.Position();
  return true;
}

// ---------------------------------------------------------------- notes and links

TTEXTEnclosure::TTEXTEnclosure(const unsigned char* bytes, long size, UInt32 key, UInt8 readOnly)
    : TNamedEnclosure(LStr255(kEnclosureStrings, kDefaultNameItem), key, readOnly) {
  const unsigned char* cursor = bytes;
  // Null or empty input makes the end equal to the start, which ReadHeader refuses, so such a
  // record gets the default text.
  const unsigned char* end = bytes != nullptr && size > 0 ? bytes + size : bytes;
  const LStr255 defaultName = fName;
  if (ReadHeader(cursor, end)) {
    SetDescriptorText(cursor, long(end - cursor));
  } else {
    fName = defaultName;
    const LStr255 text(kHTMLStrings, kDefaultTextItem);
    SetDescriptorText(text.ConstTextPtr(), text.Length());
  }
  // SetDescriptorText has just set the mark; an enclosure fresh from its record counts as
  // unchanged.
  fChanged = 0;
  // Both branches pass usable text, even if it is empty, so null here means that the allocation
  // failed.
  if (!fText) Throw_('nilP');
}

TTEXTEnclosure::TTEXTEnclosure(const LStr255& referenceName, UInt32 key, SInt32 layerID, const LStr255& name,
                               const unsigned char* text, long length)
    : TNamedEnclosure(name, key, 0) {
  fReferenceName = referenceName;
  fLayerID = layerID;
  // A null text leaves the enclosure without one, and SaveIntoData then stores nothing. An empty
  // but non-null text can be stored.
  if (text != nullptr) SetDescriptorText(text, length);
  fChanged = 0;
}

// The text is owned by one enclosure, so the copy gets its own bytes. Copying them sets the
// changed mark, which is why the original's mark is put back afterwards.
TTEXTEnclosure::TTEXTEnclosure(const TTEXTEnclosure& other) : TNamedEnclosure(other) {
  if (other.fText) SetDescriptorText(other.fText.get(), other.fTextLength);
  fChanged = other.fChanged;
}

unsigned char* TTEXTEnclosure::SaveIntoData(long& size) {
  size = 0;
  if (!fText) return nullptr;
  UEnclosureRecord::Header header;
  // The virtual call lets links share this method and still be written under their own type.
  header.type = GetEnclosureType();
  header.flags = fFlags;
  header.layerID = fLayerID;
  header.referenceName = fReferenceName;
  return UEnclosureRecord::WriteText(header, fName, fText.get(), fTextLength, size).release();
}

// The name is tried first, then the opening of the text.
bool TTEXTEnclosure::Find(const LStr255& text) {
  LStr255 wanted(text);
  wanted.ToUppercaseFasterANSIonly();
  LStr255 name(fName);
  name.ToUppercaseFasterANSIonly();
  if (Contains(name.ConstTextPtr(), name.Length(), wanted)) return true;
  if (!fText) return false;
  LStr255 start;
  // An LStr255 holds 255 bytes, so the search ends there: a five-letter word starting at byte 253
  // is not found.
  start.Assign(fText.get(), UInt8(std::min<long>(fTextLength, 255)));
  start.ToUppercaseFasterANSIonly();
  return Contains(start.ConstTextPtr(), start.Length(), wanted);
}

void TTEXTEnclosure::GetDescriptor(LStr255& out) const {
  out = LStr255();
  // Longer text is cut: of 300 bytes the first 254 are handed out. Link addresses pass through
  // here too, both for opening and for HTML.
  if (fText) out.Assign(fText.get(), UInt8(std::min<long>(fTextLength, 254)));
}

void TTEXTEnclosure::GetDescriptorText(char* buffer, long& size) const {
  if (!fText) {
    size = 0;
    return;
  }
  if (buffer == nullptr) return;
  // The zero byte may be copied too. For a text of 5 bytes, room for 100 gives 6 with the zero,
  // while room for 3 gives 3 without it. A null buffer leaves the size as it came in.
  size = std::max<long>(0, std::min(size, fTextLength + 1));
  std::memcpy(buffer, fText.get(), std::size_t(size));
}

// The old text is freed before the new one is copied, so the argument must not point into this
// enclosure's own text. A refused length or failed allocation leaves no text at all.
void TTEXTEnclosure::SetDescriptorText(const unsigned char* text, long length) {
  fChanged = 1;
  fText.reset();
  fTextLength = 0;
  // Null with length 0 passes this test and gives an empty text, which is different from having
  // none.
  if (length < 0 || (text == nullptr && length > 0)) return;
  fText.reset(new (std::nothrow) unsigned char[std::size_t(length) + 1]);
  if (!fText) return;
  if (length > 0) std::memcpy(fText.get(), text, std::size_t(length));
  // The closing zero is not part of fTextLength; the extra byte was allocated for it.
  fText[std::size_t(length)] = 0;
  fTextLength = length;
}

void TTEXTEnclosure::WriteOutToHTML(TScene*, LStream* stream) {
  WriteString(stream, LStr255(kHTMLStrings, kNoteBefore));
  WriteString(stream, fName);
  WriteString(stream, LStr255(kHTMLStrings, kNoteAfterName));
  WriteString(stream, LStr255(kHTMLStrings, kNoteBeforeText));
  const LStr255 lineBreak(kHTMLStrings, kNoteLineBreak);
  for (long i = 0; fText && i < fTextLength; ++i) {
    // Byte 13 is the carriage return that ends a line in the text; the line-break piece is written
    // in its place.
    if (fText[std::size_t(i)] == 13)
      WriteString(stream, lineBreak);
    else
      WriteBytes(stream, &fText[std::size_t(i)], 1);
  }
  WriteString(stream, LStr255(kHTMLStrings, kNoteAfter));
}

void TURLEnclosure::WriteOutToHTML(TScene*, LStream* stream) {
  LStr255 address;
  GetDescriptor(address);
  WriteString(stream, LStr255(kHTMLStrings, kLinkBefore));
  WriteString(stream, address);
  WriteString(stream, LStr255(kHTMLStrings, kLinkMiddle));
  WriteString(stream, fName);
  WriteString(stream, LStr255(kHTMLStrings, kLinkAfter));
}

void TURLEnclosure::OpenEnclosure(TSelection*) {
  // Without an address or a connection the request ends quietly, with no message.
  if (!fText || gInternetConnection == nullptr) return;
  LStr255 address;
  GetDescriptor(address);
  // Through the program's one rule of what may be opened.
  TSelectionSceneHost::Get().OpenURL(address);
}
