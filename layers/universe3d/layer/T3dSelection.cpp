/*
 * Represents one chosen galaxy by a copy of its catalogue record, from which its name, place,
 * brightness, size, info rows and menu are worked out on demand. Positions start as supergalactic
 * light-years and pass through Get3DLocation, which turns them into J2000 astronomical units;
 * distance, magnitude, angular size and the trip to the galaxy all build on that. Names come from
 * the handler's shared stream, options from the layer found in the situation. Stored selections
 * are matched to the catalogue again when read, by record in streams and by name in value lists.
 */
#include "layers/universe3d/layer/T3dSelection.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

#include "document/TSituation.h"
#include "foundation/containers/TArray.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/URegistrar.h"
#include "layers/TLHList.h"
#include "layers/universe3d/catalogue/TTullyAttribute.h"
#include "layers/universe3d/cubes/T3dDataInterface.h"
#include "layers/universe3d/handler/T3dLayerHandler.h"
#include "layers/universe3d/layer/T3dLayer.h"
#include "layers/universe3d/options/T3dOptions.h"
#include "location/TLocation.h"
#include "location/TStationaryLocation.h"
#include "platform/LException.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "selection/TContextualMenuItem.h"
#include "selection/TSearchQuery.h"
#include "selection/TSelectionAtom.h"
#include "selection/TSelectionSceneHost.h"
#include "selection/TStaticAtom.h"

namespace {

// String lists: info titles (10007), the 3D rows (10084), the menu (10044), the value-list
// key (10107 item 31), undo texts (11000).
constexpr SInt16 kInfoTitles = 10007;
constexpr SInt16 k3dInfoStrings = 10084;
constexpr SInt16 kMenuStrings = 10044;
constexpr SInt16 kGalaxyNameKey = 31;
constexpr SInt16 kGoThereUndoStrings = 11000;
constexpr SInt16 kFieldUndoItem = 6;
constexpr SInt16 kGoThereUndoItem = 68;
constexpr SInt16 kNoAttribute = -1;

LStr255 DistanceText(double metres, long places) {
  LStr255 text;
  UStrings::Distance2String(metres, places, text, static_cast<DistanceUnitT>(-1), true);
  return text;
}

// The record as the cache stores it, and back.
void ToStoredOrder(T3dObject& record) { T3dLayerHandler::EndianOrderChunk(&record, 1, T3dChunkActionMixin::kBeforeWriting); }
void FromStoredOrder(T3dObject& record) { T3dLayerHandler::EndianOrderChunk(&record, 1, T3dChunkActionMixin::kAfterReading); }

// Searches by the attribute's own index, which need not be its place in the array. Both -1 and
// 65535 mean "none": they are the same 16 bits read as signed and as unsigned.
TTullyAttribute* FindAttribute(const TTullyAttributeArray& array, SInt32 index) {
  if (index == kNoAttribute || index == 65535) return nullptr;
  for (std::size_t i = 0; i < array.size(); ++i)
    if (array[i] != nullptr && array[i]->GetIndex() == index) return array[i];
  return nullptr;
}

// Leaves out untouched and returns false for a missing or empty name, so that calls can be chained
// with || to fall back from one name to another.
bool NameOf(const LStr255* name, LStr255& out) {
  if (name == nullptr || name->Length() == 0) return false;
  out = *name;
  return true;
}

}  // namespace

// Copies the record, so the selection does not depend on the store's memory afterwards. The
// handler is looked up by layer id and the constructor throws if there is none, which is why other
// methods use fHandler without a test.
T3dSelection::T3dSelection(const T3dObject& galaxy, SInt32 layerID, SInt32 drawingOrder)
    : TSelection(kSelectionKind, layerID, std::max(drawingOrder, kLowestDrawingOrder)), fGalaxy(galaxy) {
  TLHList* registry = TLHList::GetApplicationRegistry();
  fHandler = registry != nullptr ? dynamic_cast<T3dLayerHandler*>(registry->FindLayerHandler(layerID)) : nullptr;
  if (fHandler == nullptr) Throw_(kNoHandlerErr);
}

