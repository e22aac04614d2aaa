/*
 * Stores distant light sources in a preference list and reads them back, one numbered group of
 * keys per source plus a count. ReadList fits the number of sources to the count and lets each
 * source read its own fields; WriteList does the reverse. CreateLabel builds the keys for both
 * directions, so the two always agree on them. Positions in the list start at 1, those in the
 * vector at 0.
 */
#include "layers/background/TDistantLightPollutionSource.h"

#include <algorithm>
#include <string>

#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/StoredCount.h"
#include "foundation/valuelists/TValueList.h"

namespace {

constexpr SInt16 kSourceNameStrings = 10272;

}  // namespace

TDistantLightPollutionSource::TDistantLightPollutionSource(unsigned char on)
    : fName(kSourceNameStrings, 1), fIntensity(0.5), fDirection(0.0) {
  // Set at once, since a source being created has no earlier state to fade from.
  fSwitch.SetBooleanImmediate(on != 0);
}

TDistantLightPollutionSource::TDistantLightPollutionSource(const LStr255& name, unsigned char on, double direction,
                                                           double intensity)
    : fName(name), fIntensity(intensity), fDirection(direction) {
  fSwitch.SetBooleanImmediate(on != 0);
}

TDistantLightPollutionSource::~TDistantLightPollutionSource() = default;

// Joins prefix, position and field text, so position 12 puts the digits 12 between the two texts.
// It returns `outLabel` itself, which lets callers build the key inside the call that uses it,
// with one string reused for every field.
LStr255& TDistantLightPollutionSource::CreateLabel(SInt16 list, SInt16 item, LStr255& outLabel, long position) {
  outLabel = LStr255(list, kDistantSourcePrefixItem);
  const std::string digits = std::to_string(position);
  outLabel.Append(digits.data(), UInt8(digits.size()));
  const LStr255 field(list, item);
  outLabel.Append(field.ConstTextPtr(), field.Length());
  return outLabel;
}

void TDistantLightPollutionSource::ReadFromValueList(TValueList* list, long position) {
  if (list == nullptr) return;
  LStr255 key;
  list->Get(CreateLabel(kDistantSourceKeyStrings, kDistantSourceNameItem, key, position), fName);
  // Kept before reading, because GetDouble writes straight into the fields and the comparison
  // below needs the former values.
  const double oldDirection = fDirection;
  const double oldIntensity = fIntensity;
  list->GetDouble(CreateLabel(kDistantSourceKeyStrings, kDistantSourceDirectionItem, key, position), fDirection);
  list->GetDouble(CreateLabel(kDistantSourceKeyStrings, kDistantSourceIntensityItem, key, position), fIntensity);
  unsigned char on = false;
  // Without a stored switch the name, direction and intensity just read still hold, but the switch
  // stays as it was.
  if (!list->GetBoolean(CreateLabel(kDistantSourceKeyStrings, kDistantSourceSwitchItem, key, position), on)) return;
  // A changed name alone does not touch the switch. A new direction or intensity sets it again
  // even if it is on both before and after.
  if ((on != 0) == fSwitch.GetBoolean() && oldDirection == fDirection && oldIntensity == fIntensity) return;
  // A fade needs a situation to run in; without this product, a top document or its situation the
  // switch jumps to its state.
  TCorvantisDoc* top = TProduct::GetProduct(true)->GetIsLumenvault() ? TCorvantisDoc::GetTopDocument() : nullptr;
  if (top != nullptr && top->GetSituation() != nullptr)
    fSwitch.SetBooleanWithFade(on != 0, top->GetSituation(), nullptr);
  else
    fSwitch.SetBooleanImmediate(on != 0);
}

void TDistantLightPollutionSource::WriteToValueList(TValueList* list, long position) const {
  if (list == nullptr) return;
  LStr255 key;
  list->Set(CreateLabel(kDistantSourceKeyStrings, kDistantSourceNameItem, key, position), fName, true);
  list->SetBoolean(CreateLabel(kDistantSourceKeyStrings, kDistantSourceSwitchItem, key, position), fSwitch.GetBoolean(),
                   true);
  list->SetDouble(CreateLabel(kDistantSourceKeyStrings, kDistantSourceDirectionItem, key, position), fDirection, 1, 18,
                  true);
  list->SetDouble(CreateLabel(kDistantSourceKeyStrings, kDistantSourceIntensityItem, key, position), fIntensity, 1, 18,
                  true);
}

bool TDistantLightPollutionSource::ReadList(TValueList* list, List& sources) {
  if (list == nullptr) return false;
  SInt32 count = 0;
  // The count is outside input: no more sources than the list could hold keys for.
  if (!GetStoredCount(*list, LStr255(kDistantSourceKeyStrings, kDistantSourceCountItem), count)) return false;
  // Surplus sources are destroyed here: with 5 held and a count of 3, the last two go, and
  // pointers to them must not be used afterwards.
  if (SInt32(sources.size()) > count) sources.resize(size_t(count));
  for (SInt32 n = 1; n <= count; ++n) {
    // New sources start switched off, so one stored as on counts as a change and can fade in.
    if (SInt32(sources.size()) < n) sources.push_back(std::make_unique<TDistantLightPollutionSource>(false));
    // Sources already held are updated in place, which keeps pointers to them valid and gives the
    // fade its old values to compare with.
    sources[size_t(n - 1)]->ReadFromValueList(list, n);
  }
  return true;
}

void TDistantLightPollutionSource::WriteList(TValueList* list, const List& sources) {
  if (list == nullptr) return;
  // The count must match the groups written below, since ReadList takes it as the number of
  // sources to read.
  list->SetInt32(LStr255(kDistantSourceKeyStrings, kDistantSourceCountItem), SInt32(sources.size()), true);
  for (size_t n = 1; n <= sources.size(); ++n) sources[n - 1]->WriteToValueList(list, long(n));
}
