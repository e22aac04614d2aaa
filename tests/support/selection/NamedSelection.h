#pragma once
// A selection kind for tests: an object known by its name, with an optional magnitude,
// position in space and hour-angle ability. Two are equal when their names are. It writes
// and reads its name under field 31 of the selection keys (and its hour-angle ability under a key of its own); Register() installs its reader.
// Its stream form appends the name (a Pascal string) and the hour-angle ability (a byte).

#include <string>

#include "foundation/files/LStream.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "selection/TSelection.h"

namespace testsupport {

class NamedSelection : public TSelection {
 public:
  static constexpr OSType kClassID = 'tNam';
  static constexpr SInt16 kNameField = 31;

  explicit NamedSelection(std::string name, bool hourAngle = false, bool selectable = true)
      : fName(std::move(name)), fHourAngle(hourAngle), fSelectable(selectable) {}

  TSelection* Clone() const override { return new NamedSelection(*this); }
  OSType GetClassID() const override { return kClassID; }
  bool AreEqual(const TSelection* other) const override {
    auto* named = dynamic_cast<const NamedSelection*>(other);
    return named != nullptr && named->fName == fName;
  }
  bool IsSelectable() const override { return fSelectable; }
  bool CanDisplayHourAngle() const override { return fHourAngle; }
  void GetName(LStr255& out, const TSituation*) const override { out = LStr255(fName.c_str()); }
  void WriteToValueList(TValueList* list, long number) const override {
    TSelection::WriteToValueList(list, number);
    LStr255 key;
    list->Set(CreateLabel(kSelectionKeyStrings, kNameField, key, number), LStr255(fName.c_str()), 0);
    list->SetBoolean(HourAngleKey(key, number), fHourAngle, 0);
  }

  static TSelection* Read(const TValueList& list, long number) {
    LStr255 key;
    LStr255 name;
    if (!list.Get(CreateLabel(kSelectionKeyStrings, kNameField, key, number), name)) return nullptr;
    unsigned char hourAngle = 0;
    list.GetBoolean(HourAngleKey(key, number), hourAngle);
    auto* made = new NamedSelection(ToStdString(name),
                                    hourAngle != 0);
    made->ReadBaseFromValueList(list, number);
    return made;
  }
  void WriteSelf(LStream* stream) const override {
    TSelection::WriteSelf(stream);
    const LStr255 name(fName.c_str());
    stream->WritePString(name);
    stream->WriteBoolean(fHourAngle);
  }
  static TSelection* ReadStream(LStream* stream, SInt32) {
    unsigned char name[256] = {0};
    stream->ReadPString(name);
    NeedBytes(stream, 1);
    const bool hourAngle = stream->ReadBoolean();
    return new NamedSelection(std::string(reinterpret_cast<const char*>(name + 1), name[0]), hourAngle);
  }
  static void Register() {
    TSelection::RegisterClass(kClassID, &Read);
    TSelection::RegisterStreamClass(kClassID, &ReadStream);
  }

  const std::string& Name() const { return fName; }

  // The test kind's own key for its hour-angle ability.
  static LStr255& HourAngleKey(LStr255& key, long number) {
    CreateLabel(kSelectionKeyStrings, kNameField, key, number);
    key.Append("_HourAngle");
    return key;
  }

 protected:
  NamedSelection(const NamedSelection&) = default;

 private:
  std::string fName;
  bool fHourAngle;
  bool fSelectable;
};

}  // namespace testsupport
