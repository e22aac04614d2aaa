#include "observing/log/TLogView.h"

#include <memory>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "equipment/TEquipment.h"
#include "equipment/TEquipmentLists.h"
#include "equipment/TFocalPointBase.h"
#include "equipment/TTelescope.h"
#include "foundation/files/LFile.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/valuelists/TValueListFormat.h"
#include "location/TLocation.h"
#include "observing/enclosures/TEnclosure.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"

namespace {

constexpr long kTelescopes = 1, kEyepieces = 2, kBarlows = 3, kReducers = 4, kFinders = 5, kCCDs = 6, kDSLRs = 7,
               kBinoculars = 8, kFilters = 9;
constexpr short kDateDigits = 18;

}  // namespace

TValueList* TLogView::CreateNewLogValueList(TLogEnclosure* entry, TScene* scene, TSelection* object) {
  auto list = std::make_unique<TValueList>(1, 2);
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  if (object != nullptr) object->WriteToValueList(list.get(), 1);
  list->SetDouble(kLogStrings, kDateItem, entry != nullptr ? entry->fDate : 0.0, 1, kDateDigits, 0);
  if (situation != nullptr && situation->GetLocation() != nullptr)
    situation->GetLocation()->WriteToValueList(list.get());
  list->fRecording = true;
  list->SetDouble(kLogStrings, kDurationItem, kNewDuration, 1, kDateDigits, 0);
  list->SetInt16(kLogStrings, kSeeingItem, kNewSeeing, 0);
  list->SetInt16(kLogStrings, kTransparencyItem, kNewTransparency, 0);

  const std::vector<const TEquipment*> telescopes = EquipmentLists::UserList(kTelescopes);
  EquipmentLists::WriteEquipmentToValueList(*list, telescopes);
  // Every eyepiece and camera once for every telescope, linked to it; the numbers of a kind
  // run on from one telescope to the next.
  long next[3] = {1, 1, 1};
  const long focalKinds[3] = {kEyepieces, kCCDs, kDSLRs};
  std::vector<const TEquipment*> focal[3];
  for (int k = 0; k < 3; ++k) focal[k] = EquipmentLists::UserList(focalKinds[k]);
  for (const TEquipment* telescope : telescopes) {
    auto* scope = dynamic_cast<TTelescope*>(const_cast<TEquipment*>(telescope));
    for (int k = 0; k < 3; ++k) {
      for (const TEquipment* item : focal[k])
        if (auto* point = dynamic_cast<TFocalPointBase*>(const_cast<TEquipment*>(item))) point->SetTelescope(scope);
      next[k] = EquipmentLists::WriteEquipmentToValueList(*list, focal[k], next[k]);
    }
  }
  for (auto& items : focal)
    for (const TEquipment* item : items)
      if (auto* point = dynamic_cast<TFocalPointBase*>(const_cast<TEquipment*>(item))) point->SetTelescope(nullptr);

  for (long kind : {kBarlows, kReducers, kFinders, kBinoculars})
    EquipmentLists::WriteEquipmentToValueList(*list, EquipmentLists::UserList(kind));
  // Filters and other equipment share one run of numbers.
  EquipmentLists::WriteEquipmentToValueList(*list, EquipmentLists::UserList(kFilters));
  list->fRecording = false;
  return list.release();
}

bool TLogView::WriteEntryFile(TValueList& list, LFile& file) {
  const std::string text = ValueListText::MakeText(list, ValueListText::kStringList, 7);
  return UFileUtilities::SafeSaveData(file, text.data(), long(text.size())) == noErr;
}

long TLogView::DurationMinutes(double days) { return long(days * 1440.0); }

double TLogView::DurationDays(long minutes) { return double(minutes) * (1.0 / 1440.0); }

TLogView::Fields TLogView::ReadFields(const TValueList& list) {
  Fields fields;
  double days = 0.0;
  list.GetDouble(kLogStrings, kDurationItem, days);
  fields.minutes = DurationMinutes(days);
  list.GetInt16(kLogStrings, kSeeingItem, fields.seeing);
  list.GetInt16(kLogStrings, kTransparencyItem, fields.transparency);
  return fields;
}

void TLogView::WriteFields(TValueList& list, const Fields& fields) {
  list.SetDouble(kLogStrings, kDurationItem, DurationDays(fields.minutes), 1, kDateDigits, 0);
  list.SetInt16(kLogStrings, kSeeingItem, fields.seeing, 0);
  list.SetInt16(kLogStrings, kTransparencyItem, fields.transparency, 0);
}
