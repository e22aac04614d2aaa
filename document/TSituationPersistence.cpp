// The two stored forms of a situation: the binary stream of older documents and of the
// whole-document undo snapshots, and the value list of present documents, of changes and of
// the dome network. Each form hands most of its content to what the situation holds: the
// time, the location, the selections, the option sets and the bodies.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "bodies/PlanetTypes.h"
#include "bodies/TDynamicPlanet.h"
#include "document/TAgent.h"
#include "document/TDocumentSceneServices.h"
#include "document/TExtraPlanetDataServices.h"
#include "document/TLabelOptions.h"
#include "document/TSituationHeadsUp.h"
#include "document/TOptionsList.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/StFadeSwitchOff.h"
#include "layers/TLayer.h"
#include "location/TLocation.h"
#include "location/TLocationServices.h"
#include "location/TPlanetLocation.h"
#include "location/TSpaceShipLocation.h"
#include "location/TStationaryLocation.h"
#include "platform/LException.h"
#include "projection/SceneValueListKeys.h"
#include "projection/TLocalizer.h"
#include "selection/TSelection.h"
#include "selection/TSelectionList.h"
#include "time/TFlowingTime.h"

namespace {

// The orientation of documents older than version 4, which did not store one.
constexpr long kDefaultOrientation = 4805;
// Stream versions: 2 carries a block the program no longer reads; from 4 the orientation.
constexpr long kFirstOrientationVersion = 4;
constexpr long kOldestStreamVersion = 2;
constexpr SInt32 kVersion2SkippedBytes = 24;
// A location record of a class this program does not know.
constexpr ExceptionCode kUnknownLocationClass = 'nCls';

// A selection record of the first documents, of an object of a catalogue layer: its class,
// then 30 bytes; and the names of the catalogue layers it shows (string list 10124).
constexpr OSType kOldCatalogueSelectionClass = 'USel';
constexpr SInt32 kOldCatalogueSelectionBytes = 30;
constexpr SInt16 kOldCatalogueLayerStrings = 10124;
constexpr SInt16 kOldCatalogueLayerItem = 5;
constexpr SInt16 kOtherOldCatalogueLayerItem = 6;

// The notes of the document: string list 10203, item 1.
constexpr SInt16 kNotesKeys = 10203;
constexpr SInt16 kCrossFadeKeys = 10086;  // the scene's keys
using scenekeys::kCrossFadeKey;  // seconds
constexpr double kShortestCrossFade = 0.01;
constexpr SInt16 kNotesKey = 1;
// Numbered per-body entries: string list 10070.
constexpr SInt16 kOverrideKeys = 10070;
constexpr SInt16 kDiskSizeKey = 79;
constexpr SInt16 kHidingKey = 110;
constexpr long kMostDiskSizeEntries = 20;
constexpr long kMostHidingEntries = 30;
constexpr double kSmallestDiskSize = -100.0;
constexpr double kLargestDiskSize = 200.0;
// Body types tried in turn when a body is found by name: planets, moons, minor planets.
constexpr PlanetType kNameSearchTypes[] = {1, 3, 7, kAnyPlanetType};

bool Flag(const TValueList& list, SInt16 list_, SInt16 item) {
  unsigned char value = 0;
  return list.GetBoolean(list_, item, value) && value != 0;
}

// "name, value": the two fields trimmed of blanks; false without a comma.
bool SplitAtComma(const LStr255& text, LStr255& name, LStr255& value) {
  std::string bytes = ToStdString(text);
  const auto comma = bytes.find(',');
  if (comma == std::string::npos) return false;
  auto trim = [](std::string s) {
    const auto first = s.find_first_not_of(" \t");
    const auto last = s.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
  };
  name = LStr255(trim(bytes.substr(0, comma)).c_str());
  value = LStr255(trim(bytes.substr(comma + 1)).c_str());
  return true;
}

LStr255 NumberedKey(SInt16 list, SInt16 item, long number) {
  LStr255 key(list, item);
  key.Append(LStr255(static_cast<SInt32>(number)));
  return key;
}

// A location of the class, made from the rest of its stream record.
TLocation* MakeLocationFromStream(OSType classID, LStream* stream) {
  switch (classID) {
    case TStationaryLocation::kClassID: return new TStationaryLocation(stream);
    case TSpaceShipLocation::kClassID: return new TSpaceShipLocation(stream);
    case TPlanetLocation::kClassID: return new TPlanetLocation(stream);
    default: Throw_(kUnknownLocationClass);
  }
  return nullptr;
}

// The version being read for the objects made from a stream, for the duration of a read.
class StVersionBeingRead {
 public:
  explicit StVersionBeingRead(long version) : fSaved(UOptions::sVersionBeingRead) {
    UOptions::sVersionBeingRead = version;
  }
  ~StVersionBeingRead() { UOptions::sVersionBeingRead = fSaved; }

