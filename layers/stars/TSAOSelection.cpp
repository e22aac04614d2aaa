/*
 * Answers a selection's questions about one star from two stored values, a raw 36-byte record and
 * a tab-delimited auxiliary text. Saved stars come back through the two readers registered under
 * 'SSel', and both refuse a record whose position is not of about unit length. The writers mirror
 * the readers, so a change of order, size or key on one side needs the same change on the other.
 * Names are chosen by the record from the auxiliary text, and info rows are added as finished
 * text, except row 1300, whose text GetAtomDescriptor supplies.
 */
#include "layers/stars/TSAOSelection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "bodies/TPlanetSituation.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/containers/TArray.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/UStrings.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/stars/THTStar.h"
#include "layers/stars/TStarLayer.h"
#include "layers/stars/TStarOptions.h"
#include "platform/LException.h"
#include "selection/TSelectionAtom.h"
#include "selection/TStaticAtom.h"

namespace {

// Must stay clear of the keys that the record writes for the same selection number: 4, 5, 12 and
// 17 to 23.
constexpr SInt16 kAuxTextField = 16;
// The length of an LStr255 is held in one byte, so no text can be longer.
constexpr long kMaxAuxText = 255;
constexpr long kLastVersionWithoutText = 5;
constexpr long kOldTextBlock = 65;
constexpr SInt16 kInfoTexts = 10007;
constexpr SInt16 kStarTexts = 10151;
constexpr SInt16 kGreekLetterNames = 10057;

bool IsDirection(TSAOStar const& star) {
  TCartesian v;
  star.GetXYZFloat(v);
  // Lengths from 0.94 to 1.06 pass. A zeroed record has length 0 and is refused, as is one with
  // three full-scale components, whose length is about 1.73.
  return std::fabs(v.GetLength() - 1.0) <= 0.06;
}

// Tab-delimited field `index` of an auxiliary text.
LStr255 Field(LStr255 const& text, int index) {
  // Fields count from 0 but characters from 1. For index 2, two tabs are passed before copying
  // starts and the third ends the loop; a text with too few tabs gives an empty string.
  LStr255 out;
  int field = 0;
  for (long i = 1; i <= text.Length(); ++i) {
    if (text[i] == '\t') {
      if (++field > index) break;
    } else if (field == index) {
      out.Append(static_cast<char>(text[i]));
    }
  }
  return out;
}

LStr255 Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return LStr255(text);
}

// Puts the number in place of the '*' in a template. Positions start at 1, so 0 means there is no
// '*' and the template comes back unchanged, without the number.
LStr255 Fill(LStr255 const& templ, LStr255 const& number) {
  LStr255 out(templ);
  const UInt8 at = out.Find('*');
  if (at == 0) return out;
  out.Replace(at, 1, number.ConstTextPtr(), static_cast<UInt8>(number.Length()));
  return out;
}

}  // namespace

// Takes the record as it is. The direction check sits in the readers, so other callers must pass a
// record that already holds a unit vector.
TSAOSelection::TSAOSelection(TSAOStar const& record, LStr255 const& auxText) : fRecord(record), fAuxText(auxText) {}

void TSAOSelection::RegisterClass() {
  TSelection::RegisterClass(kClassID, &TSAOSelection::Read);
  TSelection::RegisterStreamClass(kClassID, &TSAOSelection::ReadStream);
}

void TSAOSelection::WriteSelf(LStream* stream) const {
  if (stream == nullptr) return;
  TSelection::WriteSelf(stream);
  // The record is already big-endian, so its bytes go out unswapped.
  stream->WriteBlock(fRecord.fBytes.data(), TSAOStar::kLength);
  // Older formats have a fixed 65-byte block here. It is filled with zeros to keep the layout, and
  // the auxiliary text is not saved.
  if (sStreamVersion > kLastVersionWithoutText) {
    stream->WritePString(static_cast<ConstStringPtr>(fAuxText));
  } else {
    const unsigned char empty[kOldTextBlock] = {};
    stream->WriteBlock(empty, kOldTextBlock);
  }
}

TSelection* TSAOSelection::ReadStream(LStream* stream, SInt32) {
  // Versions 1 to 5 throw, while 0 passes and is read in the newer form.
  if (UOptions::sVersionBeingRead != 0 && UOptions::sVersionBeingRead <= kLastVersionWithoutText) Throw_('asrt');
  // The shortest entry is 37 bytes: the record and the length byte of an empty Pascal string.
  NeedBytes(stream, TSAOStar::kLength + 1);
  TSAOStar record;
  stream->ReadBlock(record.fBytes.data(), TSAOStar::kLength);
  unsigned char text[256];
  stream->ReadPString(text);
  // Tested after the text is read, so the stream already stands behind this entry when a bad
  // record is dropped.
  if (!IsDirection(record)) return nullptr;
  return new TSAOSelection(record, LStr255(text));
}

