#include "events/TMeteorShowerEventOptions.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "foundation/geometry/MathUtilities.h"
#include "document/TOptionsToolkitServices.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "events/TEventSearchProgress.h"
#include "events/TInterestingEvent.h"
#include "events/UMeteorShowerText.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/StListeningSuspended.h"
#include "foundation/system/TMessage.h"
#include "platform/LException.h"
#include "render/LView.h"
#include "selection/TSpotSelection.h"

namespace {

constexpr SInt16 kOptionsNames = 10092;
constexpr SInt16 kOptionsNameItem = 31;
constexpr SInt32 kOptionsIdentifier = -8000;
constexpr SInt16 kShowerStrings = 10301;
constexpr SInt16 kShowerWordItem = 2;
constexpr SInt16 kEventFolderStrings = 10118;
constexpr SInt16 kEventsFolderItem = 1, kShowersFolderItem = 4;
constexpr SInt32 kMajorRate = 9;  // a rate above this makes a major shower
constexpr double kShowerFieldOfView = 100.0;

template <class T>
T ItemAt(const TArray<T>& array, ArrayIndexT i) {
  T item{};
  array.FetchItemAt(i, item);
  return item;
}

SInt32 ComparePeaks(const MeteorShowerEvent* a, const SLongDateRec* peak) {
  if (a == nullptr || peak == nullptr || &a->fPeakDate == peak) return 0;
  const double ja = a->fPeakDate.GetJulianDate(), jb = peak->GetJulianDate();
  if (ja < jb) return -1;
  return ja > jb ? 1 : 0;
}

}  // namespace

// ---------------------------------------------------------------- the comparator

SInt32 TTMeteorShowerEventComparator::Compare(const void* item1, const void* item2, UInt32, UInt32) const {
  const MeteorShowerEvent* a = *static_cast<MeteorShowerEvent* const*>(item1);
  const MeteorShowerEvent* b = *static_cast<MeteorShowerEvent* const*>(item2);
  if (a == b || b == nullptr) return 0;
  return ComparePeaks(a, &b->fPeakDate);
}

SInt32 TTMeteorShowerEventComparator::CompareToKey(const void* item, UInt32, const void* key) const {
  return ComparePeaks(*static_cast<MeteorShowerEvent* const*>(item), static_cast<const SLongDateRec*>(key));
}

// ---------------------------------------------------------------- settings

TMeteorShowerEventOptions::TMeteorShowerEventOptions(SInt32 id)
    : TEventOptions(LStr255(kOptionsNames, kOptionsNameItem), LStr255(kShowerStrings, 1), id) {
  // The settings' on/off check box, known before the settings set their controls.
  SetControlPaneID(kOnOffPane);
}

TMeteorShowerEventOptions::~TMeteorShowerEventOptions() { DeleteShowers(); }

void TMeteorShowerEventOptions::DeleteShowers() {
  for (ArrayIndexT i = 1; i <= ArrayIndexT(fShowers.GetCount()); ++i) delete ItemAt(fShowers, i);
  fShowers.RemoveItemsAt(fShowers.GetCount(), 1);
}

void TMeteorShowerEventOptions::ReadFromValueList(TValueList* list) {
  TEventOptions::ReadFromValueList(list);
  BroadcastMessage(TMessage(msg_OptionsChanged));
}

void TMeteorShowerEventOptions::ReadOptionsFromStream(LStream* stream, long version) {
  TEventOptions::ReadOptionsFromStream(stream, version);
  SetOptionsID(kOptionsIdentifier, LStr255(kOptionsNames, kOptionsNameItem));
  fMajorShowersOnly = stream->ReadBoolean();
  BroadcastMessage(TMessage(msg_OptionsChanged));
}

void TMeteorShowerEventOptions::WriteSelf(LStream* stream, long version) {
  TEventOptions::WriteSelf(stream, version);
  stream->WriteBoolean(fMajorShowersOnly);
}

void TMeteorShowerEventOptions::HookupListeners(LView* view) {
  SetControlPaneID(kOnOffPane);
  TEventOptions::HookupListeners(view);
  TOptionsToolkitServices::AddListener(
      TOptionsToolkitServices::Get().FindPane(view, kMajorOnlyPane, TOptionsToolkitServices::EPaneKind::kControl),
      this);
}

void TMeteorShowerEventOptions::RefreshControlValues(LView* view) {
  TEventOptions::RefreshControlValues(view);
  StListeningSuspended quiet(*this);
  if (LPane* control =
          TOptionsToolkitServices::Get().FindPane(view, kMajorOnlyPane, TOptionsToolkitServices::EPaneKind::kControl))
    control->SetValue(fMajorShowersOnly ? 1 : 0);
}

void TMeteorShowerEventOptions::ListenToMessage(const TMessage* message) {
  if (message != nullptr && message->GetMessage() == kMajorOnlyPane) {
    fMajorShowersOnly = message->GetValue() == 1;
    return;
  }
  TEventOptions::ListenToMessage(message);
}