 private:
  long fSaved;
};

}  // namespace

void TSituation::SetDocumentNotes(const char* text, SInt32 length) {
  DeleteDocumentNotes();
  if (text == nullptr || length <= 0) return;
  fDocumentNotes = static_cast<char*>(std::malloc(static_cast<std::size_t>(length)));
  if (fDocumentNotes == nullptr) return;
  std::memcpy(fDocumentNotes, text, static_cast<std::size_t>(length));
  fDocumentNotesLength = length;
}

// ---------------------------------------------------------------- stream form

void TSituation::WriteSelf(LStream* stream, long version) {
  if (stream == nullptr) return;
  sSituationBeingRead = this;
  StVersionBeingRead reading(version);
  fTime->WriteSelf(stream, version);  // its class identifier first
  fLocation->WriteSelf(stream, version);
  if (version >= kFirstOrientationVersion)
    stream->WriteInt32(fLocalizer != nullptr ? fLocalizer->GetOrientation() : kDefaultOrientation);
  const SInt32 count = static_cast<SInt32>(fSelections->GetCount());
  stream->WriteInt32(count);
  {
    TSelection::StStreamVersion selections(version);
    for (ArrayIndexT i = 1; i <= static_cast<ArrayIndexT>(count); ++i) (*fSelections)[i]->WriteSelf(stream);
  }
  if (gOptions != nullptr) {
    gOptions->Situation2Scrap(this);
    gOptions->Scrap2Stream(*stream, version);
  } else if (fOptionsList != nullptr) {
    fOptionsList->WriteSelf(stream, version);
  }
  if (fPlanets != nullptr) {
    fPlanets->WriteOrbitsAndPathsToStream(stream);
    stream->WriteInt32(0);
    fPlanets->WritePlanetHidingOverridesToStream(stream);
    stream->WriteInt32(0);
    fPlanets->WritePlanetDiskSizeOverridesToStream(stream);
    stream->WriteInt32(0);
    fPlanets->WriteShadowConesToStream(stream);
    stream->WriteInt32(0);
  }
}

