#include "events/TMeteorShowerEventOptions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "document/TOptionsToolkitServices.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "events/TEventSearchProgress.h"
#include "events/TInterestingEvent.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/StListeningSuspended.h"
#include "foundation/system/TMessage.h"
#include "render/LView.h"
#include "selection/TSpotSelection.h"
#include "time/UTimeUtilities.h"

namespace {

constexpr SInt16 kOptionsNames = 10092;
constexpr SInt16 kOptionsNameItem = 31;
constexpr SInt32 kOptionsIdentifier = -8000;
constexpr SInt16 kShowerStrings = 10301;
constexpr SInt16 kShowerWordItem = 2;
constexpr SInt16 kEventFolderStrings = 10118;
constexpr SInt16 kEventsFolderItem = 1, kShowersFolderItem = 4;
constexpr SInt32 kMajorRate = 9;  // a rate above this makes a major shower
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kShowerFieldOfView = 100.0;
constexpr double kLatestJulianDate = 400000000.0;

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

// Characters first to first + count - 1 (from 1) of the text as a whole number; digits only
// (a sign is not expected), anything else counting as nothing.
long FixedNumber(const LStr255& text, int first, int count) {
  long value = 0;
  for (int i = first; i < first + count && i <= text.Length(); ++i) {
    const unsigned char c = text[i];
    if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
  }
  return value;
}

// "YYYY-MM-DD HH:MM:SS", a "b" in place of the first separator for a year before the era.
double DateField(const LStr255& field) {
  OstrelDateTimeRec date;
  date.year = SInt32(FixedNumber(field, 1, 4));
  if (field.Length() >= 5 && field[5] == 'b') date.year = -date.year;
  date.month = SInt16(FixedNumber(field, 6, 2));
  date.day = SInt16(FixedNumber(field, 9, 2));
  date.hour = SInt16(FixedNumber(field, 12, 2));
  date.minute = SInt16(FixedNumber(field, 15, 2));
  date.second = SInt16(FixedNumber(field, 18, 2));
  return UTimeUtilities::Civil2Julian(date);
}

}  // namespace

bool TMeteorShowerEventOptions::sAttemptedRead = false;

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
    : TEventOptions(LStr255(kOptionsNames, kOptionsNameItem), LStr255(kShowerStrings, 1), id) {}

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
  if (sAttemptedRead) return;
  sAttemptedRead = true;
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
    if (file.OpenDataFork(fsRdPerm) != 0) continue;
    unsigned long size = 0;
    std::unique_ptr<char, decltype(&std::free)> bytes(file.ReadDataForkAsPtr(size), &std::free);
    file.CloseDataFork();
    if (!bytes) continue;
    std::string name;
    file.GetFileName(name);
    ReadShowersFromText(bytes.get(), size, name);
  }
}

void TMeteorShowerEventOptions::ReadShowersFromText(const char* bytes, std::size_t length, const std::string& fileName) {
  if (bytes == nullptr) return;
  if (fShowers.GetComparator() == nullptr) {
    fShowers.SetComparator(new TTMeteorShowerEventComparator, true);
    fShowers.SetKeepSorted(true);
  }
  long lineNumber = 0;
  std::size_t at = 0;
  while (at < length) {
    // A line ends at CR, LF, CR LF or LF CR; only its first 255 bytes are kept.
    const std::size_t begin = at;
    while (at < length && bytes[at] != '\r' && bytes[at] != '\n') ++at;
    const std::size_t end = at;
    if (at < length) {
      const char first = bytes[at++];
      if (at < length && (bytes[at] == '\r' || bytes[at] == '\n') && bytes[at] != first) ++at;
    }
    ++lineNumber;
    std::size_t kept = end - begin;
    if (kept > std::size_t(kLongestLine)) {
      std::fprintf(stderr, "Meteor showers: line %ld of \"%s\" is longer than %ld bytes; the rest is not read\n",
                   lineNumber, fileName.c_str(), long(kLongestLine));
      kept = kLongestLine;
    }
    LStr255 line;
    line.Assign(bytes + begin, UInt8(kept));
    bool blank = true;
    for (int i = 1; i <= line.Length() && blank; ++i) blank = line[i] == ' ' || line[i] == '\t';
    if (blank) continue;
    if (line.Length() >= 2 && line[1] == '/' && line[2] == '/') continue;
    auto record = std::make_unique<MeteorShowerEvent>();
    FillEventFromLineString(record.get(), line);
    fShowers.AddItem(record.release());
  }
}

void TMeteorShowerEventOptions::FillEventFromLineString(MeteorShowerEvent* record, const LStr255& line) {
  if (record == nullptr) return;
  long position = 1;
  LStr255 field;
  for (int n = 1; n <= 12; ++n) {
    UStrings::ExtractTabDelimitedField(line, position, field, true);
    if (field.Length() == 0) return;
    switch (n) {
      case 1: record->fName = field; break;
      case 2: record->fRadiantSuffix = field; break;
      case 3: record->fRadiantAlternateName = field; break;
      case 4:
      case 5:
      case 6: {
        const double jd = DateField(field);
        if (!(jd >= 0.0 && jd <= kLatestJulianDate)) return;
        SLongDateRec& date = n == 4 ? record->fStartDate : n == 5 ? record->fEndDate : record->fPeakDate;
        date.SetJulianDate(jd);
        break;
      }
      case 7: record->fExtra1 = double(field); break;
      case 8: record->fRadiantRA = double(field); break;
      case 9: record->fRadiantDec = double(field); break;
      case 10: record->fExtra2 = double(field); break;
      case 11: record->fExtra3 = double(field); break;
      case 12: record->fRate = SInt32(long(field)); break;
      default: break;
    }
  }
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