T3dSelection::~T3dSelection() = default;

// ---------------------------------------------------------------- stored forms

void T3dSelection::RegisterClass() {
  TSelection::RegisterClass(kClassID, &T3dSelection::Read);
  TSelection::RegisterStreamClass(kClassID, &T3dSelection::ReadStream);
  URegistrar::RegisterTheClass(kClassID, [](LStream* stream) -> void* {
    NeedBytes(stream, 4);
    // This form carries the layer id in front of the data, so it is read here and passed on;
    // ReadStream gets it as an argument.
    const SInt32 layerID = stream->ReadInt32();
    return ReadStream(stream, layerID);
  });
}

const T3dObject* T3dSelection::FindInCatalogue(const T3dObject& stored) {
  T3dLayerHandler* handler = T3dLayerHandler::s3dLayerH;
  T3dDataInterface* store = handler != nullptr ? handler->GetDataInterface() : nullptr;
  if (store == nullptr || store->GetCubeCount() == 0) return nullptr;
  TCartesian p;
  stored.GetPosition(p);
  const SInt32 n = store->GetCubesPerAxis();
  // Chunks are numbered with x slowest and z fastest: with 10 cubes per axis, cube (3, 4, 5) is
  // chunk 345. Only that chunk has to be searched.
  const SInt32 chunk = (store->CubeOf(p.x) * n + store->CubeOf(p.y)) * n + store->CubeOf(p.z);
  const auto* records = reinterpret_cast<const T3dObject*>(store->GetChunkRecords(chunk));
  const SInt32 count = store->GetChunkCount(chunk);
  for (SInt32 i = 0; records != nullptr && i < count; ++i) {
    const T3dObject& r = records[i];
    // The floats are compared exactly, because a stored record holds the same bits as the one it
    // was copied from. A catalogue with other values or name offsets gives no match.
    if (r.fNamesOffset == stored.fNamesOffset && r.fPosition[0] == stored.fPosition[0] &&
        r.fPosition[1] == stored.fPosition[1] && r.fPosition[2] == stored.fPosition[2] &&
        r.fAbsoluteMagnitude == stored.fAbsoluteMagnitude && r.fDiameter == stored.fDiameter)
      return &r;
  }
  return nullptr;
}

void T3dSelection::WriteSelf(LStream* stream) const {
  if (stream == nullptr) return;
  TSelection::WriteSelf(stream);
  // The byte order is changed in place, so this works on a copy; fGalaxy has to stay in the
  // machine's own order.
  T3dObject record = fGalaxy;
  ToStoredOrder(record);
  stream->WriteBlock(&record, sizeof(record));
}

TSelection* T3dSelection::ReadStream(LStream* stream, SInt32 layerID) {
  NeedBytes(stream, static_cast<SInt32>(sizeof(T3dObject)));
  // Earlier versions of this program wrote the layer id a second time before the record.
  // A record starts with its x coordinate (a float, light-years), which never has the bit
  // pattern of a small integer such as the layer id, so the two forms are told apart here.
  if (stream->GetLength() - stream->GetMarker() >= 4 + static_cast<SInt32>(sizeof(T3dObject))) {
    // Looks ahead by one integer. If it is the layer id, the marker stays behind it, at the
    // record; otherwise it goes back, since those four bytes are already the x coordinate.
    const SInt32 at = stream->GetMarker();
    if (stream->ReadInt32() != layerID) stream->SetMarker(at, streamFrom_Start);
  }
  T3dObject record{};
  stream->ReadBlock(&record, sizeof(record));
  FromStoredOrder(record);
  // The record read serves only as a search key; the selection is built from the catalogue's own
  // entry.
  const T3dObject* galaxy = FindInCatalogue(record);
  if (galaxy == nullptr) return nullptr;  // no such galaxy in this run's catalogue
  try {
    return new T3dSelection(*galaxy, layerID, T3dLayerHandler::kFirstDrawingOrder);
  } catch (const LException& error) {
    // A missing handler counts as "no such selection", like an unknown galaxy; other errors go on
    // to the caller.
    if (error.GetErrorCode() == kNoHandlerErr) return nullptr;
    throw;
  }
}

