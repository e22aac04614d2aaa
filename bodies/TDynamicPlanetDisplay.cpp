// Display settings of a per-situation body (orbit, paths, shadow cones, hiding, disk size)
// and their two stored forms: the stream records of older documents and the value lists
// of documents, preferences and network messages.

#include <cstring>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/TPlanetSituation.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TStaticUserPlanet.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "time/TTime.h"

namespace {

// Value-list keys: items of string lists, shipped in the resources.
LStr255 ListItem(short list, short index) { return LStr255(list, index); }

// A writer and its reader must use the same list and item, since the text found there begins the
// key under which a setting is stored and looked up.
constexpr short kOrbitKeyList = 10107, kOrbitKeyItem = 29;
constexpr short kConesKeyList = 10107, kConesKeyItem = 59;
constexpr short kOverrideKeyList = 10070, kHidingKeyItem = 110, kDiskSizeKeyItem = 79;
constexpr short kSurfaceKeyList = 10176, kSurfaceKeyItem1 = 7, kSurfaceKeyItem2 = 8;

// These limits are compared with the number of the next entry, so the entry numbered 30 (or 20, or
// 50) can still be written and the one after it cannot.
constexpr long kMostHidingEntries = 30;
constexpr long kMostDiskSizeEntries = 20;
constexpr long kMostSurfaceEntries = 50;
// Switching on the orbits of a family stops after this many children have one.
constexpr int kMostOrbitsSwitchedOn = 20;

// Stands in for the body's own orbit colour while fOrbitEditorContext is set; see GetOrbitColour
// for what may still replace it.
constexpr RGBColor kOrbitEditorContextColour{0xCCCC, 0x9999, 0x6666};

// Complements each 16-bit channel, so 0xCCCC becomes 0x3333. The subtraction is done in int, hence
// the casts back to UInt16.
RGBColor Inverted(RGBColor c) {
  return RGBColor{UInt16(65535 - c.red), UInt16(65535 - c.green), UInt16(65535 - c.blue)};
}

// Keys and values are built from the English name, not the translated one, so stored settings do
// not depend on the display language. Without a static body the name is empty.
LStr255 EnglishName(const TStaticPlanet* planet) {
  return planet != nullptr ? planet->GetEnglishName() : LStr255();
}

// Builds the key from the list item followed directly by the body's English name. Two bodies of
// the same name therefore share a key, which is why the orbit values also carry a type code.
LStr255 NamedKey(short list, short index, const TStaticPlanet* planet) {
  LStr255 key = ListItem(list, index);
  key.Append(EnglishName(planet));
  return key;
}

// Builds keys for settings that are numbered rather than named: number 3 gives the list item
// followed by "3". The body's name then has to go into the value.
LStr255 NumberedKey(short list, short index, long number) {
  LStr255 key = ListItem(list, index);
  LStr255 digits;
  digits.Assign(number);
  key.Append(digits);
  return key;
}

// Gives the object type in the text form that ReadOrbitsAndPathsFromValueList compares, over four
// bytes, with the fourth field of a stored value.
LStr255 TypeCode(const TStaticPlanet* planet) {
  LStr255 code;
  if (planet != nullptr) code.Assign(static_cast<UInt32>(planet->GetObjectTypeID()));
  return code;
}

// The dynamic_cast gives null for a null pointer as well as for another class, so a body without
// static data counts as not read from a file.
bool IsReadFromUserFile(const TStaticPlanet* planet) {
  auto* user = dynamic_cast<const TStaticUserPlanet*>(planet);
  return user != nullptr && user->fReadFromFile;
}

// GetProduct may return null; that case counts as an ordinary edition.
bool IsDomeEdition() {
  TProduct* product = TProduct::GetProduct(false);
  return product != nullptr && product->GetIsADomeProduct();
}

// Calls f for the direct children that are TDynamicPlanet objects and skips other family members.
// Going deeper is left to f, which usually calls the same method on the child. Children added
// during the walk are not visited.
template <typename F>
void ForEachChild(const std::vector<TFamilyObject*>& children, F&& f) {
  // Copied: a visit may add or remove bodies.
  const std::vector<TFamilyObject*> copy = children;
  for (TFamilyObject* child : copy)
    if (auto* planet = dynamic_cast<TDynamicPlanet*>(child)) f(*planet);
}

// Exact, case-sensitive comparison: "Yes" matches "Yes" but not "yes" or "Yes ". The lengths are
// compared first, so memcmp never reads past the shorter text.
bool FieldIs(const LStr255& field, const char* text) {
  const size_t n = std::strlen(text);
  return field.Length() == n && std::memcmp(field.ConstTextPtr(), text, n) == 0;
}

}  // namespace

