// Walks over a description and its family: finding by name, saving bookkeeping,
// expansion state, default colours, available kinds and name translation.

#include <algorithm>

#include "bodies/PlanetColours.h"
#include "bodies/TPlanetServices.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "foundation/valuelists/TValueList.h"

namespace {

constexpr SInt16 kExpansionKeyStrings = 10107;  // item 27: prefix of the expansion keys
constexpr SInt16 kExpansionKeyItem = 27;

// Uses the English name, so saved states survive a change of language. Bodies with the same name
// share one key.
LStr255 ExpansionKey(const TStaticPlanet& body) {
  LStr255 key(kExpansionKeyStrings, kExpansionKeyItem);
  key += body.GetEnglishName();
  return key;
}

}  // namespace

// Calls f on this body, then recurses into each child that is a description; other family objects
// are skipped together with their families. f is passed on as the same object, so its state
// carries through the walk. It must not add or remove children, which would disturb the loop over
// fChildren.
template <typename F>
void TStaticPlanet::ForEachInFamily(F&& f) {
  f(*this);
  for (TFamilyObject* child : fChildren) {
    if (auto* description = dynamic_cast<TStaticPlanet*>(child)) description->ForEachInFamily(f);
  }
}

TStaticPlanet* TStaticPlanet::FindByNameAndType(LStr255& name, PlanetType type) {
  // Bytes must match exactly, so "io" does not find "Io". The caller's string keeps this
  // comparator after the return.
  name.SetCompareFunc(&LString::CompareBytes);
  TStaticPlanet* found = nullptr;
  ForEachInFamily([&](TStaticPlanet& body) {
    // The walk cannot be stopped early, so later bodies are passed over to keep the first match.
    if (found != nullptr) return;
    if (type != kAnyPlanetType && body.fPlanetType != type) return;
    if (body.GetEnglishName() == name) found = &body;
  });
  return found;
}

TStaticPlanet* TStaticPlanet::FindByNameEnglish(const LStr255& name, bool exact) {
  TStaticPlanet* found = nullptr;
  ForEachInFamily([&](TStaticPlanet& body) {
    if (found != nullptr) return;
    const LStr255 english = body.GetEnglishName();
    if (exact) {
      if (LString::CompareIgnoringCase(english.ConstTextPtr(), name.ConstTextPtr(), english.Length(),
                                       name.Length()) == 0) {
        found = &body;
      }
    } else if (english.Length() >= name.Length() &&
               LString::CompareIgnoringCase(english.ConstTextPtr(), name.ConstTextPtr(), name.Length(),
                                            name.Length()) == 0) {
      found = &body;
    }
  });
  return found;
}

bool TStaticPlanet::IsDirty() const {
  bool dirty = false;
  // The cast is needed because the walk is not const; the visitor only reads.
  const_cast<TStaticPlanet*>(this)->ForEachInFamily(
      [&](TStaticPlanet& body) { dirty = dirty || body.fNeedsSaving || body.fMarkedForDeletion; });
  return dirty;
}

void TStaticPlanet::GetListsOfPlanetsForDeletingAndSaving(std::vector<TStaticPlanet*>* toDelete,
                                                          std::vector<TStaticPlanet*>* toSave) {
  // Either list may be null, entries are appended, and a body with both marks goes into both.
  // Parents come before their children, and a description's children are freed with it, so
  // deleting from front to back could leave later pointers dangling.
  ForEachInFamily([&](TStaticPlanet& body) {
    if (toDelete != nullptr && body.fMarkedForDeletion) toDelete->push_back(&body);
    if (toSave != nullptr && body.fNeedsSaving) toSave->push_back(&body);
  });
}

void TStaticPlanet::ReadExpansionsFromValueList(TValueList* list) {
  ForEachInFamily([&](TStaticPlanet& body) {
    if (!body.HasChildren()) return;
    unsigned char expanded = 0;
    // A body without a stored key keeps its present state.
    if (list->GetBoolean(ExpansionKey(body), expanded)) body.fExpanded = expanded != 0;
  });
}

void TStaticPlanet::WriteExpansionsToValueList(TValueList* list) const {
  const_cast<TStaticPlanet*>(this)->ForEachInFamily([&](TStaticPlanet& body) {
    if (body.HasChildren()) list->SetBoolean(ExpansionKey(body), body.fExpanded, 0);
  });
}

void TStaticPlanet::SetPlanetColours() {
  ForEachInFamily([&](TStaticPlanet& body) {
    // The walk starts with this body, whose own colour must stay.
    if (&body == this) return;
    switch (body.fPlanetType) {
      case kSatelliteType: body.fColour = kDefaultSatelliteColour; break;
      case kCometType: body.fColour = kDefaultCometColour; break;
      case kAsteroidType: body.fColour = kDefaultAsteroidColour; break;
      case kSpaceMissionType: body.fColour = kDefaultSpaceMissionColour; break;
      default: break;
    }
  });
}

void TStaticPlanet::AddAvailableTypes() const {
  TPlanetServices& services = TPlanetServices::Get();
  // Uses the object type code instead of fPlanetType, so geostationary satellites of the Earth
  // turn on their own kind.
  const_cast<TStaticPlanet*>(this)->ForEachInFamily(
      [&](TStaticPlanet& body) { services.TurnKindOn(body.GetObjectTypeID()); });
}

void TStaticPlanet::TranslateName(TLanguageTranslator* translator) {
  ForEachInFamily([&](TStaticPlanet& body) {
    const LStr255 english = body.GetEnglishName();
    // The translator's mode decides the direction: recording gathers names and changes no body,
    // otherwise translations are applied.
    if (translator->fRecording) {
      // Only the names every user sees are offered for translation.
      if (body.fPlanetType == kPlanetType || body.fPlanetType == kMoonType || body.fPlanetType == kSunType) {
        translator->AddTranslation(english, english, english);
      }
      return;
    }
    LStr255 translation;
    // Without a translation the earlier name stays. Each name set broadcasts 10304 to that body's
    // listeners.
    if (translator->TranslateName(english, english, translation)) body.SetTranslatedName(translation);
  });
}

// With prefix "P", field "F" and number 12, subNumber 3 gives "P12F_3" and 0 gives "P12F". Earlier
// contents of label are replaced, and the same object is returned for use within an expression.
LStr255& TStaticPlanet::CreateLabel(SInt16 list, SInt16 prefixIndex, SInt16 fieldIndex, LStr255& label,
                                    long number, long subNumber) {
  label.Assign(list, prefixIndex);
  label.Append(number);
  label.Append(LStr255(list, fieldIndex));
  if (subNumber != 0) {
    label.Append('_');
    label.Append(subNumber);
  }
  return label;
}
