/*
 * Turns one record of a custom catalogue into a selection, with its identity, names, info rows and
 * stored forms. It is made either from a live data interface or from a stored layer identifier,
 * and in the second case FindHandler must find the catalogue before the data interface can be
 * used. Each constructor ends in CacheCustomURL, which needs the record and data interface in
 * place because it reads the address out of the object's text through GetColumn. The two readers
 * rebuild the record from a stream block or from separate keys, and turn a missing catalogue into
 * a null result. Names, types and rows are then worked out on request from the copied record and
 * the catalogue's data interface.
 */
#include "layers/deep_sky/custom/TCustomSelection.h"

#include "layers/deep_sky/custom/TCustomLayer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/containers/TArray.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TIntegerCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/URegistrar.h"
#include "layers/TLHList.h"
#include "layers/deep_sky/custom/TCustomDI.h"
#include "layers/deep_sky/custom/TCustomLH.h"
#include "platform/LException.h"
#include "platform/TextUtils.h"
#include "selection/TSelectionSceneHost.h"
#include "selection/TStaticAtom.h"

namespace {

constexpr SInt16 kObjectTypeContext = 53;
// Titles of the info rows.
constexpr SInt16 kInfoTitles = 10007;
constexpr SInt16 kStarTitles = 10151;
constexpr SInt16 kSelectionTitles = 10268;
constexpr SInt16 kSelectionTexts = 10065;

// kAbsent is a marker that is assigned, not computed, so an exact comparison finds it.
bool Present(float value) { return value != TCustomObject::kAbsent; }

// The entry's number goes into the label, so WriteToValueList and Read must pass the same number
// to meet the same keys.
LStr255 Key(SInt16 field, long number) {
  LStr255 key;
  TSelection::CreateLabel(kSelectionKeyStrings, field, key, number);
  return key;
}

LStr255 Fixed(double value) {
  LStr255 text;
  text.Assign(value, 1, 2);
  return text;
}

// Mac Roman text as UTF-16 units (every Mac Roman character lies in the basic plane).
std::vector<UInt16> ToUTF16(LStr255 const& text) {
  const std::string utf8 = MacRomanToUTF8(text.ConstTextPtr(), text.Length());
  std::vector<UInt16> out;
  for (std::size_t k = 0; k < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[k]);
    if (c < 0x80) {
      out.push_back(c);
      k += 1;
    } else if ((c & 0xE0) == 0xC0 && k + 1 < utf8.size()) {
      // Two-byte form: five bits of the lead byte, then six of the next. The bytes C3 A9 give 3 ×
      // 64 + 41 = 233, which is U+00E9.
      out.push_back(static_cast<UInt16>(((c & 0x1F) << 6) | (utf8[k + 1] & 0x3F)));
      k += 2;
    } else if ((c & 0xF0) == 0xE0 && k + 2 < utf8.size()) {
      // Three-byte form, split into four, six and six bits: E2 80 A6 gives U+2026, the ellipsis.
      out.push_back(static_cast<UInt16>(((c & 0x0F) << 12) | ((utf8[k + 1] & 0x3F) << 6) | (utf8[k + 2] & 0x3F)));
      k += 3;
    } else {
      // A byte that starts none of these forms, or a sequence cut off at the end, is skipped, so
      // the loop still moves on and ends.
      k += 1;
    }
  }
  return out;
}

}  // namespace

// The handler comes from the data interface, and both stay null when none is given. The label
// precedence is the drawing order, but not less than the default.
TCustomSelection::TCustomSelection(TCustomDI* data, TCustomObject const& object, SInt32 layerID, SInt32 drawingOrder)
    : TSelection(kSelectionKind, layerID, std::max<SInt32>(drawingOrder, kDefaultLabelPrecedence)),
      fObject(object),
      fData(data),
      fHandler(data != nullptr ? data->GetHandler() : nullptr) {
  CacheCustomURL();
}