// ---------------------------------------------------------------- trails

namespace {

// A new trail for the body's situation, with the first position when the body's
// viewer-relative direction is current.
TPlanetTrail* StartTrail(TDynamicPlanet& body, bool local) {
  // Without display settings the trail length falls back to 500.
  const SInt32 length = body.fPlanetDisplay != nullptr ? body.fPlanetDisplay->GetPathLength() : 500;
  // The caller takes over the trail and deletes it later. The result may be null, and the setters
  // store it as it is.
  TPlanetTrail* trail = TPlanetDrawingServices::Get().NewTrail(body.GetSituation(), length);
  TPlanetSituation* situation = body.GetPlanetSituation();
  if (trail == nullptr || situation == nullptr) return trail;
  // fViewerDirection belongs to the computation whose stamp the body carries. If the situation has
  // moved on since, the trail starts empty rather than with an outdated point.
  if (body.fViewerStamp != situation->GetComputationStamp()) return trail;
  TTime* time = situation->GetTime();
  const double julianDate = time != nullptr ? time->GetJulianDate() : 0.0;
  // A celestial trail keeps the direction as it is; a local trail keeps it in horizon coordinates.
  // Without a localizer that conversion is impossible, so the local trail starts empty.
  if (!local) {
    trail->AddPosition(body.fViewerDirection, julianDate);
  } else if (body.fLocalizer != nullptr) {
    TCartesian horizon;
    body.fLocalizer->CoordSystem2CoordSystemFloat(kJNowCoordinates, kLocalCoordinates, body.fViewerDirection,
                                                  horizon);
    trail->AddPosition(horizon, julianDate);
  }
  return trail;
}

}  // namespace

// ---------------------------------------------------------------- setters

void TDynamicPlanet::SetOrbitImmediate(bool on, bool family, PlanetType filter) {
  // The filter decides about this body alone and does not stop the walk below. A planet that fails
  // a satellite filter still hands the request on to its moons.
  const bool passes = filter == kAnyPlanetType || filter == GetPlanetType();
  // Listeners are told only when the switch really changes, so repeated calls cause no further
  // messages.
  if (fOrbit.GetBoolean() != on && passes) {
    fOrbit.SetBooleanImmediate(on);
    BroadcastToBoth(msg_PlanetOrbitChanged);
  }
  if (!family || fChildren.empty()) return;
  if (!on) {
    // Switching off goes down through all levels, unlike switching on, so no orbit that passes the
    // filter stays lit deep in the family.
    ForEachChild(fChildren, [&](TDynamicPlanet& child) { child.SetOrbitImmediate(false, true, filter); });
    return;
  }
  // Switching a family on shows the orbits of the direct children only, and of no more
  // than about twenty of them: a planet with hundreds of small moons stays readable.
  int count = 0;
  for (TFamilyObject* object : std::vector<TFamilyObject*>(fChildren)) {
    auto* child = dynamic_cast<TDynamicPlanet*>(object);
    if (child == nullptr) continue;
    // An orbit that is already on uses up part of the limit, whatever the child's type, but does
    // not end the loop by itself.
    if (child->fOrbit.GetBoolean()) {
      ++count;
      continue;
    }
    // Hidden or filtered-out children are passed over before the count, so they do not use up the
    // limit.
    if (child->fStaticPlanet != nullptr && child->fStaticPlanet->fHidden) continue;
    if (filter != kAnyPlanetType && filter != child->GetPlanetType()) continue;
    ++count;
    child->fOrbit.SetBooleanImmediate(true);
    child->BroadcastToBoth(msg_PlanetOrbitChanged);
    // Tested after the increment: with no orbits lit at the start, the loop ends once the 21st
    // child is switched on. If five lit children come first, 16 more are switched on.
    if (count > kMostOrbitsSwitchedOn) break;
  }
}

