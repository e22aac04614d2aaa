// The standard information rows of every selection, their present texts, and the object's
// information as an XML document.

#include <libxml/xmlwriter.h>

#include <cmath>
#include <memory>

#include "foundation/containers/TArray.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TProduct.h"
#include "location/TLocationServices.h"
#include "platform/LException.h"
#include "platform/TextUtils.h"
#include "selection/TDescriptionAtom.h"
#include "selection/TInfoAtom.h"
#include "selection/TSelection.h"
#include "selection/TSelectionAtom.h"
#include "selection/TSelectionSkyServices.h"
#include "selection/TStaticAtom.h"

namespace {

constexpr SInt16 kInfoTitles = 10007;
constexpr SInt16 kButtonTitles = 10036;
constexpr SInt16 kNameTitles = 10084;
constexpr SInt16 kNotAvailableList = 10013;
// Item of kNotAvailableList, shown when an object has no hour angle.
constexpr SInt16 kNotAvailableItem = 4;
// The dated texts of the rise, transit and set rows.
constexpr SInt16 kRiseSetTexts = 10198;
// This and the next constant are items of the kButtonTitles list, chosen by whether the log entry
// count is zero.
constexpr SInt16 kNoLogEntriesText = 33;
constexpr SInt16 kLogEntriesText = 32;

// Describes how MakeInfoAtom builds one type of row. A new dynamic type also needs a case in
// GetAtomDescriptor, or its text stays empty; a static type gets its text in MakeInfoAtom's
// switch.
struct Row {
  AtomTypeT type;
  bool dynamic;  // a selection row, computed on demand; else a static row
  UInt32 group;
  SInt16 list, item;
};

// Type, kind of row, info-panel group and title.
constexpr Row kRows[] = {
    {100, false, 0, kNameTitles, 24},   {200, false, 0, kButtonTitles, 34}, {205, false, 0, kButtonTitles, 35},
    {135, false, 0, kNameTitles, 12},   {140, false, 0, kNameTitles, 13},   {300, true, 0, kInfoTitles, 6},
    {305, true, 0, kInfoTitles, 7},     {310, true, 0, kInfoTitles, 8},     {511, true, 3, kInfoTitles, 9},
    {510, true, 3, kInfoTitles, 10},    {512, true, 3, kInfoTitles, 87},    {620, true, 3, kInfoTitles, 76},
    {621, true, 3, kInfoTitles, 77},    {630, true, 3, kInfoTitles, 78},    {631, true, 3, kInfoTitles, 79},
    {2705, true, 6, kInfoTitles, 12},   {2910, true, 6, kInfoTitles, 59},   {5020, false, 1, kInfoTitles, 80},
    {400, true, 3, kInfoTitles, 3},     {405, true, 3, kInfoTitles, 83},    {410, true, 3, kInfoTitles, 84},
    {203, true, 0, kButtonTitles, 30},  {210, false, 0, kButtonTitles, 37}, {740, true, 3, kNameTitles, 4},
    {741, true, 3, kNameTitles, 3},     {850, true, 3, kNameTitles, 6},     {851, true, 3, kNameTitles, 5},
};

// Linear search by type; null for a type not in the table, which MakeInfoAtom takes as a request
// to add nothing.
const Row* FindRow(AtomTypeT type) {
  for (const Row& row : kRows)
    if (row.type == type) return &row;
  return nullptr;
}

// Writes an angle as a plain decimal number, for callers that ask for unformatted text.
void Degrees(double radians, LStr255& out) { out.Assign(radians * kDegreesPerRadian, 1, 2); }

// The rise, transit and set texts of the last computation, shared by every selection: the
// three rows of one object in one frame cost one computation.
struct RiseSetCache {
  LStr255 rise, transit, set;
  // Kept beside the texts so that a row served from the cache can still pass the condition to its
  // atom.
  TSelection::Result conditions = TSelection::kNotComputed;
  // Compared as an address and not followed from here.
  const TSelection* selection = nullptr;
  // Frame number from GetSceneFrame; a different number makes the texts stale.
  SInt32 sceneSerial = 0;
  bool valid = false;
};

RiseSetCache& Cache() {
  static RiseSetCache* cache = new RiseSetCache;  // kept to the program's end
  return *cache;
}

}  // namespace