TCustomSelection::TCustomSelection(TCustomObject const& object, SInt32 layerID)
    : TSelection(kSelectionKind, layerID, kDefaultLabelPrecedence), fObject(object) {
  // The base starts with the default precedence because the catalogue's drawing order isn't known
  // until the handler is found. If FindHandler throws, no selection comes into being.
  FindHandler();
  CacheCustomURL();
}

TCustomSelection::TCustomSelection(const TCustomSelection& other)
    : TSelection(other), fObject(other.fObject), fData(other.fData), fHandler(other.fHandler) {
  // The address and its flag are not in the initialiser list, so they are worked out again here
  // from the copied record. The two catalogue pointers are shared with the original and owned by
  // neither.
  CacheCustomURL();
}

TCustomSelection::~TCustomSelection() = default;

void TCustomSelection::FindHandler() {
  TLHList* registry = TLHList::GetApplicationRegistry();
  // An identifier that now belongs to another kind of layer fails the cast and is treated like one
  // that isn't registered.
  auto* handler = registry != nullptr ? dynamic_cast<TCustomLH*>(registry->FindLayerHandler(fLayerID)) : nullptr;
  if (handler == nullptr) Throw_(kNoCatalogueErr);
  fHandler = handler;
  fData = handler->GetDataInterface();
  fLabelPrecedence = std::max<SInt32>(fData->GetDrawingOrder(), kDefaultLabelPrecedence);
}

void TCustomSelection::CacheCustomURL() {
  fHasURL = false;
  fURL = "";
  // A negative field number means that the catalogue has no address column. The members were
  // cleared first, so this return leaves a selection without an address.
  if (fData == nullptr || fData->GetWebAddressField() < 0) return;
  fURL = GetColumn(fData->GetWebAddressField());
  // An empty column counts as no address, which sends ShowOnlineInfo to the base class.
  fHasURL = fURL.Length() > 0;
}

// Columns are found by counting tabs. In a text of "M 31", "a", an empty field and "c", parted by
// tabs, column 0 is "a", column 1 is empty, column 2 is "c", and column 3 is empty because a
// fourth tab is missing.
LStr255 TCustomSelection::GetColumn(long column) const {
  LStr255 text, field;
  if (fData == nullptr || column < 0 || column >= TCustomDI::kFields || !fData->GetObjectText(fObject, text)) return field;
  // Field 1 of the text is the name; column c is field c + 2.
  long index = 0;
  UInt8 start = 1;
  while (index < column + 1) {
    const UInt8 tab = text.Find('\t', start);
    if (tab == 0) return field;
    start = static_cast<UInt8>(tab + 1);
    ++index;
    // Returning here keeps the next search from starting past the end. With the tab at position
    // 255, start has already wrapped to 0 in its single byte.
    if (tab == text.Length()) {
      return field;  // the text ends with the tab before this column
    }
  }
  const UInt8 end = text.Find('\t', start);
  const UInt8 last = end == 0 ? static_cast<UInt8>(text.Length() + 1) : end;
  if (last > start) field.Assign(text, start, static_cast<UInt8>(last - start));
  return field;
}

// ---- stored forms

void TCustomSelection::RegisterClass() {
  TSelection::RegisterClass(kClassID, &TCustomSelection::Read);
  TSelection::RegisterStreamClass(kClassID, &TCustomSelection::ReadStream);
  // The class registry reads a record past its class id: the layer id, then the record.
  URegistrar::RegisterTheClass(kClassID, [](LStream* stream) -> void* {
    NeedBytes(stream, 4);
    // ReadStream ignores the identifier passed to it and takes the one inside the record. The read
    // is still needed to move the stream on to that record.
    const SInt32 layerID = stream->ReadInt32();
    return ReadStream(stream, layerID);
  });
}