void TDynamicPlanet::SetCelestialPathImmediate(bool on, bool family, PlanetType filter) {
  const bool passes = filter == kAnyPlanetType || filter == GetPlanetType();
  // The old trail goes in both directions of the switch: switching on starts a new one, and
  // switching off leaves none, since nothing has to fade out here.
  if (fCelestialPath.GetBoolean() != on && passes) {
    fCelestialPath.SetBooleanImmediate(on);
    delete fCelestialPathTrail;
    fCelestialPathTrail = nullptr;
    if (on) fCelestialPathTrail = StartTrail(*this, false);
    BroadcastToBoth(msg_PlanetCelestialPathChanged);
  }
  // Unlike orbits, paths are switched at all levels of the family and without a limit on their
  // number.
  if (family)
    ForEachChild(fChildren, [&](TDynamicPlanet& child) { child.SetCelestialPathImmediate(on, true, filter); });
}

void TDynamicPlanet::SetLocalPathImmediate(bool on, bool family, PlanetType filter) {
  const bool passes = filter == kAnyPlanetType || filter == GetPlanetType();
  // Works as the celestial path does, but the new trail is started in horizon coordinates.
  if (fLocalPath.GetBoolean() != on && passes) {
    fLocalPath.SetBooleanImmediate(on);
    delete fLocalPathTrail;
    fLocalPathTrail = nullptr;
    if (on) fLocalPathTrail = StartTrail(*this, true);
    BroadcastToBoth(msg_PlanetLocalPathChanged);
  }
  if (family)
    ForEachChild(fChildren, [&](TDynamicPlanet& child) { child.SetLocalPathImmediate(on, true, filter); });
}

void TDynamicPlanet::SetCelestialPathWithFade(bool on) {
  // Returning early matters: a second request for the same state would otherwise restart the fade
  // and throw away the positions gathered so far.
  if (fCelestialPath.GetBoolean() == on) return;
  fCelestialPath.SetBooleanWithFade(on, fPlanetSituation, this);
  // When the path goes off, the trail is kept, because it is still needed while the path fades
  // out.
  if (on) {
    // A trail still fading out is replaced by a fresh one.
    delete fCelestialPathTrail;
    fCelestialPathTrail = StartTrail(*this, false);
  }
  BroadcastToBoth(msg_PlanetCelestialPathChanged);
}

void TDynamicPlanet::SetLocalPathWithFade(bool on) {
  if (fLocalPath.GetBoolean() == on) return;
  fLocalPath.SetBooleanWithFade(on, fPlanetSituation, this);
  // As for the celestial path, the old trail is replaced only when switching on, and stays in
  // place for the fade when switching off.
  if (on) {
    delete fLocalPathTrail;
    fLocalPathTrail = StartTrail(*this, true);
  }
  BroadcastToBoth(msg_PlanetLocalPathChanged);
}

void TDynamicPlanet::SetShadowConesImmediate(bool on, bool family) {
  // The test covers this body only; the children are visited even if nothing changed here, since
  // their switches may differ from their parent's.
  if (fShadowCones.GetBoolean() != on) {
    fShadowCones.SetBooleanImmediate(on);
    BroadcastToBoth(msg_PlanetShadowConesChanged);
  }
  if (family) ForEachChild(fChildren, [&](TDynamicPlanet& child) { child.SetShadowConesImmediate(on, true); });
}

void TDynamicPlanet::SetPlanetHidingOverride(bool hidden, bool family) {
  // Set and broadcast without comparing with the old value, so each call sends a message for this
  // body and, with family, for each one below.
  fHidden = hidden;
  BroadcastToBoth(msg_PlanetHidingChanged);
  if (!family) return;
  const bool dome = IsDomeEdition();
  ForEachChild(fChildren, [&](TDynamicPlanet& child) {
    // In a dome edition the bodies of user data files stay hidden.
    const bool value = (dome && IsReadFromUserFile(child.fStaticPlanet)) ? true : hidden;
    // The forced value is what travels down, so everything below a user-file body is hidden too.
    // The body on which the call starts gets the value as passed, even in a dome edition.
    child.SetPlanetHidingOverride(value, true);
  });
}