void TSituation::RefreshFromStream(LStream* stream, long version) {
  if (stream == nullptr) return;
  TFlowingTime::SetSync(false);
  sSituationBeingRead = this;
  StVersionBeingRead reading(version);

  stream->ReadInt32();  // the time's class identifier: the situation keeps its own time
  fTime->RefreshFromStream(stream, version);

  const OSType locationClass = static_cast<OSType>(stream->ReadInt32());
  SetLocation(MakeLocationFromStream(locationClass, stream), false, false);

  const long orientation = version >= kFirstOrientationVersion ? stream->ReadInt32() : kDefaultOrientation;
  if (fLocalizer != nullptr) fLocalizer->SetOrientation(orientation);

  if (version == kOldestStreamVersion) {
    // A block of the first documents that nothing reads any more: 24 bytes, a flag and,
    // when it is 1, the class identifier of an object that is not made. The reader goes on
    // after the block: going back to its start once the rest is read would hand the scene
    // the wrong bytes.
    stream->SetMarker(kVersion2SkippedBytes, streamFrom_Marker);
    if (stream->ReadInt32() == 1) stream->ReadInt32();
  }

  SetSelected(nullptr);
  // Every selection record holds at least its class and layer words: a count beyond what
  // the rest of the stream could hold is damage, refused before anything is read.
  constexpr SInt32 kSmallestSelectionRecord = 8;
  const SInt32 count = stream->ReadInt32();
  if (count < 0 || count > (stream->GetLength() - stream->GetMarker()) / kSmallestSelectionRecord)
    Throw_(kStreamReadErr);
  bool oldCatalogueSelections = false;
  for (SInt32 k = 0; k < count; ++k) {
    // A record whose class no reader knows makes nothing; the reading goes on after its
    // common fields.
    const SInt32 start = stream->GetMarker();
    std::unique_ptr<TSelection> made(TSelection::CreateSelectionFromStream(stream, version));
    if (made) {
      AddSelection(made.get(), true, false);
      continue;
    }
    // The first documents' selections of catalogue objects: their records are passed over
    // whole, so that what follows them is read where it lies, and their catalogues are shown.
    const SInt32 after = stream->GetMarker();
    stream->SetMarker(start, streamFrom_Start);
    const auto classID = static_cast<OSType>(stream->ReadInt32());
    stream->SetMarker(after, streamFrom_Start);
    if (classID != kOldCatalogueSelectionClass) continue;
    const SInt32 rest = kOldCatalogueSelectionBytes - (after - start - 4);
    if (rest < 0 || stream->GetLength() - after < rest) Throw_(kStreamReadErr);
    stream->SetMarker(rest, streamFrom_Marker);
    oldCatalogueSelections = true;
  }

  if (gOptions != nullptr) {
    gOptions->Stream2Scrap(*stream, version);
    gOptions->Scrap2Situation(this, false);
  } else if (fOptionsList != nullptr) {
    StFadeSwitchOff noFades;
    fOptionsList->RefreshFromStream(stream, version, this);
  }

  if (oldCatalogueSelections) {
    for (SInt16 item : {kOldCatalogueLayerItem, kOtherOldCatalogueLayerItem}) {
      const LStr255 name(kOldCatalogueLayerStrings, item);
      if (name.Length() == 0) continue;  // an empty name would find any layer
      TLayer* layer = FindLayerByName(name);
      if (auto* options = layer != nullptr ? dynamic_cast<TLabelOptions*>(layer->GetOptions()) : nullptr) {
        options->SetLayerOnImmediate(true);
        options->SetLabelsOnImmediate(true);
      }
    }
  }

  BroadcastMessage(TMessage(msg_SituationSelectionsReplaced));

  if (fPlanets != nullptr) {
    fPlanets->SetOrbitImmediate(false, true, kAnyPlanetType);
    fPlanets->SetLocalPathImmediate(false, true, kAnyPlanetType);
    fPlanets->SetCelestialPathImmediate(false, true, kAnyPlanetType);
    fPlanets->ReadOrbitsAndPathsFromStream(stream);
    fPlanets->ReadPlanetHidingOverridesFromStream(stream);
    fPlanets->ReadPlanetDiskSizeOverridesFromStream(stream);
    fPlanets->ReadShadowConesFromStream(stream);
  }
}

// ---------------------------------------------------------------- value-list form