void T3dSelection::WriteToValueList(TValueList* list, long number) const {
  if (list == nullptr) return;
  TSelection::WriteToValueList(list, number);
  LStr255 key;
  CreateLabel(kSelectionKeyStrings, kGalaxyNameKey, key, number);
  LStr255 name;
  UInt8 format = T3dObject::kCatalogueNumber;
  // The catalogue name is all that is stored of the galaxy itself, and Read finds the galaxy again
  // by searching for it, so the text has to be one that SearchFor can match.
  fGalaxy.GetGalaxyName(fHandler->GetNamesStream(), name, format, true);
  list->Set(key, name, 0);
}

// Rebuilds a selection by searching the layer for the stored name. Returns null if the name is
// missing or finds nothing, but throws if no situation is being read or it has no 3D layer, so it
// can be called only while a situation is being read.
TSelection* T3dSelection::Read(const TValueList& list, long number) {
  LStr255 key;
  CreateLabel(kSelectionKeyStrings, kGalaxyNameKey, key, number);
  LStr255 name;
  if (!list.Get(key, name) || name.Length() == 0) return nullptr;
  TSituation* situation = TSituation::GetSituationBeingRead();
  if (situation == nullptr) Throw_('asrt');
  auto* layer = dynamic_cast<T3dLayer*>(situation->FindLayer(T3dLayerHandler::k3dLayerID));
  if (layer == nullptr) Throw_('nilP');
  TSearchQuery query(name, kSearchEquals, kSearchAllDatabases);
  query.fMaxResults = 25;
  // Without this, a selection could not be restored while its layer is switched off.
  query.fSearchHiddenLayers = 1;
  std::vector<TSelection*> found;
  layer->SearchFor(query, &found);
  std::unique_ptr<T3dSelection> selection;
  if (!found.empty()) {
    if (auto* first = dynamic_cast<T3dSelection*>(found.front())) {
      // A fresh selection is made from the first result, so it carries neither the name nor the
      // drawing order the search gave it, and all the results can be deleted alike.
      selection = std::make_unique<T3dSelection>(first->fGalaxy, first->fLayerID, T3dLayerHandler::kFirstDrawingOrder);
    }
  }
  for (TSelection* s : found) delete s;
  if (selection == nullptr) return nullptr;  // the name names no galaxy of this catalogue
  selection->ReadBaseFromValueList(list, number);
  return selection.release();
}

// ---------------------------------------------------------------- identity and names

bool T3dSelection::AreEqual(const TSelection* other) const {
  // The cast gives null for a null pointer or another kind of selection, and both count as
  // unequal. Galaxies are compared by catalogue values, so selections made separately can be
  // equal.
  auto* galaxy = dynamic_cast<const T3dSelection*>(other);
  return galaxy != nullptr && galaxy->fGalaxy.fPosition[0] == fGalaxy.fPosition[0] &&
         galaxy->fGalaxy.fAbsoluteMagnitude == fGalaxy.fAbsoluteMagnitude &&
         galaxy->fGalaxy.fDiameter == fGalaxy.fDiameter;
}

double T3dSelection::GetCatalogueNumber() const {
  LHandleStream* names = fHandler != nullptr ? fHandler->GetNamesStream() : nullptr;
  // Only the leading 4-byte number is needed here. A galaxy without a usable names record has the
  // number 0.
  if (names == nullptr || fGalaxy.fNamesOffset < 0 || fGalaxy.fNamesOffset > names->GetLength() - 4) return 0.0;
  names->SetMarker(fGalaxy.fNamesOffset, streamFrom_Start);
  return names->ReadFloat();
}