void TDynamicPlanet::SetPlanetDiskSizeOverride(double size, bool family) {
  // Zero stands for no override: the stream writer leaves such bodies out. With family, the same
  // size goes to the bodies at all levels below.
  fDiskSizeOverride = size;
  BroadcastMessage(TMessage(msg_PlanetDiskSizeChanged));
  if (family) ForEachChild(fChildren, [&](TDynamicPlanet& child) { child.SetPlanetDiskSizeOverride(size, true); });
}

// ---------------------------------------------------------------- queries

bool TDynamicPlanet::GetCelestialPath(bool family) const {
  // Answers for the body itself first, then searches the family depth first and stops at the first
  // path found. No copy of the children is needed, as the search changes nothing.
  if (fCelestialPath.GetBoolean()) return true;
  if (!family) return false;
  for (TFamilyObject* object : fChildren)
    if (auto* child = dynamic_cast<TDynamicPlanet*>(object); child != nullptr && child->GetCelestialPath(true))
      return true;
  return false;
}

bool TDynamicPlanet::GetLocalPath(bool family) const {
  // Same search as GetCelestialPath, for the local path.
  if (fLocalPath.GetBoolean()) return true;
  if (!family) return false;
  for (TFamilyObject* object : fChildren)
    if (auto* child = dynamic_cast<TDynamicPlanet*>(object); child != nullptr && child->GetLocalPath(true))
      return true;
  return false;
}

bool TDynamicPlanet::GetAreAnyOrbitsOn() const {
  // Looks at the whole family without being asked to, and ends at the first orbit that is on.
  if (fOrbit.GetBoolean()) return true;
  for (TFamilyObject* object : fChildren)
    if (auto* child = dynamic_cast<TDynamicPlanet*>(object); child != nullptr && child->GetAreAnyOrbitsOn())
      return true;
  return false;
}

RGBColor TDynamicPlanet::GetOrbitColour(bool inverted) const {
  // The order of the steps decides which colour wins: the static body's colour or red, then the
  // editor's colour, then the inversion, and last a colour set for the type.
  RGBColor colour = fStaticPlanet != nullptr ? fStaticPlanet->fOrbitColour : RGBColor{65535, 0, 0};
  if (fOrbitEditorContext) colour = kOrbitEditorContextColour;
  if (inverted) colour = Inverted(colour);
  switch (GetPlanetType()) {
    case kCometType:
    case kSatelliteType:
    case kAsteroidType:
    case kSpaceMissionType:
      if (fPlanetDisplay != nullptr) {
        RGBColor typeColour;
        // The type's colour is requested with the inverted flag and so must not go through
        // Inverted again. When the call returns false, the colour worked out above stays.
        if (fPlanetDisplay->GetTypeOrbitColour(GetPlanetType(), inverted, typeColour)) colour = typeColour;
      }
      break;
    default:
      break;
  }
  return colour;
}

void TDynamicPlanet::ResetAllPaths() {
  // Empties the trails but keeps the objects and the switches, so paths that are on stay on and
  // start again from nothing.
  if (fCelestialPathTrail != nullptr) fCelestialPathTrail->ClearAll();
  if (fLocalPathTrail != nullptr) fLocalPathTrail->ClearAll();
  ForEachChild(fChildren, [](TDynamicPlanet& child) { child.ResetAllPaths(); });
}

void TDynamicPlanet::ResetPlanetSurfacesToDefault(bool family, bool alternative) {
  // A body without a surface folder is skipped, but its children are still visited.
  if (fStaticPlanet != nullptr && fStaticPlanet->fHasSurfaceFolder)
    fStaticPlanet->SetToDefaultSurfaceImage(alternative);
  if (family)
    ForEachChild(fChildren, [&](TDynamicPlanet& child) { child.ResetPlanetSurfacesToDefault(true, alternative); });
}

// ---------------------------------------------------------------- stream form

void TDynamicPlanet::WriteOrbitsAndPathsToStream(LStream* stream) {
  // A body with all three switches off gets no record. The zero ID at which the reader stops is
  // not written here, because this method also runs for each child; it belongs after the whole
  // tree.
  if (fOrbit.GetBoolean() || fCelestialPath.GetBoolean() || fLocalPath.GetBoolean()) {
    stream->WriteInt32(fPlanetID);
    stream->WriteBoolean(fOrbit.GetBoolean());
    stream->WriteBoolean(fCelestialPath.GetBoolean());
    stream->WriteBoolean(fLocalPath.GetBoolean());
    WriteOrbitSegmentsToStream(stream);
  }
  ForEachChild(fChildren, [&](TDynamicPlanet& child) { child.WriteOrbitsAndPathsToStream(stream); });
}