void TMeteorShowerEventOptions::CopySettings(TSituation* situation, const TLayerOptions& other) {
  TEventOptions::CopySettings(situation, other);
  if (auto* same = dynamic_cast<const TMeteorShowerEventOptions*>(&other)) fMajorShowersOnly = same->fMajorShowersOnly;
  BroadcastMessage(TMessage(msg_OptionsChanged));
}

void TMeteorShowerEventOptions::UseFactoryDefaults() {
  TEventOptions::UseFactoryDefaults();
  SetLayerOnImmediate(true);
  fMajorShowersOnly = true;
}

// ---------------------------------------------------------------- the shower files

void TMeteorShowerEventOptions::ReadEventsFromDisk() {
  // Each option set keeps its own list, so each reads the files for itself: a flag shared by
  // all would leave every search after the first with an empty list (the start-up events
  // window and the Events tab each search with their own option sets).
  if (fAttemptedRead) return;
  fAttemptedRead = true;
  LFile custom, showers;
  if (!UOptions::GetNamedFolder(TFolderModel::kDataLocation, kEventFolderStrings, kEventsFolderItem, false, custom)) return;
  UOptions::SetCustomFolder(custom);
  if (!UOptions::GetNamedFolder(TFolderModel::kCustomLocation, kEventFolderStrings, kShowersFolderItem, false, showers))
    return;
  DeleteShowers();
  fShowers.SetComparator(new TTMeteorShowerEventComparator, true);
  fShowers.SetKeepSorted(true);
  std::vector<LFile> files;
  showers.GetChildren(files);
  for (LFile& file : files) {
    if (file.RepresentsFolder() || file.IsHidden() || !file.FileOrFolderExists()) continue;
    // A file that cannot be opened or read is passed over.
    unsigned long size = 0;
    std::unique_ptr<char, decltype(&std::free)> bytes(nullptr, &std::free);
    try {
      file.OpenDataFork(fsRdPerm);
      bytes.reset(file.ReadDataForkAsPtr(size));
      file.CloseDataFork();
    } catch (const LException&) {
      continue;
    }
    if (!bytes) continue;
    std::string name;
    file.GetFileName(name);
    ReadShowersFromText(bytes.get(), size, name);
  }
}

void TMeteorShowerEventOptions::ReadShowersFromText(const char* bytes, std::size_t length, const std::string& fileName) {
  if (fShowers.GetComparator() == nullptr) {
    fShowers.SetComparator(new TTMeteorShowerEventComparator, true);
    fShowers.SetKeepSorted(true);
  }
  UMeteorShowerText::ForEachLine(bytes, length, fileName, [this](const LStr255& line) {
    auto record = std::make_unique<MeteorShowerEvent>();
    UMeteorShowerText::FillRecord(record.get(), line);
    fShowers.AddItem(record.release());
  });
}

void TMeteorShowerEventOptions::FillEventFromLineString(MeteorShowerEvent* record, const LStr255& line) {
  UMeteorShowerText::FillRecord(record, line);
}

// ---------------------------------------------------------------- the search

void TMeteorShowerEventOptions::CreateAndAddInterestingEvents(TSituation* situation, double endTime,
                                                              TArray<TInterestingEvent*>* events,
                                                              TEventSearchProgress* progress) {
  if (situation == nullptr || events == nullptr) return;
  LStr255 feedback;
  if (progress != nullptr) GetFeedbackString(feedback);
  const double start = situation->GetTime()->GetJulianDate();
  ReadEventsFromDisk();
  const LStr255 word(kShowerStrings, kShowerWordItem);
  for (ArrayIndexT i = 1; i <= ArrayIndexT(fShowers.GetCount()); ++i) {
    if (progress != nullptr) progress->SpinChasingArrows(feedback);
    const MeteorShowerEvent* shower = ItemAt(fShowers, i);
    if (shower == nullptr) continue;
    if (fMajorShowersOnly && shower->fRate <= kMajorRate) continue;
    const double from = shower->fStartDate.GetJulianDate(), to = shower->fEndDate.GetJulianDate();
    if (start > to || from > endTime) continue;

    LStr255 radiantName(shower->fName);
    radiantName.Append(' ');
    radiantName.Append(shower->fRadiantSuffix);
    std::unique_ptr<TSelection> target(TSelection::CreateSelectionFromName(radiantName, situation, kAnyObjectType));
    if (!target)
      target.reset(TSelection::CreateSelectionFromName(shower->fRadiantAlternateName, situation, kAnyObjectType));
    if (!target)
      target = std::make_unique<TSpotSelection>(
          TPolar(shower->fRadiantRA * kRadiansPerDegree, shower->fRadiantDec * kRadiansPerDegree, 1.0),
          kJ2000Coordinates, -1.0, -1.0);

    auto* event = new TInterestingEvent(from, shower->fPeakDate.GetJulianDate(), to, kEventMeteorShower, target.get());
    event->fFieldOfView = kShowerFieldOfView;
    LStr255 descriptor(shower->fName);
    descriptor.Append(' ');
    descriptor.Append(word);
    event->SetDescriptor(descriptor);
    events->AddItem(event);
  }
}