void TSituation::WriteToValueList(TValueList* list) {
  if (list == nullptr) return;
  sSituationBeingRead = this;
  fTime->WriteToValueList(list);

  const LStr255 notesKey(kNotesKeys, kNotesKey);
  if (fDocumentNotes != nullptr && fDocumentNotesLength > 0) {
    auto* notes = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(fDocumentNotesLength)));
    if (notes != nullptr) {
      std::memcpy(notes, fDocumentNotes, static_cast<std::size_t>(fDocumentNotesLength));
      list->SetText(notesKey, notes, static_cast<unsigned long>(fDocumentNotesLength), 0);
    }
  } else {
    list->Set(notesKey, LStr255(), 0);
  }

  fLocation->WriteToValueList(list);
  if (fLocalizer != nullptr) list->SetInt32(kChangeKeys, kOrientationKey, fLocalizer->GetOrientation(), 0);

  // The first selection gets the highest number and is read first, so the list comes back
  // reversed (at the front, one after the other).
  list->SetBoolean(kChangeKeys, kClearSelectionsKey, true, 0);
  list->SetBoolean(kChangeKeys, kRemoveSelectionsKey, false, 0);
  const long count = static_cast<long>(fSelections->GetCount());
  list->SetInt32(kChangeKeys, kSelectionCountKey, static_cast<SInt32>(count), 0);
  for (long i = 1; i <= count; ++i) (*fSelections)[i]->WriteToValueList(list, count - i + 1);

  list->SetBoolean(kChangeKeys, kClearHourAnglesKey, true, 0);
  list->SetBoolean(kChangeKeys, kRemoveHourAnglesKey, false, 0);
  const long lines = static_cast<long>(fHourAngleSelections->GetCount());
  list->SetInt32(kChangeKeys, kHourAngleCountKey, static_cast<SInt32>(lines), 0);
  for (long i = 1; i <= lines; ++i)
    (*fHourAngleSelections)[i]->WriteToValueList(list, kFirstHourAngleNumber - 1 + lines - i + 1);

  if (gOptions != nullptr) {
    gOptions->Situation2Scrap(this);
    gOptions->Scrap2ValueList(list);
  } else if (fOptionsList != nullptr) {
    fOptionsList->WriteToValueList(list);
  }

  list->SetBoolean(kChangeKeys, kReadBodyPartKey, true, 0);
  list->SetBoolean(kChangeKeys, kClearOrbitsAndPathsKey, true, 0);
  list->SetBoolean(kChangeKeys, kClearShadowConesKey, true, 0);
  if (fPlanets != nullptr) {
    fPlanets->WriteOrbitsAndPathsToValueList(list, true);
    fPlanets->WriteShadowConesToValueList(list, true);
    long number = 1;
    fPlanets->WritePlanetDiskSizeOverridesToValueList(list, number, false);
    number = 1;
    fPlanets->WritePlanetHidingOverridesToValueList(list, number, false);
    number = 1;
    fPlanets->WritePlanetSurfaceImageToValueList(list, number, true);
  }
  TExtraPlanetDataServices::Get().WriteToValueList(this, list);
  for (TAgent* agent : fAgents) agent->WriteToValueList(list);
}

void (*TSituationHeadsUp::sReader)(TSituation*, const TValueList*) = nullptr;

void TSituation::ReadFromValueList(TValueList* list, bool fullReset) {
  if (list == nullptr) return;
  TFlowingTime::SetSync(false);
  sSituationBeingRead = this;

  // A change read from a list may cross-fade from the view it replaces.
  double crossFade = 0.0;
  if (list->GetDouble(kCrossFadeKeys, kCrossFadeKey, crossFade) && crossFade > kShortestCrossFade) {
    TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
    if (TScene* scene = scenes.GetSceneOfSituation(this)) scenes.CrossFadeSetup(scene, crossFade);
  }

  unsigned char* notes = nullptr;
  unsigned long notesLength = 0;
  if (list->GetText(LStr255(kNotesKeys, kNotesKey), notes, notesLength))
    SetDocumentNotes(reinterpret_cast<const char*>(notes), static_cast<SInt32>(notesLength));
  else if (list->FindPair(LStr255(kNotesKeys, kNotesKey)) != nullptr)
    DeleteDocumentNotes();  // present and empty

  fTime->ReadFromValueList(list);
  ReadLocationFromValueList(list);
  fTime->ReadFromValueList(list);  // the new place may have another time zone

  SInt32 orientation = 0;
  if (fLocalizer != nullptr && list->GetInt32(kChangeKeys, kOrientationKey, orientation))
    fLocalizer->SetOrientation(orientation);

  ReadSelectionsFromValueList(*list);

  // Straight into the situation's own sets: the same as through the option manager's scrap
  // for the keys the list holds, without copying every set twice for each change.
  ReadOptionSetsFromValueList(list);
  BroadcastMessage(TMessage(msg_SituationSelectionsReplaced));

  ReadBodySwitchesFromValueList(*list);
  if (fPlanets != nullptr) {
    const bool readBodies = list->fVersion <= 1 || Flag(*list, kChangeKeys, kReadBodyPartKey);
    if (readBodies) fPlanets->ReadOrbitsAndPathsFromValueList(list);
    fPlanets->ReadShadowConesFromValueList(list);
  }
  ReadPlanetDiskSizeOverrides(list);
  ReadPlanetHidingOverrides(list);
  // The bodies' lists of extra items (marked places): a full reset empties them first.
  TExtraPlanetDataServices::Get().ReadFromValueList(this, list, fullReset);
  for (TAgent* agent : std::vector<TAgent*>(fAgents)) agent->ReadFromValueList(list);
  if (TSituationHeadsUp::sReader != nullptr) TSituationHeadsUp::sReader(this, list);
}