UInt32 T3dSelection::GetKey(const TSituation*) const {
  const auto number = static_cast<float>(GetCatalogueNumber());
  // Keeps one decimal of the number and allows for negatives down to -10000: 253.5 becomes 102535,
  // then 0x80000000 is added. Values outside the range of UInt32 become 0, because converting them
  // would be undefined. Galaxies without a names record share the key made from number 0.
  const float scaled = (number + 10000.0f) * 10.0f;
  const UInt32 u = scaled > 0.0f && scaled < 4294967296.0f ? static_cast<UInt32>(scaled) : 0u;
  return u + 0x80000000u;
}

UInt32 T3dSelection::GetLabelKey(const TSituation* situation) const {
  auto* layer = situation != nullptr ? dynamic_cast<T3dLayer*>(situation->FindLayer(fLayerID))
                                     : nullptr;
  if (layer == nullptr) return 0;
  LStr255 name;
  layer->GetLabelName(fGalaxy, name);
  // The key is made from the label's text, so galaxies with the same label get the same key.
  return name.MakeKey();
}

void T3dSelection::GetCatalogName(LStr255& out) const {
  const double number = GetCatalogueNumber();
  // The tolerance lets a number that is slightly above a whole one print without decimals: 253.004
  // gives 253, while 253.5 takes the other branch.
  if (std::fabs(number - std::trunc(number)) <= 0.01 && std::fabs(number) < 2e9)
    out = LStr255(static_cast<long>(std::trunc(number)));
  else
    out = LStr255(number, 1, 1);
}

void T3dSelection::GetName(LStr255& out, const TSituation* situation) const {
  TSelection::GetName(out, situation);
  // A name already given to the selection, such as the match set by SearchCube, takes precedence
  // over one made in the layer's name format.
  if (out.Length() > 0 || situation == nullptr) return;
  T3dLayer* layer = LayerOf(situation);
  if (layer == nullptr) return;
  UInt8 format = layer->Get3dOptions()->fNameFormat;
  fGalaxy.GetGalaxyName(fHandler->GetNamesStream(), out, format, false);
}

void T3dSelection::GetUserFormattedName(LStr255& out, const TSituation* situation, bool) const {
  TSelection::GetName(out, situation);
  if (out.Length() == 0) GetName(out, situation);
  if (out.Length() == 0 || situation == nullptr) return;
  T3dDataInterface* store = fHandler->GetDataInterface();
  if (const TLanguageTranslator* translator = store != nullptr ? store->GetTranslator() : nullptr) {
    LStr255 translated;
    // Names without a translation stay as they are.
    if (translator->TranslateName(LStr255(kGalaxyNameContextStrings, kGalaxyNameContextItem), out, translated))
      out = translated;
  }
}

ObjectType T3dSelection::GetObjectTypeID() const { return T3dObject::GetObjectKind(fGalaxy.fType); }

// ---------------------------------------------------------------- place and brightness

T3dLayer* T3dSelection::LayerOf(const TSituation* situation) const {
  return situation != nullptr ? dynamic_cast<T3dLayer*>(situation->FindLayer(fLayerID)) : nullptr;
}

double T3dSelection::SizeScale(const TSituation* situation) const {
  T3dLayer* layer = LayerOf(situation);
  return layer != nullptr ? layer->Get3dOptions()->fSizeScale : 1.0;
}

// Turns the record's supergalactic light-years into J2000 astronomical units, the unit the
// viewer's location is subtracted in. Fails without a situation or its localizer, and the methods
// built on it pass that on in their own way.
bool T3dSelection::Get3DLocation(TCartesian& out, const TSituation* situation) const {
  if (situation == nullptr || situation->GetLocalizer() == nullptr) return false;
  TCartesian position;
  fGalaxy.GetPosition(position);
  TCartesian j2000;
  situation->GetLocalizer()->CoordSystem2CoordSystemFloat(kSuperGalacticCoordinates, kJ2000Coordinates, position, j2000);
  out = TCartesian(j2000.x * kAUPerLightYear, j2000.y * kAUPerLightYear, j2000.z * kAUPerLightYear);
  return true;
}