void TCustomSelection::WriteSelf(LStream* stream) const {
  if (stream == nullptr) return;
  TSelection::WriteSelf(stream);
  // ReadStream expects exactly this order and size, four bytes of layer identifier and then the
  // record, so the two must change together.
  stream->WriteInt32(fLayerID);
  stream->WriteBlock(fObject.Bytes(), TCustomObject::kLength);
}

TSelection* TCustomSelection::ReadStream(LStream* stream, SInt32) {
  // The whole record is asked for before any of it is read, and all of it is read before the
  // constructor can throw. A dropped selection therefore leaves the stream at the next item.
  NeedBytes(stream, 4 + TCustomObject::kLength);
  const SInt32 layerID = stream->ReadInt32();
  unsigned char bytes[TCustomObject::kLength];
  stream->ReadBlock(bytes, TCustomObject::kLength);
  try {
    return new TCustomSelection(TCustomObject(bytes), layerID);
  } catch (const LException& error) {
    // The catalogue is gone: the record is read and left, the document goes on.
    if (error.GetErrorCode() == kNoCatalogueErr) return nullptr;
    throw;
  }
}

void TCustomSelection::WriteToValueList(TValueList* list, long number) const {
  if (list == nullptr) return;
  TSelection::WriteToValueList(list, number);
  fObject.GetXYZ().WriteToValueList(list, Key(kPositionKey, number));
  list->SetInt32(Key(kTextOffsetKey, number), fObject.GetTextOffset(), 0);
  list->SetInt32(Key(kCatalogNumberKey, number), fObject.GetCatalogNumber(), 0);
  // Sizes and angle are written even when absent, as the kAbsent marker itself.
  list->SetDouble(Key(kPrimarySizeKey, number), fObject.GetPrimarySize(), 1, 18, 0);
  list->SetDouble(Key(kSecondarySizeKey, number), fObject.GetSecondarySize(), 1, 18, 0);
  list->SetDouble(Key(kPositionAngleKey, number), fObject.GetPositionAngle(), 1, 18, 0);
  // The list holds signed bytes, so an index above 127 is stored as a negative number: 200 goes in
  // as -56, and Read's cast back to UInt8 gives 200 again.
  list->SetInt8(Key(kCatalogIndexKey, number), static_cast<SInt8>(fObject.GetCatalogIndex()), 0);
  list->SetInt8(Key(kTypeIndexKey, number), static_cast<SInt8>(fObject.GetTypeIndex()), 0);
  list->SetInt16(Key(kMagnitudeKey, number), fObject.GetMagnitude(), 0);
  list->SetInt32(Key(kLayerKey, number), fLayerID, 0);
}