// Adds the standard set. The order of the types here, not that of kRows, sets the order of the
// rows, and MakeInfoAtom may still leave out a row the object has no value for.
void TSelection::MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* atoms) {
  for (AtomTypeT type :
       {100, 200, 205, 135, 140, 300, 305, 310, 511, 510, 512, 620, 621, 630, 631, 2705, 2910, 5020, 400, 405, 410})
    MakeInfoAtom(type, situation, atoms);
  if (TSelectionSkyServices::Get().HasEnclosuresPlugin()) MakeInfoAtom(203, situation, atoms);
  TProduct* product = TProduct::GetProduct(true);
  // The row is left out for product character 'k' alone; an unknown product gets it.
  if (product == nullptr || product->GetProductChar() != 'k') MakeInfoAtom(210, situation, atoms);
  if (TLocationServices::Get().HasCobaltFeatures())
    for (AtomTypeT type : {740, 741, 850, 851}) MakeInfoAtom(type, situation, atoms);
}

// Adds rows in the order of the given types; a type listed twice gives two rows. The plug-in,
// product and feature tests of the standard set are not applied here, so the caller decides about
// types such as 203 or 740.
void TSelection::MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* atoms, const TArray<AtomTypeT>& types) {
  AtomTypeT type = 0;
  for (ArrayIndexT i = 1; types.FetchItemAt(i, type); ++i) MakeInfoAtom(type, situation, atoms);
}

// Adds one row at most. Static rows get their text now, while dynamic ones are given the selection
// and leave the value to be worked out later. Unknown types and a null list add nothing.
void TSelection::MakeInfoAtom(AtomTypeT type, TSituation* situation, TArray<TInfoAtom*>* atoms) {
  const Row* row = FindRow(type);
  if (row == nullptr || atoms == nullptr) return;
  const LStr255 title(row->list, row->item);
  LStr255 text;
  // Some rows are dropped here when the object has no value, so that no title stands without a
  // text. Types without a case keep an empty text at this point.
  switch (type) {
    case 100:
      GetUserFormattedName(text, situation, true);
      if (text.Length() == 0) return;
      break;
    case 135:
      GetCatalogNameForDisplay(text);
      if (text.Length() == 0) return;
      break;
    case 140:
      GetObjectType(text);
      if (text.Length() == 0) return;
      break;
    case 205:
      text.Assign(kButtonTitles, 36);
      break;
    case 210:
      text.Assign(kButtonTitles, 31);
      break;
    case 2705:
      // kNoMagnitude is a marker, not a brightness, so it must be tested before the value is used
      // as a number.
      if (GetMagnitude(situation) == kNoMagnitude) return;
      break;
    case 2910:
      if (GetAngularSize(situation) == kNoAngularSize) return;
      break;
    case 5020:
      if (!HasTextDescription(situation)) return;
      // The description has an atom class of its own, so this case adds its row and returns before
      // the common choice below.
      atoms->AddItem(new TDescriptionAtom(type, row->group, this, title));
      return;
    default:
      break;
  }
  if (row->dynamic)
    atoms->AddItem(new TSelectionAtom(type, row->group, title, this));
  else
    atoms->AddItem(new TStaticAtom(type, row->group, title, text));
}