bool T3dSelection::Get3DLocationFromViewer(TCartesian& out, const TSituation* situation) const {
  if (!Get3DLocation(out, situation)) return false;
  // If the situation has no location, the vector stays relative to the origin and the call still
  // succeeds.
  if (TLocation* location = const_cast<TSituation*>(situation)->GetLocation()) {
    TCartesian observer;
    location->GetLocationXYZ(kJ2000Coordinates, observer);
    out = TCartesian(out.x - observer.x, out.y - observer.y, out.z - observer.z);
  }
  return true;
}

bool T3dSelection::GetCentreFloat(const TSituation* situation, TCartesian& out) const {
  TCartesian v;
  if (!Get3DLocationFromViewer(v, situation)) return false;
  const double length = v.GetLength();
  // A viewer exactly at the galaxy has no direction to it; a fixed unit vector avoids dividing by
  // zero.
  out = length > 0.0 ? TCartesian(v.x / length, v.y / length, v.z / length) : TCartesian(0, 0, 1);
  return true;
}

double T3dSelection::GetDistance(TSituation* situation) const {
  TCartesian v;
  if (!Get3DLocationFromViewer(v, situation)) return kNoDistance;
  return v.GetLength() * kMetresPerAU;
}

bool T3dSelection::GetMagnitude(const TSituation* situation, double& magnitude) const {
  if (situation == nullptr) {
    magnitude = kNoSituationMagnitude;
    return false;
  }
  const double parsecs = GetDistance(const_cast<TSituation*>(situation)) / kMetresPerParsec;
  // The distance modulus, 5 · log10(d / 10) with d in parsecs, written with a square. At 1,000,000
  // parsecs it adds 25, so an absolute magnitude of -21 appears as 4.
  magnitude = fGalaxy.fAbsoluteMagnitude + 2.5 * std::log10((parsecs / 10.0) * (parsecs / 10.0));
  return true;
}

double T3dSelection::GetAngularSize(TSituation* situation) {
  TCartesian v;
  if (!Get3DLocationFromViewer(v, situation)) return kNoAngularSize;
  const double lightYears = v.GetLength() * T3dLayer::kLightYearsPerAU;
  if (!(lightYears > 0.0)) return std::numbers::pi / 2;
  // Uses the small-angle form, diameter over distance: 100,000 light-years seen from 2,500,000
  // give 0.04 radians. From 30,000 the quotient would be 3.3, so it is held at a right angle, the
  // same value a distance of zero gives.
  return std::clamp(fGalaxy.fDiameter / lightYears, 0.0, std::numbers::pi / 2);
}

void T3dSelection::GetBestFieldOfView(TScene* scene, double& width, double& height) const {
  TSituation* situation = TSelectionSceneHost::Get().GetSituation(scene);
  // The field is four times the size at which the galaxy is drawn, so it fills about a quarter of
  // the view.
  const double size = const_cast<T3dSelection*>(this)->GetAngularSize(situation) * SizeScale(situation) * 4.0;
  width = height = size;
}

bool T3dSelection::GetBestViewingElevation(TSituation* situation, double& elevation) {
  // A fixed 120,000 light-years, given in metres and stretched by the layer's size scale; the
  // diameter of this galaxy plays no part.
  elevation = SizeScale(situation) * 120000.0 * kMetresPerLightYear;
  return true;
}

// ---------------------------------------------------------------- info rows

void T3dSelection::MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* atoms) {
  if (atoms == nullptr) return;
  TSelection::MakeInfoAtoms(situation, atoms);
  for (AtomTypeT type : {1300, 2710, 1305, 1310, 1315, 2620, 2625, 2600, 2605, 2610, 2615})
    MakeInfoAtom(type, situation, atoms);
}