TSelection* TCustomSelection::Read(const TValueList& list, long number) {
  auto* values = const_cast<TValueList*>(&list);
  TIntegerCartesian position;
  // These starting values stand in for optional keys. The results of the later reads aren't
  // tested, so a missing key leaves its "none" value or zero.
  SInt32 offset = TCustomObject::kNoText, catalogNumber = TCustomObject::kNoNumber, layerID = 0;
  SInt8 catalogIndex = 0, typeIndex = 0;
  SInt16 magnitude = TCustomObject::kNoMagnitude;
  // Without its position, number or layer the entry names no object.
  if (!position.ReadFromValueList(values, Key(kPositionKey, number)) ||
      !list.GetInt32(Key(kCatalogNumberKey, number), catalogNumber) || !list.GetInt32(Key(kLayerKey, number), layerID))
    return nullptr;
  list.GetInt32(Key(kTextOffsetKey, number), offset);
  list.GetInt8(Key(kCatalogIndexKey, number), catalogIndex);
  list.GetInt8(Key(kTypeIndexKey, number), typeIndex);
  list.GetInt16(Key(kMagnitudeKey, number), magnitude);

  TCustomObject object;
  object.SetXYZ(position);
  object.SetTextOffset(offset);
  object.SetCatalogNumber(catalogNumber);
  // Set to absent first, so that a size or angle missing from the list stays absent and isn't
  // taken for a measurement.
  object.SetPrimarySize(TCustomObject::kAbsent);
  object.SetSecondarySize(TCustomObject::kAbsent);
  object.SetPositionAngle(TCustomObject::kAbsent);
  double size = 0.0;
  if (list.GetDouble(Key(kPrimarySizeKey, number), size)) object.SetPrimarySize(static_cast<float>(size));
  if (list.GetDouble(Key(kSecondarySizeKey, number), size)) object.SetSecondarySize(static_cast<float>(size));
  if (list.GetDouble(Key(kPositionAngleKey, number), size)) object.SetPositionAngle(static_cast<float>(size));
  object.SetCatalogIndex(static_cast<UInt8>(catalogIndex));
  object.SetTypeIndex(static_cast<UInt8>(typeIndex));
  object.SetMagnitude(magnitude);
  try {
    // The smart pointer frees the selection if reading the base entries throws; release hands it
    // to the caller once that has succeeded. Errors other than the missing catalogue are passed
    // on.
    auto selection = std::make_unique<TCustomSelection>(object, layerID);
    selection->ReadBaseFromValueList(list, number);
    return selection.release();
  } catch (const LException& error) {
    if (error.GetErrorCode() == kNoCatalogueErr) return nullptr;
    throw;
  }
}

// ---- identity

bool TCustomSelection::AreEqual(const TSelection* other) const {
  // The cast also gives null for a null argument or another kind of selection, and both count as
  // different. The compared fields are the record's stored values, so no tolerance is needed.
  auto* custom = dynamic_cast<TCustomSelection const*>(other);
  if (custom == nullptr) return false;
  TCustomObject const& a = fObject;
  TCustomObject const& b = custom->fObject;
  return a.GetMagnitude() == b.GetMagnitude() && a.GetCatalogNumber() == b.GetCatalogNumber() &&
         a.GetTypeIndex() == b.GetTypeIndex() && a.GetXYZ().x == b.GetXYZ().x;
}

UInt32 TCustomSelection::GetKey(const TSituation*) const {
  const TIntegerCartesian p = fObject.GetXYZ();
  return MakeKeyFromXYZ(p.x, p.y, p.z);
}

UInt32 TCustomSelection::GetLabelKey(const TSituation*) const {
  // Built from the layer's own DirectionOf, not from the stored integers that GetKey uses, because
  // this key has to name the label the catalogue layer made.
  return MakeKeyFromXYZFloat(TCustomLayer::DirectionOf(fObject));
}

bool TCustomSelection::GetCentreFloat(const TSituation*, TCartesian& out) const {
  fObject.GetXYZFloat(out);
  return true;
}

bool TCustomSelection::GetMagnitude(const TSituation*, double& magnitude) const {
  const SInt16 stored = fObject.GetMagnitude();
  // Magnitudes are stored in hundredths, so 345 becomes 3.45. A record without one still returns
  // true, and the caller must look for kNoMagnitude in the value.
  magnitude = stored == TCustomObject::kNoMagnitude ? kNoMagnitude : stored / 100.0;
  return true;
}

double TCustomSelection::GetAngularSize(TSituation*) { return fObject.GetPrimarySize(); }

void TCustomSelection::GetBestFieldOfView(TScene*, double& width, double& height) const {
  const double primary = fObject.GetPrimarySize();
  // A missing or zero primary size falls back to the catalogue's default, and a missing secondary
  // size to the value chosen here. In radians, 0.002 and 0.003 give a field of 6 × 0.003 = 0.018,
  // while 0.0001 alone gives 0.0006 and is raised to the smallest field.
  const double s = primary > 0.0 ? primary : (fData != nullptr ? fData->GetDefaultSize() : 0.0);
  const double secondary = fObject.GetSecondarySize();
  const double t = Present(fObject.GetSecondarySize()) && secondary > 0.0 ? secondary : s;
  width = height = std::max(6.0 * std::max(s, t), kSmallestFieldOfView);
}

