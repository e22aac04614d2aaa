#pragma once
// An on/off list of numeric references (the families, groups and filaments of the 3D
// universe's options): every reference on (mode 0), every reference off (mode 1), or
// exactly the references of the on-list (mode 2). The on-list is sorted, holds no
// duplicates and is empty in modes 0 and 1.
//
// Stream form: signed 32-bit mode, signed 32-bit count, then the references. Value-list
// form under a key K: K holds the mode, K + "_" + n (n from 1) the references in on-list
// order, all with mark 0.

#include <vector>

#include "platform/MacTypes.h"

class LStr255;
class LStream;
class TValueList;

class TStateList {
 public:
  enum EMode : SInt32 { kAllOn = 0, kAllOff = 1, kListed = 2 };

  TStateList();  // all off
  virtual ~TStateList();

  bool IsReferenceOn(SInt32 reference) const;
  // The reference at the position (from 1) of the on-list; false in modes 0 and 1 and
  // past the end.
  bool GetReferenceAt(SInt32 position, SInt32& outReference) const;
  void SetToAllOff();
  // Mode 2 with the reference on; with clearFirst the others go off.
  void AddToOnList(SInt32 reference, bool clearFirst);
  // A reference that is off comes on alone; one that is on goes off (mode 1 when none
  // remains on).
  void ToggleSingleReference(SInt32 reference);
  void CopySettings(const TStateList& other);

  void WriteToStream(LStream* stream) const;
  // Every reference read sets mode 2. A count that the stream cannot hold is damaged: it
  // throws LException 'asrt' and the list is left as it was.
  void ReadFromStream(LStream* stream);
  void WriteToValueList(TValueList* list, const LStr255& key) const;
  // Nothing changes when the key is missing.
  void ReadFromValueList(TValueList* list, const LStr255& key);

  EMode GetMode() const { return fMode; }
  const std::vector<SInt32>& GetOnList() const { return fOnList; }

 private:
  void Insert(SInt32 reference);  // keeps the list sorted, without duplicates

  EMode fMode = kAllOff;
  std::vector<SInt32> fOnList;
};