void T3dSelection::MakeInfoAtom(AtomTypeT type, TSituation* situation, TArray<TInfoAtom*>* atoms) {
  if (atoms == nullptr) return;
  auto add = [atoms, type](UInt32 order, const LStr255& title, const LStr255& text) {
    atoms->AddItem(new TStaticAtom(type, order, title, text));
  };
  // Puts the distance in place of the * in a template text, after converting light-years to the
  // metres DistanceText expects. A template without a * is shown unchanged.
  auto coordinate = [&](SInt16 titleItem, SInt16 templateItem, double lightYears) {
    LStr255 text(k3dInfoStrings, templateItem);
    const LStr255 distance = DistanceText(lightYears * kMetresPerLightYear, 3);
    if (text.Find('*') != 0)
      text.ReplaceAllOccurrences('*', static_cast<ConstStringPtr>(distance));
    add(4, LStr255(k3dInfoStrings, titleItem), text);
  };
  LStr255 name;
  switch (type) {
    case 1300:
      // The distance is not worked out here: the atom is given this selection, and
      // GetAtomDescriptor supplies the text for type 1300.
      atoms->AddItem(new TSelectionAtom(type, 4, LStr255(kInfoTitles, 70), this));
      return;
    case 2710:
      add(6, LStr255(kInfoTitles, 89), LStr255(static_cast<double>(fGalaxy.fAbsoluteMagnitude), 1, 2));
      return;
    case 1305: coordinate(26, 14, fGalaxy.fPosition[0]); return;
    case 1310: coordinate(27, 15, fGalaxy.fPosition[1]); return;
    case 1315: coordinate(28, 16, fGalaxy.fPosition[2]); return;
    case 2620:
      add(6, LStr255(k3dInfoStrings, 17), DistanceText(fGalaxy.fDiameter * kMetresPerLightYear, 3));
      return;
    case 2625:
      // The thickness is stored as a fraction of the diameter: 0.2 of 100,000 light-years gives
      // 20,000.
      add(6, LStr255(k3dInfoStrings, 18),
          DistanceText(static_cast<double>(fGalaxy.fThickness) * fGalaxy.fDiameter * kMetresPerLightYear, 3));
      return;
    case 2600:
    case 2605: {
      const TTullyAttribute* group = FindAttribute(T3dLayerHandler::sGroupInfo, fGalaxy.fGroup);
      if (group == nullptr) return;
      // Each pair of types shares a branch and differs only in which name and title it takes. A
      // galaxy without a group, or a group without that name, adds no row.
      if (NameOf(type == 2600 ? group->GetName() : group->GetProperName(), name))
        add(6, LStr255(k3dInfoStrings, type == 2600 ? 23 : 22), name);
      return;
    }
    case 2610:
    case 2615: {
      const TTullyAttribute* filament = FindAttribute(T3dLayerHandler::sFilamentInfo, fGalaxy.fFilament);
      if (filament == nullptr) return;
      if (NameOf(type == 2610 ? filament->GetName() : filament->GetProperName(), name))
        add(4, LStr255(k3dInfoStrings, type == 2610 ? 21 : 20), name);
      return;
    }
    case 9999:
      add(0, LStr255(k3dInfoStrings, 32), LStr255(kInfoTitles, 90));
      return;
    default:
      TSelection::MakeInfoAtom(type, situation, atoms);
  }
}

void T3dSelection::GetAtomDescriptor(UInt32 type, TSituation* situation, LStr255& text, TInfoAtom* atom,
                                     bool formatted) {
  if (type == 1300) {
    if (situation != nullptr) text = DistanceText(GetDistance(situation), 4);
    return;
  }
  TSelection::GetAtomDescriptor(type, situation, text, atom, formatted);
}

// ---------------------------------------------------------------- the contextual menu and going there