// ---- names

void TCustomSelection::GetName(LStr255& out, const TSituation* situation) const {
  // The base class's name comes first; the record supplies one only when that is empty.
  TSelection::GetName(out, situation);
  if (out.Length() == 0) fObject.GetName(out, fData);
}

void TCustomSelection::GetUserFormattedName(LStr255& out, const TSituation* situation, bool) const {
  TSelection::GetName(out, situation);
  if (out.Length() == 0) fObject.GetNameForDisplay(out, fData);
}

void TCustomSelection::GetCatalogName(LStr255& out) const { fObject.GetNameFromCatalogNumber(out, fData, nullptr, true); }

void TCustomSelection::GetCatalogNameForDisplay(LStr255& out) const {
  LStr255 plain;
  // The display form comes back through the pointer argument. The plain name has to be received
  // too, but is dropped.
  fObject.GetNameFromCatalogNumber(plain, fData, &out, true);
}

void TCustomSelection::GetDatabaseName(LStr255& out) {
  if (fData != nullptr)
    fData->GetDatabaseName(out);
  else
    TSelection::GetDatabaseName(out);
}

void TCustomSelection::GetObjectType(LStr255& out) {
  out = "";
  if (fData == nullptr || !fObject.HasValidType()) return;
  LStr255 name;
  fData->GetTypeName(fObject.GetTypeIndex(), name);
  // Assigned before translating, so the catalogue's own type name remains when there is no
  // translator.
  out = name;
  if (gUniversalTranslator != nullptr)
    gUniversalTranslator->TranslateName(LStr255(kSelectionKeyStrings, kObjectTypeContext), name, out);
}

ObjectType TCustomSelection::GetObjectTypeID() const {
  if (fData == nullptr || !fObject.HasValidType()) return kAnyObjectType;
  return fData->GetTypeCode(fObject.GetTypeIndex());
}

bool TCustomSelection::GetCustomURL(LStr255& out) {
  out = fURL;
  return fHasURL;
}

void TCustomSelection::ShowOnlineInfo(TScene* scene) {
  if (fHasURL) {
    // The host decides what the address may open (a web page, a file after asking, nothing
    // else) and opens it through the application's opener.
    TSelectionSceneHost::Get().OpenURL(fURL);
    return;
  }
  TSelection::ShowOnlineInfo(scene);
}

// ---- description and info rows

void TCustomSelection::GetTextDescriptionUnicode(TSituation* situation, UInt16*& text, UInt32& length, bool longForm) {
  // Must be read before the base call, which can change the flag. On later calls the base class's
  // result is final, so the type's text isn't appended a second time.
  const bool first = fUnicodeDescriptionLoaded == 0;
  TSelection::GetTextDescriptionUnicode(situation, text, length, longForm);
  if (!first || length > 0 || fData == nullptr) return;
  TCustomDI::TypeDescription* type = fData->GetTypeDescription(fObject.GetTypeIndex());
  if (type == nullptr) return;
  // A negative length means the file has not been tried, and zero that it gave no text. The result
  // is kept in the type's description, so the file is looked for once and not for each object of
  // that type.
  if (type->fLength < 0) {
    LStr255 fileName;
    // The file is named by the type's index in decimal: type 7 loads "7".
    fileName.Append(static_cast<long>(fObject.GetTypeIndex()));
    UInt32 loaded = 0;
    LoadTextDescriptionFromFileUnicode(fileName, type->fText, loaded, false);
    type->fLength = type->fText != nullptr ? static_cast<long>(loaded) : 0;
  }
  if (type->fLength > 0) {
    LStr255 name;
    GetName(name, situation);
    const std::vector<UInt16> units = ToUTF16(name);
    AppendTextDescriptionWithName(type->fText, static_cast<UInt32>(type->fLength), units.data(),
                                  static_cast<UInt32>(units.size()));
  }
  // The base call's results date from before the append, so both are taken again from the members.
  // The caller receives the selection's own buffer.
  text = fUnicodeDescription;
  length = fUnicodeDescriptionLength;
}

