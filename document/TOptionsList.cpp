#include "document/TOptionsList.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "document/TOptions.h"
#include "document/TOptionsRegistrar.h"
#include "document/UOptions.h"
#include "foundation/files/LStream.h"
#include "platform/LException.h"

namespace {

// Classes of older streams that are passed over without being read.
constexpr OSType kGalaxyOptionsClassID = 'GaOp';
constexpr OSType kSolarWeatherOptionsClassID = 'SWOp';
constexpr SInt32 kGalaxyRecordBytes = 15;    // version 3 and later
constexpr SInt32 kOldGalaxyRecordBytes = 8;  // version 2 and older
// Classes of streams of version 2 and older whose records (27 bytes) may be skipped when
// the class is not registered.
constexpr OSType kSkippableOldClasses[] = {'CSOp', 'ESOp', 'GSOp', 'LSOp'};
constexpr SInt32 kOldSkippableRecordBytes = 27;

// Every record holds at least its class identifier.
constexpr SInt32 kSmallestRecordBytes = 4;

void Skip(LStream* stream, SInt32 count) { stream->SetMarker(count, streamFrom_Marker); }

}  // namespace

TOptionsList::TOptionsList() = default;

TOptionsList::~TOptionsList() = default;

void TOptionsList::Append(TOptions* options) {
  if (options != nullptr) fSets.push_back(options);
}

void TOptionsList::Remove(TOptions* options) { std::erase(fSets, options); }

bool TOptionsList::Contains(const TOptions* options) const {
  return std::find(fSets.begin(), fSets.end(), options) != fSets.end();
}

void TOptionsList::WriteSelf(LStream* stream, long version) {
  stream->WriteInt32(static_cast<SInt32>(fSets.size()));
  for (TOptions* options : fSets) {
    const SInt32 lengthAt = stream->GetMarker();
    stream->WriteInt32(0);
    options->WriteSelf(stream, version);
    const SInt32 end = stream->GetMarker();
    stream->SetMarker(lengthAt, streamFrom_Start);
    // The bytes after the class identifier.
    stream->WriteInt32(end - lengthAt - 4 - 4);
    stream->SetMarker(end, streamFrom_Start);
  }
}

void TOptionsList::RefreshFromStream(LStream* stream, long version, TSituation* situation) {
  UOptions::sVersionBeingRead = version;
  const SInt32 streamLength = stream->GetLength();
  const SInt32 count = stream->ReadInt32();
  if (count <= 0) return;
  if (count > (streamLength - stream->GetMarker()) / kSmallestRecordBytes) Throw_(err_AssertFailed);

  // Every record is read before any member changes.
  std::vector<std::pair<std::size_t, std::unique_ptr<TOptions>>> records;
  for (SInt32 record = 0; record < count; ++record) {
    SInt32 length = -1;
    if (version > 2) {
      length = stream->ReadInt32();
      if (length < 0) Throw_(err_AssertFailed);
    }
    const auto classID = static_cast<OSType>(stream->ReadInt32());
    const SInt32 start = stream->GetMarker();
    if (start > streamLength) Throw_(err_AssertFailed);

    if (classID == kGalaxyOptionsClassID) {
      Skip(stream, version > 2 ? kGalaxyRecordBytes : kOldGalaxyRecordBytes);
      continue;
    }
    if (classID == kSolarWeatherOptionsClassID) continue;
    if (length >= 0 && length > streamLength - start) Throw_(err_AssertFailed);

    std::unique_ptr<TOptions> options(TOptionsRegistrar::CreateObject(classID, stream));
    if (options != nullptr) {
      options->UseFactoryDefaults();
      options->ReadOptionsFromStream(stream, version);
      records.emplace_back(static_cast<std::size_t>(record), std::move(options));
    } else if (version > 2) {
      Skip(stream, length);
    } else if (std::find(std::begin(kSkippableOldClasses), std::end(kSkippableOldClasses), classID) !=
               std::end(kSkippableOldClasses)) {
      Skip(stream, kOldSkippableRecordBytes);
    } else {
      Throw_(0);
    }
    if (length >= 0 && stream->GetMarker() - start != length) Throw_(err_AssertFailed);
    // Typed reads past the end give zeros without an error: a short stream is damaged.
    if (stream->GetMarker() > streamLength) Throw_(err_AssertFailed);
  }

  std::vector<bool> filled(fSets.size(), false);
  for (auto& [position, options] : records) {
    std::size_t member = fSets.size();
    if (options->GetOptionsID() != 0) {
      for (std::size_t k = 0; k < fSets.size() && member == fSets.size(); ++k)
        if (fSets[k]->RefersToSameLayerID(*options)) member = k;
    } else {
      const OSType classID = options->GetClassID();
      if (position < fSets.size() && !filled[position] && fSets[position]->GetClassID() == classID) {
        member = position;
      } else {
        for (std::size_t k = 0; k < fSets.size() && member == fSets.size(); ++k)
          if (!filled[k] && fSets[k]->GetClassID() == classID) member = k;
      }
    }
    if (member == fSets.size()) continue;
    filled[member] = true;
    fSets[member]->CopySettings(situation, *options);
    // What shows the set hears of the copy, as it hears of a value list read.
    fSets[member]->BroadcastOptionsChanged();
  }
}

void TOptionsList::WriteToValueList(TValueList* list) {
  for (TOptions* options : fSets) options->WriteToValueList(list);
}

void TOptionsList::ReadFromValueList(TValueList* list) {
  for (TOptions* options : fSets) {
    options->ReadFromValueList(list);
    // What shows a set (its rows in the options tree, its panels) hears of the change, as
    // it hears of every other one.
    if (list != nullptr && options->IsValueListForThisSet(list)) options->BroadcastOptionsChanged();
  }
}

void TOptionsList::UseFactoryDefaults() {
  for (TOptions* options : fSets) options->UseFactoryDefaults();
}

void TOptionsList::FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                                     UInt16& outMark, unsigned char* outName) {
  for (TOptions* options : fSets) {
    options->FindCommandStatus(situation, command, outEnabled, outUsesMark, outMark, outName);
    if (outEnabled) return;
  }
}