namespace {

void AppendItem(TArray<TContextualMenuItem*>& items, SInt32 command, const LStr255& title, SInt32 order, bool enabled,
                UInt16 mark = 0) {
  auto* item = new TContextualMenuItem;
  item->fTitle = title;
  item->fCommand = command;
  item->fEnabled = enabled ? 1 : 0;
  item->fMark = mark;
  item->fOrder = order;
  items.AddItem(item);
}

LStr255 MenuText(SInt16 index, const LStr255& name) {
  LStr255 text(kMenuStrings, index);
  text.ReplaceAllOccurrences('*', static_cast<ConstStringPtr>(name));
  return text;
}

}  // namespace

void T3dSelection::BuildContextualPopup(TScene* scene, QDPoint where, TArray<TContextualMenuItem*>& items,
                                        unsigned char flag) {
  TSelection::BuildContextualPopup(scene, where, items, flag);
  TSituation* situation = TSelectionSceneHost::Get().GetSituation(scene);
  T3dLayer* layer = LayerOf(situation);
  if (layer == nullptr) return;
  const char edition = TProduct::GetProduct(true)->GetProductChar();
  if (edition == 'T') return;  // Tessary: no galaxy items
  LStr255 own;
  GetUserFormattedName(own, situation, false);
  // Command 1010 lies outside the range DoContextualPopup handles itself, so choosing it goes to
  // the base class.
  AppendItem(items, 1010, MenuText(12, own), 3200, true);
  if (edition == 'H') return;  // Harborview: going there only
  const T3dObjectArrayFilter& filter = layer->Get3dOptions()->fFilter;
  LStr255 name;
  if (const TTullyAttribute* group = FindAttribute(T3dLayerHandler::sGroupInfo, fGalaxy.fGroup);
      group != nullptr && NameOf(group->GetName(), name)) {
    AppendItem(items, 1021, MenuText(36, name), 24000, true);
    // Can be chosen only while highlighting is on. The check mark shows whether the group is in
    // the filter's list, which command 1017 toggles.
    AppendItem(items, 1017, MenuText(33, name), 24100, filter.fHighlightOn,
               filter.fGroupList.IsReferenceOn(group->GetIndex()) ? kMenuCheckMark : 0);
  }
  if (const TTullyAttribute* filament = FindAttribute(T3dLayerHandler::sFilamentInfo, fGalaxy.fFilament);
      filament != nullptr && (NameOf(filament->GetProperName(), name) || NameOf(filament->GetName(), name))) {
    AppendItem(items, 1022, MenuText(35, name), 24200, true);
    AppendItem(items, 1018, MenuText(32, name), 24300, filter.fHighlightOn,
               filter.fFilamentList.IsReferenceOn(filament->GetIndex()) ? kMenuCheckMark : 0);
  }
}

