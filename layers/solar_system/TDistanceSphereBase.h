#pragma once
// The entries of a body's distance spheres: TDistanceSphereBase is what spheres and groups
// share (their name, switches and the drawing's bookkeeping, in TDistanceSphereItem); the
// kinds are TDistanceSphereGroup, TDistanceSphere, TSituationVariableDistanceSphere and the
// Earth's TRadioDistanceSphere.
//
// Value-list form: each entry is one value-list entry of comma-separated fields, named from
// string list 10176 (index 13, the body number n, the kind's index, "_" and the entry number
// m): 15 a sphere, 16 a group, 17 a sphere's label.

#include <string>

#include "bodies/TDistanceSphereItem.h"
#include "bodies/TFadingBoolean.h"

class LStr255;
class TValueList;

// String list of the entry names, and the indexes of the kinds.
constexpr SInt16 kSphereEntryStrings = 10176;
constexpr SInt16 kSpherePrefix = 13, kSphereTotalsField = 14, kSphereField = 15, kSphereGroupField = 16,
                 kSphereLabelField = 17;
// The longest name an entry keeps, bytes.
constexpr std::size_t kLongestSphereName = 255;

class TDistanceSphereBase : public TDistanceSphereItem {
 public:
  TDistanceSphereBase();
  ~TDistanceSphereBase() override;

  // Name empty, pass stamps 0, draw label and label pending on, not owned, drawn, editable.
  virtual void UseDefaults();
  // Reads entry m of body n; true when the entry was found.
  virtual bool ReadFromValueList(const TValueList* list, long n, long m) = 0;
  // Writes entry i (sphere) or m (group) of body n; the number of spheres written.
  virtual long WriteToValueList(TValueList* list, long n, long i, long m, unsigned char withChildren) const = 0;
  bool GetIsOwnedBySituation() const override { return fOwnedBySituation; }
  virtual void SetIsOwnedBySituation(unsigned char owned) { fOwnedBySituation = owned != 0; }
  bool GetDraw() const override { return fDraw.GetBoolean(); }
  // A new state: fade level 1 for on, 0 for off, no fade running.
  virtual void SetDraw(unsigned char draw) { fDraw = TFadingBoolean(draw != 0); }
  virtual void SetGroup(class TDistanceSphereGroup*) {}
  virtual bool GetEditable() const { return fEditable; }
  virtual void SetEditable(unsigned char editable) { fEditable = editable != 0; }
  bool GetDrawLabel() const override { return fDrawLabel; }
  virtual void SetDrawLabel(unsigned char draw) { fDrawLabel = draw != 0; }
  // Name, draw state, label switch, ownership and editable flag of another entry; nothing
  // for null.
  virtual void Copy(const TDistanceSphereBase* source);

  const std::string& GetName() const override { return fName; }
  // Cut to the longest name kept.
  void SetName(const std::string& name);
  const TFadingBoolean& GetDrawState() const { return fDraw; }
  TFadingBoolean& GetDrawState() { return fDraw; }

  // The entry name of a kind for body n and entry m.
  static LStr255 EntryName(SInt16 kindField, long n, long m);

 protected:
  std::string fName;
  bool fDrawLabel = true;
  bool fOwnedBySituation = false;
  TFadingBoolean fDraw{true};
  bool fEditable = true;
};