void TSAOSelection::WriteToValueList(TValueList* list, long number) const {
  if (list == nullptr) return;
  TSelection::WriteToValueList(list, number);
  fRecord.WriteToValueList(list, number);
  LStr255 encoded;
  // The text holds tabs and may hold bytes above 127 as constellation codes, so it is stored
  // encoded rather than as plain characters.
  UStrings::Data2String(reinterpret_cast<char*>(const_cast<unsigned char*>(fAuxText.ConstTextPtr())),
                        fAuxText.Length(), encoded);
  LStr255 key;
  list->Set(CreateLabel(kSelectionKeyStrings, kAuxTextField, key, number), encoded, 0);
}

TSelection* TSAOSelection::Read(const TValueList& list, long number) {
  TSAOStar record;
  // The direction is looked at only once every record field has been found, and nothing has been
  // allocated yet when null is returned.
  if (!record.ReadFromValueList(list, number) || !IsDirection(record)) return nullptr;
  LStr255 aux, key, encoded;
  // A missing text is no error: the selection gets an empty one, and its name then comes from the
  // catalogue number.
  if (list.Get(CreateLabel(kSelectionKeyStrings, kAuxTextField, key, number), encoded)) {
    char bytes[kMaxAuxText + 1];
    long count = kMaxAuxText;
    UStrings::String2Data(encoded, bytes, count);
    // The clamp protects the one-byte length: without it a count of 256 would turn into 0.
    aux.Assign(reinterpret_cast<unsigned char*>(bytes), static_cast<UInt8>(std::clamp(count, 0L, kMaxAuxText)));
  }
  auto* selection = new TSAOSelection(record, aux);
  selection->ReadBaseFromValueList(list, number);
  return selection;
}

bool TSAOSelection::AreEqual(const TSelection* other) const {
  auto* star = dynamic_cast<TSAOSelection const*>(other);
  // The four bytes from offset 12 are the magnitude, the spectral code and a reserved byte.
  // Position and auxiliary text are not compared. A null or a selection of another class fails the
  // cast and gives false.
  return star != nullptr && std::memcmp(star->fRecord.fBytes.data() + 12, fRecord.fBytes.data() + 12, 4) == 0 &&
         star->fRecord.GetSAONumber() == fRecord.GetSAONumber();
}

UInt32 TSAOSelection::GetKey(const TSituation*) const {
  // Uses the stored integers, so the key does not depend on floating-point rounding. Stars at the
  // same position share a key even where AreEqual tells them apart.
  return MakeKeyFromXYZ(fRecord.GetRawX(), fRecord.GetRawY(), fRecord.GetRawZ());
}

void TSAOSelection::GetDatabaseName(LStr255& out) { out.Assign(10178, 4); }

void TSAOSelection::GetName(LStr255& out, const TSituation* situation) const {
  // A name held in fName goes before anything the record could supply.
  if (fName != nullptr) {
    TSelection::GetName(out, situation);
    return;
  }
  // A result of 1 marks a Bayer designation, the one kind of name that starts with a Greek-letter
  // code. Other names must not go through SpellGreekLetter.
  if (fRecord.GetNameFromAuxRecord(out, TStarOptions::kBestName, fAuxText, true, false) == 1)
    THTStar::SpellGreekLetter(out);
}

void TSAOSelection::GetUserFormattedName(LStr255& out, const TSituation* situation, bool spellOut) const {
  if (fName != nullptr) {
    TSelection::GetName(out, situation);
    return;
  }
  // Stays in force when there is no situation, star layer or options object.
  SInt16 mode = TStarOptions::kBestName;
  if (situation != nullptr) {
    auto* layer = dynamic_cast<TStarLayer*>(const_cast<TSituation*>(situation)->FindLayer(TStarLayer::kStarLayerID));
    if (layer != nullptr && layer->GetStarOptions() != nullptr) mode = layer->GetStarOptions()->fLabelMode;
  }
  int bayer = fRecord.GetNameFromAuxRecord(out, mode, fAuxText, true, true);
  // The chosen mode can give nothing, for example Flamsteed names for a star without a number.
  // kBestName ends with the magnitude, so it always yields text; the flag is taken again because
  // this name may be a Bayer one.
  if (out.Length() == 0) bayer = fRecord.GetNameFromAuxRecord(out, TStarOptions::kBestName, fAuxText, true, true);
  if (bayer == 1 && spellOut) THTStar::SpellGreekLetter(out);
}

bool TSAOSelection::GetCentreFloat(const TSituation*, TCartesian& out) const {
  fRecord.GetXYZFloat(out);
  return true;
}

