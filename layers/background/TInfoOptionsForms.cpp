// The two stored forms of the info options: the value list (with the blurb in pieces) and
// the versioned stream.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/background/TInfoOptions.h"

namespace {

constexpr char kLineFeed = 10;
constexpr char kCarriageReturn = 13;

// The stream versions that added fields.
constexpr long kGazeLinesVersion = 6;
constexpr long kAxisIndicatorVersion = 9;
// These thresholds serve both the reading and the writing of the stream; changing one shifts every
// later field of streams already stored.
constexpr long kSiderealVersion = 21;

// A piece as written: the line breaks as the two characters "\n". A piece holding a line
// feed drops its carriage returns, so a CR-LF pair inside it makes one "\n"; in a piece
// without one every carriage return stands for a break.
std::string EncodePiece(const char* piece, std::size_t length) {
  // The search covers this piece alone, so each piece decides for itself how its carriage returns
  // are treated. "A", CR, LF, "B" and "A", CR, "B" both come out as A\nB with a single break.
  const bool hasLineFeed = std::memchr(piece, kLineFeed, length) != nullptr;
  std::string out;
  for (std::size_t i = 0; i < length; ++i) {
    const char c = piece[i];
    if (c == kLineFeed) {
      out += "\\n";
    } else if (c == kCarriageReturn) {
      // With a line feed in the piece, the break is written for the line feed and this character
      // is dropped.
      if (!hasLineFeed) out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

// A piece as read: line feeds and the written "\n" become carriage returns, the line breaks
// of the program's texts.
std::string DecodePiece(const unsigned char* bytes, unsigned long length) {
  std::string out;
  // Each step adds one character for one or two bytes read, so the result is never longer than the
  // input.
  out.reserve(length);
  for (unsigned long i = 0; i < length; ++i) {
    const char c = char(bytes[i]);
    if (c == kLineFeed) {
      out += kCarriageReturn;
    } else if (c == '\\' && i + 1 < length && bytes[i + 1] == 'n') {
      out += kCarriageReturn;
      // Steps over the "n" as well, which would otherwise appear as a letter after the break. A
      // backslash that is the last byte of the piece has no partner and is kept as it is.
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------- value list

void TInfoOptions::ReadFromValueList(TValueList* list) {
  TLabelOptions::ReadFromValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  // A field changes only when the list has its key. A list without the key leaves the value the
  // set had before, so the caller's starting values matter.
  auto flag = [&](SInt16 item, bool& field) {
    unsigned char on = 0;
    if (list->GetBoolean(CreateLabel(kInfoKeyStrings, item, key), on)) field = on != 0;
  };
  flag(kInfoShowLocalTimeKey, fShowLocalTime);
  flag(kInfoShowUniversalTimeKey, fShowUniversalTime);
  flag(kInfoShowSiderealTimeKey, fShowSiderealTime);
  flag(kInfoShowJulianDateKey, fShowJulianDate);
  flag(kInfoShowAltAzKey, fShowAltAz);
  flag(kInfoShowLocationKey, fShowLocation);
  flag(kInfoShowCompassKey, fShowCompass);
  flag(kInfoShowLocationAltitudeKey, fShowLocationAltitude);
  flag(kInfoShowRADecKey, fShowRADec);
  flag(kInfoShowFieldOfViewKey, fShowFieldOfView);
  flag(kInfoShowAxisIndicatorKey, fShowAxisIndicator);
  flag(kInfoShowLimitingMagnitudeKey, fShowLimitingMagnitude);
  flag(kInfoSpareFlagKey, fSpareFlag);
  flag(kInfoShowDistancesKey, fShowDistances);
  list->GetInt16(CreateLabel(kInfoKeyStrings, kInfoCornerKey, key), fCorner);
  flag(kInfoCentreAltAzKey, fCentreAltAz);
  flag(kInfoShowOnlyWhileScrollingKey, fShowOnlyWhileScrolling);
  list->GetDouble(CreateLabel(kInfoKeyStrings, kInfoDomeStartAzimuthKey, key), fDomeStartAzimuth);
  list->GetInt16(CreateLabel(kInfoKeyStrings, kInfoDomeCopiesKey, key), fDomeCopies);
  list->GetDouble(CreateLabel(kInfoKeyStrings, kInfoDomeAltitudeKey, key), fDomeAltitude);
  flag(kInfoShowBlurbKey, fShowBlurb);
  // This comes after the flags but does not touch fShowBlurb: a blurb may be present and not
  // shown.
  ReadBlurbFromValueList(list);
}

void TInfoOptions::WriteToValueList(TValueList* list) {
  TLabelOptions::WriteToValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  // Switches are written whether on or off. Leaving out the ones that are off would let a reader
  // keep an earlier "on", since a missing key changes nothing there.
  auto flag = [&](SInt16 item, bool field) {
    list->SetBoolean(CreateLabel(kInfoKeyStrings, item, key), field, kSwitchMark);
  };
  flag(kInfoShowLocalTimeKey, fShowLocalTime);
  flag(kInfoShowUniversalTimeKey, fShowUniversalTime);
  flag(kInfoShowSiderealTimeKey, fShowSiderealTime);
  flag(kInfoShowJulianDateKey, fShowJulianDate);
  flag(kInfoShowAltAzKey, fShowAltAz);
  flag(kInfoShowLocationKey, fShowLocation);
  flag(kInfoShowCompassKey, fShowCompass);
  flag(kInfoShowLocationAltitudeKey, fShowLocationAltitude);
  flag(kInfoShowRADecKey, fShowRADec);
  flag(kInfoShowFieldOfViewKey, fShowFieldOfView);
  flag(kInfoShowAxisIndicatorKey, fShowAxisIndicator);
  flag(kInfoShowLimitingMagnitudeKey, fShowLimitingMagnitude);
  flag(kInfoSpareFlagKey, fSpareFlag);
  flag(kInfoShowDistancesKey, fShowDistances);
  list->SetInt16(CreateLabel(kInfoKeyStrings, kInfoCornerKey, key), fCorner, kAppearanceMark);
  flag(kInfoCentreAltAzKey, fCentreAltAz);
  flag(kInfoShowOnlyWhileScrollingKey, fShowOnlyWhileScrolling);
  list->SetDouble(CreateLabel(kInfoKeyStrings, kInfoDomeStartAzimuthKey, key), fDomeStartAzimuth, 1, 18,
                  kAppearanceMark);
  list->SetInt16(CreateLabel(kInfoKeyStrings, kInfoDomeCopiesKey, key), fDomeCopies, kAppearanceMark);
  list->SetDouble(CreateLabel(kInfoKeyStrings, kInfoDomeAltitudeKey, key), fDomeAltitude, 1, 18, kAppearanceMark);
  flag(kInfoShowBlurbKey, fShowBlurb);
  WriteBlurbToValueList(list);
}

void TInfoOptions::WriteBlurbToValueList(TValueList* list) {
  // Without a blurb no piece is written, and an empty one gives none either, as the loop below
  // does not run.
  if (!fBlurb) return;
  const char* text = fBlurb.get();
  const std::size_t length = std::strlen(text);
  LStr255 key;
  long piece = 1;
  // The pieces are numbered from 1 without gaps, as the reader expects. A text of 200 bytes makes
  // pieces 1, 2 and 3 of 80, 80 and 40 bytes.
  for (std::size_t start = 0; start < length; start += kBlurbPieceSize, ++piece) {
    const std::size_t count = std::min<std::size_t>(kBlurbPieceSize, length - start);
    CreateLabel(kInfoKeyStrings, kInfoBlurbKey, key).Append(piece);
    // The 80 bytes are counted before encoding. A piece made only of carriage returns doubles to
    // 160 characters.
    list->Set(key, EncodePiece(text + start, count), kAppearanceMark);
  }
}

void TInfoOptions::ReadBlurbFromValueList(TValueList* list) {
  // The pieces replace the text as a whole: reading a list twice must not double it. A list
  // without a first piece leaves the text as it was.
  std::string text;
  bool anyPiece = false;
  LStr255 key;
  for (long piece = 1;; ++piece) {
    CreateLabel(kInfoKeyStrings, kInfoBlurbKey, key).Append(piece);
    unsigned char* bytes = nullptr;
    unsigned long length = 0;
    // The first missing or empty piece ends the text: with pieces 1, 2 and 4 in the list, 4 is
    // never looked up.
    if (!list->GetText(key, bytes, length) || length == 0) break;
    anyPiece = true;
    const std::string decoded = DecodePiece(bytes, length);
    // A piece that would fill the buffer is left out; later pieces that fit still come.
    if (text.size() + decoded.size() < std::size_t(kBlurbBufferSize)) text += decoded;
  }
  // The text is collected first and set once, so fBlurb is replaced only after the last piece has
  // been read. SetBlurb also clears fBlurbNamesDocument, since this text came from the list.
  if (anyPiece) SetBlurb(text.c_str());

  // Any text at this point wins over the document's name, be it from the pieces or held by the set
  // before.
  if (fBlurb && fBlurb[0] != 0) return;
  // A document read without a blurb shows its own name.
  TCorvantisDoc* document = TCorvantisDoc::sCorvantisDocBeingRead;
  // When no document is being read, or it has no file, the set stays without a blurb.
  LFile* file = document != nullptr ? document->GetFile() : nullptr;
  LStr255 name;
  if (file != nullptr && file->GetPrettyFileName(name) && name.Length() > 0) {
    const std::string pretty = ToStdString(name);
    SetBlurb(pretty.c_str());
    // Must follow SetBlurb, which clears this flag. With the flag set, CopySettings keeps the name
    // from passing to other windows' sets.
    fBlurbNamesDocument = true;
  }
}

// ---------------------------------------------------------------- stream

void TInfoOptions::ReadOptionsFromStream(LStream* stream, long version) {
  // The stream has no keys, so position alone tells the fields apart. Every read here must match
  // WriteSelf in order, type and version test; one difference misplaces everything after it.
  TLabelOptions::ReadOptionsFromStream(stream, version);
  fShowLocalTime = stream->ReadBoolean();
  fShowUniversalTime = stream->ReadBoolean();
  fShowJulianDate = stream->ReadBoolean();
  fShowAltAz = stream->ReadBoolean();
  fShowLocation = stream->ReadBoolean();
  fShowCompass = stream->ReadBoolean();
  fCorner = stream->ReadInt16();
  // The values are thrown away but must be read, or the next field would start six bytes early.
  for (int i = 0; i < 3; ++i) stream->ReadUInt16();  // unused
  // Fields an older stream lacks are switched off first, so they do not keep what the set held
  // before.
  fShowRADec = fShowFieldOfView = false;
  if (version >= kGazeLinesVersion) {
    fShowRADec = stream->ReadBoolean();
    fShowFieldOfView = stream->ReadBoolean();
    stream->ReadBoolean();  // unused
    stream->ReadDouble();
    stream->ReadBoolean();
  }
  fShowAxisIndicator = version >= kAxisIndicatorVersion ? stream->ReadBoolean() : false;
  fShowSiderealTime = fShowLimitingMagnitude = fShowLocationAltitude = false;
  if (version >= kSiderealVersion) {
    fShowSiderealTime = stream->ReadBoolean();
    fShowLimitingMagnitude = stream->ReadBoolean();
    fShowLocationAltitude = stream->ReadBoolean();
  }
  // Unlike the fields above, those from here on keep their present values when the stream is
  // older: a version 21 stream ends with the location altitude and leaves the blurb and the dome
  // values alone.
  if (version < kBlurbStreamVersion) return;
  fShowOnlyWhileScrolling = stream->ReadBoolean();
  fShowBlurb = stream->ReadBoolean();
  // A length of zero has no text block after it, and the blurb the set already holds stays.
  const SInt16 length = stream->ReadInt16();
  if (length > 0) {
    // At most 9999 bytes are kept; the rest of the text is read past.
    std::vector<char> text(std::size_t(length) + 1, 0);
    // The whole block is read even when it is too long for the buffer, so that the stream stands
    // at the spare flag afterwards.
    stream->ReadBlock(text.data(), length);
    text[std::min<std::size_t>(std::size_t(length), kBlurbBufferSize - 1)] = 0;
    char* buffer = BlurbBuffer();
    // The count includes the closing zero: a text of 5 bytes copies 6. For a length of 12000 the
    // zero was put at index 9999 and 10000 bytes are copied, which fills the buffer exactly.
    std::memcpy(buffer, text.data(), std::min<std::size_t>(std::size_t(length) + 1, kBlurbBufferSize));
    buffer[kBlurbBufferSize - 1] = 0;
    fBlurbNamesDocument = false;
  }
  fSpareFlag = stream->ReadBoolean();
  fShowDistances = stream->ReadBoolean();
  fDomeStartAzimuth = stream->ReadDouble();
  fDomeCopies = stream->ReadInt16();
  fDomeAltitude = stream->ReadDouble();
}

void TInfoOptions::WriteSelf(LStream* stream, long version) {
  TLabelOptions::WriteSelf(stream, version);
  // The order in this list is the stored order and must stay that of the first six reads in
  // ReadOptionsFromStream.
  for (bool flag : {fShowLocalTime, fShowUniversalTime, fShowJulianDate, fShowAltAz, fShowLocation, fShowCompass})
    stream->WriteBoolean(flag);
  stream->WriteInt16(fCorner);
  // Zeros hold the places that the reader skips; the same goes for the three values in the block
  // below.
  for (int i = 0; i < 3; ++i) stream->WriteUInt16(0);
  if (version >= kGazeLinesVersion) {
    stream->WriteBoolean(fShowRADec);
    stream->WriteBoolean(fShowFieldOfView);
    stream->WriteBoolean(false);
    stream->WriteDouble(0.0);
    stream->WriteBoolean(false);
  }
  if (version >= kAxisIndicatorVersion) stream->WriteBoolean(fShowAxisIndicator);
  if (version >= kSiderealVersion) {
    stream->WriteBoolean(fShowSiderealTime);
    stream->WriteBoolean(fShowLimitingMagnitude);
    stream->WriteBoolean(fShowLocationAltitude);
  }
  if (version < kBlurbStreamVersion) return;
  stream->WriteBoolean(fShowOnlyWhileScrolling);
  stream->WriteBoolean(fShowBlurb);
  const std::size_t length = fBlurb ? std::strlen(fBlurb.get()) : 0;
  // The blurb buffer limits the length to 9999, which fits a signed 16-bit number. The length is
  // written even when it is 0, because the reader uses it to decide whether a block follows.
  stream->WriteInt16(SInt16(length));
  if (length > 0) stream->WriteBlock(fBlurb.get(), SInt32(length));
  stream->WriteBoolean(fSpareFlag);
  stream->WriteBoolean(fShowDistances);
  stream->WriteDouble(fDomeStartAzimuth);
  stream->WriteInt16(fDomeCopies);
  stream->WriteDouble(fDomeAltitude);
}