void TDynamicPlanet::ReadOrbitsAndPathsFromStream(LStream* stream) {
  // Reads records until an ID of zero. Bodies without a record keep their present state, since
  // nothing is switched off beforehand.
  for (PlanetID id = stream->ReadInt32(); id != 0; id = stream->ReadInt32()) {
    const bool orbit = stream->ReadBoolean();
    const bool celestial = stream->ReadBoolean();
    const bool local = stream->ReadBoolean();
    // A body missing from the tree: its switches are dropped. The orbit segments that
    // follow a trajectory body's record can only be read by that body, so a missing
    // trajectory body leaves them unread.
    TDynamicPlanet* planet = FindPlanet(id);
    if (planet == nullptr) continue;
    // Family is false because each body with something switched on has its own record; passing it
    // on would change children that the document does not mention.
    planet->SetOrbitImmediate(orbit, false, kAnyPlanetType);
    planet->SetCelestialPathImmediate(celestial, false, kAnyPlanetType);
    planet->SetLocalPathImmediate(local, false, kAnyPlanetType);
    // Must come after the three switches, in the order in which WriteOrbitsAndPathsToStream wrote
    // them.
    planet->ReadOrbitSegmentsFromStream(stream);
  }
}

void TDynamicPlanet::WritePlanetHidingOverridesToStream(LStream* stream) {
  // Only hidden bodies are recorded, so the flag that follows the ID is true whenever it is
  // written here.
  if (fHidden) {
    stream->WriteInt32(fPlanetID);
    stream->WriteBoolean(true);
  }
  ForEachChild(fChildren, [&](TDynamicPlanet& child) { child.WritePlanetHidingOverridesToStream(stream); });
}

void TDynamicPlanet::ReadPlanetHidingOverridesFromStream(LStream* stream) {
  for (PlanetID id = stream->ReadInt32(); id != 0; id = stream->ReadInt32()) {
    // The flag is read before the body is looked up. Skipping it for an unknown body would make
    // the next read take it for part of an ID.
    const bool hidden = stream->ReadBoolean();
    if (TDynamicPlanet* planet = FindPlanet(id)) planet->SetPlanetHidingOverride(hidden, false);
  }
}

void TDynamicPlanet::WritePlanetDiskSizeOverridesToStream(LStream* stream) {
  // Zero means no override and is left out; any other size is stored after the ID.
  if (fDiskSizeOverride != 0.0) {
    stream->WriteInt32(fPlanetID);
    stream->WriteDouble(fDiskSizeOverride);
  }
  ForEachChild(fChildren, [&](TDynamicPlanet& child) { child.WritePlanetDiskSizeOverridesToStream(stream); });
}

void TDynamicPlanet::ReadPlanetDiskSizeOverridesFromStream(LStream* stream) {
  for (PlanetID id = stream->ReadInt32(); id != 0; id = stream->ReadInt32()) {
    const double size = stream->ReadDouble();
    // Set directly, so reading sends no message, in contrast to SetPlanetDiskSizeOverride.
    if (TDynamicPlanet* planet = FindPlanet(id)) planet->fDiskSizeOverride = size;
  }
}

void TDynamicPlanet::WriteShadowConesToStream(LStream* stream) {
  // Follows the pattern of the hiding records: ID and flag, for bodies whose cones are on.
  if (fShadowCones.GetBoolean()) {
    stream->WriteInt32(fPlanetID);
    stream->WriteBoolean(true);
  }
  ForEachChild(fChildren, [&](TDynamicPlanet& child) { child.WriteShadowConesToStream(stream); });
}

void TDynamicPlanet::ReadShadowConesFromStream(LStream* stream) {
  for (PlanetID id = stream->ReadInt32(); id != 0; id = stream->ReadInt32()) {
    const bool on = stream->ReadBoolean();
    // Applied to the one body only, as its children have records of their own.
    if (TDynamicPlanet* planet = FindPlanet(id)) planet->SetShadowConesImmediate(on, false);
  }
}

// ---------------------------------------------------------------- value-list form