bool TSAOSelection::GetCentrePolar(const TSituation* situation, CoordinateSystemEnum system, TPolar& out) const {
  TCartesian v;
  GetCentreFloat(situation, v);
  // J2000 is the record's own frame, so that case needs no localizer. For other systems a missing
  // localizer returns false and leaves out unchanged.
  if (system != kJ2000Coordinates) {
    TPlanetSituation* frames = TPlanetSituation::From(const_cast<TSituation*>(situation));
    TPlanetLocalizer* localizer = frames != nullptr ? frames->GetPlanetLocalizer() : nullptr;
    if (localizer == nullptr) return false;
    localizer->CoordSystem2CoordSystemFloat(kJ2000Coordinates, system, v, v);
  }
  out = TPolar(v);
  out.Normalize();
  return true;
}

bool TSAOSelection::GetMagnitude(const TSituation*, double& magnitude) const {
  magnitude = fRecord.GetMagnitude() * 0.01;
  return true;
}

void TSAOSelection::MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* list) {
  if (list == nullptr) return;
  // The general star rows come first, then the SAO rows in the order listed. Rows 150 and 155 add
  // nothing when their field is empty.
  TStarSelection::MakeInfoAtoms(situation, list);
  for (AtomTypeT id : {1300, 145, 150, 155, 2720, 2730, 2740, 2760, 1320, 1325}) MakeInfoAtom(id, situation, list);
}

void TSAOSelection::MakeInfoAtom(AtomTypeT id, TSituation* situation, TArray<TInfoAtom*>* list) {
  if (list == nullptr) return;
  auto add = [&](UInt32 group, LStr255 const& title, LStr255 const& value) {
    list->AddItem(new TStaticAtom(id, group, title, value));
  };
  LStr255 shortCode, longName;
  switch (id) {
    case 1300:
      // Refers to this selection instead of holding a finished text; the same id is answered in
      // GetAtomDescriptor.
      list->AddItem(new TSelectionAtom(id, 4, LStr255(kInfoTexts, 70), this));
      return;
    case 145: {
      char number[16];
      std::snprintf(number, sizeof number, "%lu", static_cast<unsigned long>(static_cast<UInt32>(fRecord.GetSAONumber())));
      add(0, LStr255(kInfoTexts, 55), LStr255(number));
      return;
    }
    case 150: {
      const LStr255 bayer = Field(fAuxText, 1);
      // Lower-case letters stand for Greek ones: 'a' is 97 and gives 1, 'x' is 120 and gives 24.
      // Only the first character counts, and one outside that range adds no row.
      const int letter = bayer.Length() > 0 ? bayer[1] - 96 : 0;
      if (letter >= 1 && letter <= 24) add(0, LStr255(kStarTexts, 2), LStr255(kGreekLetterNames, static_cast<SInt16>(letter)));
      return;
    }
    case 155: {
      const LStr255 flamsteed = Field(fAuxText, 2);
      if (flamsteed.Length() > 0) add(0, LStr255(kStarTexts, 3), flamsteed);
      return;
    }
    case 1320:
      // A stored 1234 becomes 1.234 and is shown as "1.2340" inside the template.
      add(4, LStr255(kStarTexts, 7), Fill(LStr255(kStarTexts, 14), Fixed(fRecord.GetFirstThousandths() / 1000.0, 4)));
      return;
    case 1325:
      add(4, LStr255(kStarTexts, 8), Fill(LStr255(kStarTexts, 14), Fixed(fRecord.GetSecondThousandths() / 1000.0, 4)));
      return;
    case 2720:
      fRecord.GetSpectralClass(shortCode, longName);
      add(6, LStr255(kInfoTexts, 56), shortCode);
      return;
    case 2730:
      // Codes from 100 on set no long name, so this row then shows the empty string declared
      // above.
      fRecord.GetSpectralClass(shortCode, longName);
      add(6, LStr255(kInfoTexts, 41), longName);
      return;
    case 2740:
      add(6, LStr255(kStarTexts, 4), Fixed(fRecord.GetShownHundredths() * 0.01, 2));
      return;
    case 2760:
      add(6, LStr255(kInfoTexts, 25), Fixed(fRecord.GetWholeNumber(), 2));
      return;
    default:
      TStarSelection::MakeInfoAtom(id, situation, list);
      return;
  }
}

void TSAOSelection::GetAtomDescriptor(UInt32 id, TSituation* situation, LStr255& text, TInfoAtom* atom, bool flag) {
  if (id != 1300) {
    TStarSelection::GetAtomDescriptor(id, situation, text, atom, flag);
    return;
  }
  // An SAO record carries no distance: the row says so rather than showing a negative one.
  const double parsecs = GetDistance(situation);
  // The sentinel and negative distances both get the fixed text, so neither reaches the unit
  // conversion below.
  if (parsecs == kNoDistance || parsecs < 0.0) {
    text.Assign(kInfoTexts, 28);
    return;
  }
  UStrings::Distance2String(parsecs * kMetresPerParsec, 4, text, -1, 1);
}
