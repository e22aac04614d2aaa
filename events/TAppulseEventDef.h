#pragma once
// TAppulseEventDef: one appulse definition: a first object, a second object (or, with the
// every-object word, every object of the second type), and the largest separation that
// counts as an appulse. Definitions are read from the appulse definitions file, a value list
// in the data folder, under numbered keys ("@1" the number, "@2" the field word of string
// list 10303); the appulse search looks for the enabled ones.

#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class TValueList;

using ObjectType = UInt32;

// String lists of the definitions: the key template and field words, and the descriptions.
constexpr SInt16 kAppulseKeyStrings = 10303;
constexpr SInt16 kAppulseKeyTemplateItem = 1;
constexpr SInt16 kAppulseEveryObjectItem = 7;
constexpr SInt16 kAppulseStrings = 10302;

class TAppulseEventDef {
 public:
  TAppulseEventDef() = default;

  // The six fields of definition n; false (fields read so far kept) as soon as a required
  // one (the names and types) is missing or empty. A missing separation stays 0, a missing
  // enabled flag leaves the definition on.
  bool ReadFromValueList(const TValueList* list, long n);
  // "@1 within @2 of @3" (string list 10302 item 2) with the second object's name (or the
  // type's name when it stands for every object of its type), the separation and the first
  // object's name.
  void GetEventDescription(LStr255& out) const;
  // Whether the second name is the every-object word.
  bool MeansEveryObject() const;

  LStr255 fFirstObjectName;
  ObjectType fFirstObjectType = 'xxxx';
  LStr255 fSecondObjectName;
  ObjectType fSecondObjectType = 'xxxx';
  double fMaxSeparation = 0.0;  // degrees
  bool fEnabled = true;
};