void TDynamicPlanet::WritePassedOrbitsAndPathsToValueList(TValueList* list, bool orbit, bool celestialPath,
                                                          bool localPath) {
  // Writes the switches it is given, not those of the body, in the order orbit, celestial path,
  // local path, type code, joined by ", ". The reader depends on this order.
  LStr255 value, field;
  value.AssignBoolean(orbit);
  value.Append(LStr255(", "));
  value.Append(field.AssignBoolean(celestialPath));
  value.Append(LStr255(", "));
  value.Append(field.AssignBoolean(localPath));
  value.Append(LStr255(", "));
  value.Append(TypeCode(fStaticPlanet));
  list->Set(NamedKey(kOrbitKeyList, kOrbitKeyItem, fStaticPlanet), value, false);
}

void TDynamicPlanet::WriteOrbitsAndPathsToValueList(TValueList* list, bool family) {
  // A body with nothing switched on gets no entry. To the reader a missing key means "leave as it
  // is", not "off".
  if (fOrbit.GetBoolean() || fCelestialPath.GetBoolean() || fLocalPath.GetBoolean())
    WritePassedOrbitsAndPathsToValueList(list, fOrbit.GetBoolean(), fCelestialPath.GetBoolean(),
                                         fLocalPath.GetBoolean());
  if (family)
    ForEachChild(fChildren, [&](TDynamicPlanet& child) { child.WriteOrbitsAndPathsToValueList(list, true); });
}

void TDynamicPlanet::ReadOrbitsAndPathsFromValueList(TValueList* list) {
  enum { kNoAll, kAllSatellites, kAllAsteroids, kAllComets } all = kNoAll;
  LStr255 value;
  // Without an entry this body stays unchanged, but the children are still read below.
  if (list->Get(NamedKey(kOrbitKeyList, kOrbitKeyItem, fStaticPlanet), value)) {
    std::vector<LStr255> fields;
    // Positions count from 1, as in a Pascal string, so the last character lies at Length(). The
    // limit of five fields also bounds the loop.
    long position = 1;
    while (position <= value.Length() && fields.size() < 5) {
      LStr255 field;
      UStrings::ExtractCommaDelimitedField(value, position, field, true);
      fields.push_back(field);
    }
    bool apply = fields.size() >= 3;
    // The type code guards against names used twice: Europa is both a moon of Jupiter and an
    // asteroid. A value of just three fields has no code and is accepted by name alone.
    if (apply && fields.size() >= 4) {
      const LStr255 code = TypeCode(fStaticPlanet);
      apply = fields[3].Length() >= 4 && std::memcmp(fields[3].ConstTextPtr(), code.ConstTextPtr(), 4) == 0;
    }
    if (apply) {
      // Anything other than exactly "Yes" counts as off.
      const bool orbit = FieldIs(fields[0], "Yes");
      if (fOrbit.GetBoolean() != orbit) {
        fOrbit.SetBooleanWithFade(orbit, fPlanetSituation, this);
        BroadcastToBoth(msg_PlanetOrbitChanged);
      }
      SetCelestialPathWithFade(FieldIs(fields[1], "Yes"));
      SetLocalPathWithFade(FieldIs(fields[2], "Yes"));
      // The optional fifth field, which WritePassedOrbitsAndPathsToValueList does not write,
      // extends the entry to one kind of direct children.
      if (fields.size() >= 5) {
        if (FieldIs(fields[4], "allSatellites")) all = kAllSatellites;
        if (FieldIs(fields[4], "allAsteroids")) all = kAllAsteroids;
        if (FieldIs(fields[4], "allComets")) all = kAllComets;
      }
    }
  }

  // Advances only for satellites while allSatellites is in force, so other children do not disturb
  // the alternation. Of five satellites, those counted 0, 2 and 4 get an orbit.
  int satellites = 0;
  ForEachChild(fChildren, [&](TDynamicPlanet& child) {
    const PlanetType type = child.GetPlanetType();
    if ((all == kAllAsteroids && type == kAsteroidType) || (all == kAllComets && type == kCometType))
      child.SetOrbitImmediate(true, false, kAnyPlanetType);
    // Every second satellite: the Earth's swarm would hide the sky otherwise.
    if (all == kAllSatellites && type == kSatelliteType && (satellites++ % 2) == 0)
      child.SetOrbitImmediate(true, false, kAnyPlanetType);
    // Comes after the group switch, so a child's own entry has the last word and can turn its
    // orbit off again.
    child.ReadOrbitsAndPathsFromValueList(list);
  });
}