// Works out the present text of a dynamic row. The formatted flag selects display notation or
// plain degrees for positions and the hour angle; the other rows ignore it. The atom may be null,
// since just the rise, transit and set rows use it.
void TSelection::GetAtomDescriptor(UInt32 type, TSituation* situation, LStr255& text, TInfoAtom* atom,
                                   bool formatted) {
  // Cleared first, so that each early return below leaves an empty text rather than the caller's
  // old one.
  text = LStr255();
  TSelectionSkyServices& services = TSelectionSkyServices::Get();
  TPolar place;
  switch (type) {
    case 511:
    case 510: {
      if (!GetPlaceIn(situation, kLocalCoordinates, place)) return;
      TPolar seen;
      // Both altitude and azimuth are read from the refracted place, not from the geometric one.
      services.DoAtmosphericRefractionCorrection(situation, kLocalCoordinates, place, seen);
      // The local frame's longitude grows from north towards west.
      double azimuth = 2.0 * M_PI - seen.phi;
      // Brings the azimuth into one turn from zero. With phi 0 the line above gives 2 pi, the
      // floor is 1 and the result is 0; with phi -pi/2 it gives 5 pi/2, which becomes pi/2.
      azimuth -= 2.0 * M_PI * std::floor(azimuth / (2.0 * M_PI));
      if (!formatted)
        Degrees(type == 511 ? seen.theta : azimuth, text);
      else if (type == 511)
        UStrings::Altitude2String(seen.theta, text, 0, 4);
      else
        UStrings::Azimuth2String(azimuth, text, 0);
      return;
    }
    case 512: {
      double hourAngle = 0.0;
      // Unlike the position rows, a missing hour angle gets a visible text instead of an empty
      // one.
      if (!GetHourAngle(situation, hourAngle))
        text.Assign(kNotAvailableList, kNotAvailableItem);
      else if (formatted)
        UStrings::HourAngle2String(hourAngle, text, 0);
      else
        Degrees(hourAngle, text);
      return;
    }
    case 620:
    case 621:
    case 630:
    case 631: {
      // Types 620 and 621 use the JNow frame, 630 and 631 the J2000 frame.
      const CoordinateSystemEnum system = type < 630 ? kJNowCoordinates : kJ2000Coordinates;
      if (!GetPlaceIn(situation, system, place)) return;
      // The last digit selects the coordinate: 620 and 630 end in 0 and give right ascension, 621
      // and 631 give declination.
      const bool longitude = type % 10 == 0;
      if (!formatted)
        Degrees(longitude ? place.phi : place.theta, text);
      else if (longitude)
        UStrings::RA2String(place.phi, text, 0);
      else
        UStrings::Dec2String(place.theta, text, 0);
      return;
    }
    case 740:
    case 741:
    case 850:
    case 851: {
      // Types 740 and 741 are ecliptic, 850 and 851 galactic; again a final 0 means longitude.
      const CoordinateSystemEnum system = type < 800 ? kEclipticCoordinates : kGalacticCoordinates;
      if (!GetPlaceIn(situation, system, place)) return;
      const bool longitude = type % 10 == 0;
      if (!formatted)
        Degrees(longitude ? place.phi : place.theta, text);
      else if (longitude)
        UStrings::Azimuth2String(place.phi, text, 0);
      else
        UStrings::Altitude2String(place.theta, text, 0, 4);
      return;
    }
    case 2705: {
      const double magnitude = GetMagnitude(situation);
      // The magnitude is tested again because it is computed anew here and may be missing for this
      // situation.
      if (magnitude != kNoMagnitude) text.Assign(magnitude, 1, 2);
      return;
    }
    case 2910: {
      const double size = GetAngularSize(situation);
      if (size != kNoAngularSize) UStrings::Angle2StringAccurate(size, text, 2, 0);
      return;
    }
    case 400:
    case 405:
    case 410: {
      LStr255 names[3];
      // One call fetches three names, and the type picks one: 400 the first, 405 the second, 410
      // the third. When the call fails the text stays empty.
      if (services.GetConstellationNames(situation, GetConstellation(situation), names[0], names[1], names[2]))
        text = names[type == 400 ? 0 : type == 405 ? 1 : 2];
      return;
    }
    case 203: {
      const SInt32 count = SInt32(GetNumberOfLogEntries(situation));
      // Zero has a sentence of its own; the other one has a place for the number, filled by
      // ReplaceArg.
      if (count == 0) {
        text.Assign(kButtonTitles, kNoLogEntriesText);
      } else {
        text.Assign(kButtonTitles, kLogEntriesText);
        LStr255 number;
        number.Assign(static_cast<double>(count), 1, 0);
        text.ReplaceArg(1, number);
      }
      return;
    }
    case 300:
    case 305:
    case 310: {
      RiseSetCache& cache = Cache();
      SInt32 frame = 0;
      TSituation* shown = nullptr;
      double rise, transit, set;
      if (situation != nullptr && services.GetSceneFrame(situation, frame, shown)) {
        if (!cache.valid || cache.sceneSerial != frame || cache.selection != this) {
          // Computes for the situation that GetSceneFrame handed back, not for the one passed in.
          // One call fills all three texts and the conditions, whichever row asked first.
          GetRiseSetTransit(shown, kRiseSetTexts, rise, transit, set, cache.rise, cache.transit, cache.set, 0,
                            cache.conditions, 0);
          cache.sceneSerial = frame;
          cache.selection = this;
          cache.valid = true;
        }
      } else {
        GetRiseSetTransit(situation, kRiseSetTexts, rise, transit, set, cache.rise, cache.transit, cache.set, 0,
                          cache.conditions, 0);
        // Texts made without a scene are nobody's frame.
        if (cache.selection == this) cache.valid = false;
      }
      text = type == 300 ? cache.rise : type == 305 ? cache.transit : cache.set;
      // Set on a cache hit too, so each of the three rows carries the condition that belongs to
      // its text.
      if (atom != nullptr) atom->SetCondition(cache.conditions);
      return;
    }
    default:
      return;
  }
}