void TCustomSelection::MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* list) {
  if (list == nullptr) return;
  TSelection::MakeInfoAtoms(situation, list);
  // Every identifier is tried for every object; MakeInfoAtom adds nothing when the type or a
  // missing value rules the row out.
  for (AtomTypeT id : {3060, 2740, 3080, 3020, 3070, 175, 3090}) MakeInfoAtom(id, situation, list);
}

void TCustomSelection::MakeInfoAtom(AtomTypeT id, TSituation* situation, TArray<TInfoAtom*>* list) {
  if (list == nullptr) return;
  const UInt8 type = fObject.GetTypeIndex();
  const float primary = fObject.GetPrimarySize();
  const float secondary = fObject.GetSecondarySize();
  const float angle = fObject.GetPositionAngle();
  auto add = [list](AtomTypeT atom, UInt32 order, LStr255 const& title, LStr255 const& text) {
    // The atom is created here and handed over through the list; nothing in this class deletes it.
    list->AddItem(new TStaticAtom(atom, order, title, text));
  };
  switch (id) {
    case 3060:
      if (type == 42 && Present(primary)) {
        LStr255 text;
        // For this type the primary size is not handled as radians: a stored 90 is divided to 1.5
        // before it is formatted.
        UStrings::Float2DD_MM_SS(primary / 60.0, text, 1);
        add(id, 6, LStr255(kInfoTitles, 72), text);
      }
      return;
    case 2740:
      if ((type == 41 || type == 43) && Present(secondary))
        add(id, 6, LStr255(kStarTitles, 4), Fixed(secondary * kArcminutesPerRadian));
      return;
    case 3080:
      if (type == 43 && Present(primary)) add(id, 6, LStr255(kInfoTitles, 73), Fixed(primary * kArcminutesPerRadian));
      return;
    case 3020:
      if (type == 43 && Present(angle)) {
        LStr255 text(kSelectionTexts, 10);
        // The text holds an asterisk where the angle belongs, and an angle of 1.5708 puts about 90
        // there. Positions count from 1, so 0 means there is no asterisk and the text is shown as
        // it stands.
        if (const UInt8 at = text.Find('*'); at != 0) {
          const LStr255 degrees = Fixed(angle * kDegreesPerRadian);
          text.Replace(at, 1, degrees.ConstTextPtr(), degrees.Length());
        }
        add(id, 6, LStr255(kSelectionTitles, 23), text);
      }
      return;
    case 3070:
      if (type == 42 && Present(secondary)) add(id, 6, LStr255(kInfoTitles, 74), Fixed(secondary * kArcminutesPerRadian));
      return;
    case 175:
      if (fData == nullptr) return;
      // One identifier yields a row for each column that has text, in column order. Columns past
      // the last named field still appear, with an empty title.
      for (long column = 0; column < TCustomDI::kFields; ++column) {
        const LStr255 text = GetColumn(column);
        if (text.Length() == 0) continue;
        LStr255 title;
        if (column <= fData->GetLastNamedField()) fData->GetFieldName(column, title);
        add(id, 0, title, text);
      }
      return;
    case 3090: {
      // The secondary size wins when there is one. The test for kNoAngularSize applies only to the
      // fallback, the primary size.
      double size = Present(secondary) ? secondary : GetAngularSize(situation);
      if (!Present(secondary) && size == kNoAngularSize) return;
      LStr255 text;
      UStrings::Angle2StringAccurate(size, text, 2, 1);
      add(id, 6, LStr255(kInfoTitles, 86), text);
      return;
    }
    default:
      TSelection::MakeInfoAtom(id, situation, list);
  }
}