void TDynamicPlanet::WritePassedShadowConesToValueList(TValueList* list, bool on) {
  list->SetBoolean(NamedKey(kConesKeyList, kConesKeyItem, fStaticPlanet), on, false);
}

void TDynamicPlanet::WriteShadowConesToValueList(TValueList* list, bool family) {
  // Only cones that are on are written; a missing key leaves the body unchanged when read.
  if (fShadowCones.GetBoolean()) WritePassedShadowConesToValueList(list, true);
  if (family) ForEachChild(fChildren, [&](TDynamicPlanet& child) { child.WriteShadowConesToValueList(list, true); });
}

void TDynamicPlanet::ReadShadowConesFromValueList(TValueList* list) {
  unsigned char on = 0;
  // The state changes only if the key exists and its value differs, which avoids needless fades
  // and messages.
  if (list->GetBoolean(NamedKey(kConesKeyList, kConesKeyItem, fStaticPlanet), on) &&
      fShadowCones.GetBoolean() != (on != 0)) {
    fShadowCones.SetBooleanWithFade(on != 0, fPlanetSituation, this);
    BroadcastToBoth(msg_PlanetShadowConesChanged);
  }
  ForEachChild(fChildren, [&](TDynamicPlanet& child) { child.ReadShadowConesFromValueList(list); });
}

void TDynamicPlanet::WritePlanetHidingOverridesToValueList(TValueList* list, long& number, bool writeAll) {
  // The number is shared by reference across the whole tree. Once it passes the limit, this body
  // and everything below it are left out.
  if (number > kMostHidingEntries) return;
  // Bodies from user files are written even when visible, so their entry can also carry a false
  // flag.
  if (fHidden || IsReadFromUserFile(fStaticPlanet) || writeAll) {
    LStr255 value = EnglishName(fStaticPlanet);
    LStr255 flag;
    value.Append(LStr255(", "));
    value.Append(flag.AssignBoolean(fHidden));
    list->Set(NumberedKey(kOverrideKeyList, kHidingKeyItem, number), value, false);
    ++number;
  }
  ForEachChild(fChildren,
               [&](TDynamicPlanet& child) { child.WritePlanetHidingOverridesToValueList(list, number, writeAll); });
}

void TDynamicPlanet::WritePlanetDiskSizeOverridesToValueList(TValueList* list, long& number, bool writeAll) {
  if (number > kMostDiskSizeEntries) return;
  // Without writeAll only positive sizes are written, and bodies left out do not use up a number.
  if (fDiskSizeOverride > 0.0 || writeAll) {
    LStr255 value = EnglishName(fStaticPlanet);
    LStr255 size;
    value.Append(LStr255(", "));
    value.Append(size.Assign(fDiskSizeOverride, 0, 15));
    list->Set(NumberedKey(kOverrideKeyList, kDiskSizeKeyItem, number), value, false);
    ++number;
  }
  ForEachChild(fChildren, [&](TDynamicPlanet& child) {
    child.WritePlanetDiskSizeOverridesToValueList(list, number, writeAll);
  });
}

void TDynamicPlanet::WritePlanetSurfaceImageToValueList(TValueList* list, long& number, bool family) {
  if (number > kMostSurfaceEntries) return;
  if (fStaticPlanet != nullptr && (fStaticPlanet->fHasSurfaceFolder || fStaticPlanet->GetUserImage() != nullptr)) {
    // The key has three parts: item 7, item 8, then the number. Entry 2 therefore ends in "2", and
    // the body's name stands in the value, before the surface name.
    LStr255 key = ListItem(kSurfaceKeyList, kSurfaceKeyItem1);
    key.Append(NumberedKey(kSurfaceKeyList, kSurfaceKeyItem2, number));
    LStr255 value = EnglishName(fStaticPlanet);
    value.Append(LStr255(", "));
    value.Append(fStaticPlanet->fCurrentSurfaceName);
    list->Set(key, value, false);
    ++number;
  }
  // Descends even if this body has no image to record, with the same running number.
  if (family)
    ForEachChild(fChildren,
                 [&](TDynamicPlanet& child) { child.WritePlanetSurfaceImageToValueList(list, number, true); });
}