bool T3dSelection::DoContextualPopup(TScene* scene, long command) {
  TSelectionSceneHost& host = TSelectionSceneHost::Get();
  TSituation* situation = host.GetSituation(scene);
  T3dLayer* layer = LayerOf(situation);
  // Takes only 1017 to 1019 and 1021 to 1023; the rest, and a scene without this layer, go to the
  // base class.
  if (layer == nullptr || command < 1017 || command > 1023 || command == 1020) return TSelection::DoContextualPopup(scene, command);
  T3dOptions& options = *layer->Get3dOptions();
  T3dObjectArrayFilter& filter = options.fFilter;
  const TTullyAttribute* group = FindAttribute(T3dLayerHandler::sGroupInfo, fGalaxy.fGroup);
  const TTullyAttribute* filament = FindAttribute(T3dLayerHandler::sFilamentInfo, fGalaxy.fFilament);
  // Call this after editing the lists: it chooses which list is highlighted, announces the options
  // and redraws the scenes.
  auto changed = [&](SInt32 mode) {
    filter.fHighlightMode = mode;
    options.BroadcastOptionsChanged();
    if (situation != nullptr) situation->RefreshScenes(false);
  };
  auto centreOn = [&](const TTullyAttribute* attribute) {
    if (situation == nullptr || situation->GetLocalizer() == nullptr) return;
    // The target is needed only for the call that centres on it and is deleted afterwards. The
    // attribute is used without a test, so callers have to rule out null first.
    std::unique_ptr<TSelection> target(attribute->MakeSelection(*situation->GetLocalizer()));
    if (target != nullptr) target->DoCentreAndLock(scene, 1);
  };
  switch (command) {
    case 1017:
      if (group != nullptr) filter.fGroupList.ToggleSingleReference(group->GetIndex());
      changed(T3dObjectArrayFilter::kHighlightGroups);
      return false;
    case 1018:
      if (filament != nullptr) filter.fFilamentList.ToggleSingleReference(filament->GetIndex());
      changed(T3dObjectArrayFilter::kHighlightFilaments3);
      return false;
    case 1019:
      filter.fTypeList.ToggleSingleReference(fGalaxy.fType);
      changed(T3dObjectArrayFilter::kHighlightTypes);
      return false;
    case 1021:
      if (group == nullptr) return false;
      // Emptying the list first leaves this group as the only one highlighted, unlike 1017, which
      // changes one entry and keeps the others.
      filter.fGroupList.SetToAllOff();
      filter.fGroupList.AddToOnList(group->GetIndex(), false);
      changed(T3dObjectArrayFilter::kHighlightGroups);
      centreOn(group);
      return false;
    case 1022:
      if (filament == nullptr) return false;
      filter.fFilamentList.SetToAllOff();
      filter.fFilamentList.AddToOnList(filament->GetIndex(), false);
      changed(T3dObjectArrayFilter::kHighlightFilaments3);
      centreOn(filament);
      return false;
    case 1023:
      if (filament != nullptr) filter.fFilamentList.AddToOnList(filament->GetIndex(), true);
      return false;
    default:
      return TSelection::DoContextualPopup(scene, command);
  }
}

// Moves the viewer to a point just short of the galaxy, on the line from the origin of
// coordinates, and makes the galaxy the centre of rotation. Nothing changes if its position cannot
// be found.
void T3dSelection::DoGoThere(TScene* scene) {
  TSelectionSceneHost& host = TSelectionSceneHost::Get();
  TSituation* situation = host.GetSituation(scene);
  TCartesian p;
  if (!Get3DLocation(p, situation)) return;
  const double scale = SizeScale(situation);
  const double f = TProduct::GetProduct(true)->GetIsADomeProduct() ? 1.0 : 1.2;
  if (TProjector* projector = host.GetProjector(scene)) {
    double width = 0.0, height = 0.0;
    projector->GetFieldOfView(width, height, true);
    host.SetFieldOfViewViaValueList(scene, -1.0, -1.0, width, height, kGoThereUndoStrings, kFieldUndoItem);
  }
  const double length = p.GetLength();
  // The stop is half the drawn diameter from the centre, times f. For 100,000 light-years, a scale
  // of 1 and f = 1.2 that is 60,000, so a galaxy at 2,500,000 gives k = 0.976.
  const double back = fGalaxy.fDiameter * f * 0.5 * scale * kAUPerLightYear;
  // A galaxy nearer the origin than this gives a negative k: at 30,000 with back at 60,000, k is
  // -1, which puts the camera beyond the origin but still 60,000 from the galaxy. At length 0 the
  // camera stays at the origin.
  const double k = length > 0.0 ? (length - back) / length : 0.0;
  const TCartesian camera(p.x * k, p.y * k, p.z * k);
  auto* location = new TStationaryLocation();
  location->SetHelio(kJ2000Coordinates, camera);
  location->SetRotationCentre(kJ2000Coordinates, p);
  host.SetLocationViaValueList(scene, location, this, kGoThereUndoStrings, kGoThereUndoItem);
}