void TSituation::ReadLocationFromValueList(TValueList* list) {
  LStr255 kind;
  const bool hasKind = list->Get(kLocationKeyStrings, kKeyLocationKind, kind) && kind.Length() > 0;
  unsigned char animate = 0;
  list->GetBoolean(kLocationKeyStrings, kKeyNewLocation, animate);
  if ((!hasKind || !animate) && fLocation != nullptr && fLocation->CanUpdateFromValueList(list)) {
    fLocation->ReadFromValueList(list);
    return;
  }
  if (!hasKind) return;
  TLocation* made = nullptr;
  if (kind == GetLocationListItem(kLocationKeyStrings, kKindStationary))
    made = new TStationaryLocation;
  else if (kind == GetLocationListItem(kLocationKeyStrings, kKindSpaceShip))
    made = new TSpaceShipLocation;
  else if (kind == GetLocationListItem(kLocationKeyStrings, kKindPlanet))
    // A place on a body starts from the home location's settings; before a home location
    // is known (cloning it would throw), from a plain place on the Earth.
    made = TPlanetLocation::GetHomeLocation() != nullptr ? TPlanetLocation::CloneSystemLocation()
                                                         : new TPlanetLocation(kEarthID);
  if (made == nullptr) return;  // a kind of no known text leaves the place as it is
  // The new place reads itself inside the hidden situation, where it finds the bodies and
  // frames it needs, and a copy of it comes here.
  TSituation* calculating = GetCalculatingSituation();
  if (calculating == nullptr || calculating == this) {
    made->ReadFromValueList(list);
    SetLocation(made, false, animate != 0);
    return;
  }
  calculating->SetLocation(made, false, false);
  made->ReadFromValueList(list);
  SetLocation(made->Clone(), false, animate != 0);
}

void TSituation::ReadPlanetDiskSizeOverrides(TValueList* list) {
  if (list == nullptr || fPlanets == nullptr) return;
  for (long n = 1; n <= kMostDiskSizeEntries; ++n) {
    LStr255 text, name, size;
    if (!list->Get(NumberedKey(kOverrideKeys, kDiskSizeKey, n), text)) continue;  // gaps allowed
    if (!SplitAtComma(text, name, size)) continue;
    TDynamicPlanet* planet = nullptr;
    for (PlanetType type : kNameSearchTypes) {
      if ((planet = FindPlanetByNameAndType(name, type)) != nullptr) break;
    }
    if (planet == nullptr) continue;
    const double value = std::strtod(ToStdString(size).c_str(), nullptr);
    planet->SetPlanetDiskSizeOverride(std::clamp(value, kSmallestDiskSize, kLargestDiskSize), false);
  }
}

void TSituation::ReadPlanetHidingOverrides(TValueList* list) {
  if (list == nullptr || fPlanets == nullptr) return;
  for (long n = 1; n <= kMostHidingEntries; ++n) {
    LStr255 text, name, flag;
    if (!list->Get(NumberedKey(kOverrideKeys, kHidingKey, n), text)) break;
    if (!SplitAtComma(text, name, flag)) continue;
    TDynamicPlanet* planet = nullptr;
    for (PlanetType type : kNameSearchTypes) {
      if ((planet = FindPlanetByNameAndType(name, type)) != nullptr) break;
    }
    // Only exactly "Yes" hides, as the lists have always been written.
    if (planet != nullptr) planet->SetPlanetHidingOverride(flag == LStr255("Yes"), false);
  }
}