namespace {

// libxml2's writer calls answer a negative number on failure.
void Check(int result) {
  if (result < 0) Throw_(result);
}

std::string Utf8(const LStr255& text) {
  // The program's strings are Mac Roman; the document declares UTF-8.
  return MacRomanToUTF8(text.ConstTextPtr(), text.Length());
}

}  // namespace

// Builds temporary rows, writes each as one element under objectInfo and copies the finished
// document to out. Because out is assigned last, an early return or an exception before that
// leaves its old content in place.
void TSelection::WriteInfoAtomsAsXML(TSituation* situation, std::string& out, const TArray<AtomTypeT>& types,
                                     bool formatted) {
  SInt32 frame = 0;
  TSituation* shown = nullptr;
  if (situation == nullptr || !TSelectionSkyServices::Get().GetSceneFrame(situation, frame, shown)) return;
  TScene* scene = TSelectionSkyServices::Get().GetSceneOf(situation);

  std::unique_ptr<TArray<TInfoAtom*>> atoms(new TArray<TInfoAtom*>);
  // Deletes the rows together with their list, also when an exception leaves the function. It
  // releases the pointer first so that the unique_ptr does not delete the list a second time.
  struct AtomsGuard {
    std::unique_ptr<TArray<TInfoAtom*>>& atoms;
    ~AtomsGuard() {
      TArray<TInfoAtom*>* raw = atoms.release();
      TInfoAtom::DeleteInfoAtomArray(raw);
    }
  } atomsGuard{atoms};
  // An empty type list means the standard set, not an empty document.
  if (types.GetCount() == 0)
    MakeInfoAtoms(situation, atoms.get());
  else
    MakeInfoAtoms(situation, atoms.get(), types);

  std::unique_ptr<xmlBuffer, void (*)(xmlBufferPtr)> buffer(xmlBufferCreate(), &xmlBufferFree);
  if (!buffer) Throw_('nilP');
  // Declared after the buffer and so destroyed before it, as the writer still refers to the
  // buffer. The 0 turns compression off.
  std::unique_ptr<xmlTextWriter, void (*)(xmlTextWriterPtr)> writer(xmlNewTextWriterMemory(buffer.get(), 0),
                                                                     &xmlFreeTextWriter);
  if (!writer) Throw_('nilP');
  // A null version gives libxml2's default of 1.0, and a null standalone leaves that attribute
  // out.
  Check(xmlTextWriterStartDocument(writer.get(), nullptr, "UTF-8", nullptr));
  Check(xmlTextWriterStartElement(writer.get(), BAD_CAST "objectInfo"));
  TInfoAtom* atom = nullptr;
  for (ArrayIndexT i = 1; atoms->FetchItemAt(i, atom); ++i) {
    if (atom == nullptr) continue;
    LStr255 name;
    atom->GetTitleString(name);
    // The title becomes the element name, and an XML name cannot contain spaces.
    name.ToCamelcaseFasterANSIonly();
    LStr255 value;
    atom->GetDescriptorString(value, scene, formatted);
    const std::string element = Utf8(name);
    const std::string content = Utf8(value);
    // The value goes through "%s" so that a percent sign in it is not read as a format; libxml2
    // escapes characters such as & and <.
    Check(xmlTextWriterWriteFormatElement(writer.get(), BAD_CAST element.c_str(), "%s", content.c_str()));
  }
  Check(xmlTextWriterEndElement(writer.get()));
  Check(xmlTextWriterEndDocument(writer.get()));
  // Freeing the writer flushes what it still holds into the buffer, so this must come before the
  // content is read.
  writer.reset();
  out.assign(reinterpret_cast<const char*>(xmlBufferContent(buffer.get())),
             static_cast<std::size_t>(xmlBufferLength(buffer.get())));
}
