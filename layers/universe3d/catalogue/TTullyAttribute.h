#pragma once
// A named set of catalogue galaxies: the filament or the group named on their catalogue
// lines, a family of filaments (from the families folder) or a morphological type. Filaments
// and groups gather the geometry of their members while the catalogue is read: bounding box,
// centroid and luminosity-weighted centre, in the records' frame (supergalactic, light-years).
//
// Stream form (big-endian): index (int32), name and proper name (Pascal strings, empty for
// none), box maximum and minimum (3 doubles each), centroid (3 doubles), member count
// (int32), weighted centre (3 doubles), total luminosity (double): 114 bytes at the least.

#include <memory>

#include "document/TStateList.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class LStream;
class TLanguageTranslator;
class TLocalizer;
class TSelection;

class TTullyAttribute {
 public:
  // The fewest bytes one attribute takes in a stream (both names empty).
  static constexpr SInt32 kSmallestStreamForm = 4 + 1 + 1 + 9 * 8 + 4 + 3 * 8 + 8;

  // An attribute without members; a null name is none.
  TTullyAttribute(SInt32 index, const LStr255* name);
  // Read from a stream; a proper name passes through the translator (context: string list
  // 10107 item 54). Throws what the stream's string reads throw at its end.
  TTullyAttribute(LStream* stream, const TLanguageTranslator* translator);
  virtual ~TTullyAttribute();

  virtual void WriteToStream(LStream* stream) const;

  // Adds a member at p (light-years) of absolute magnitude m.
  void Add3DPointForMaxMin(const TCartesian& p, double absoluteMagnitude);

  // Without combine: the proper name, else the name; with combine and both names, the
  // template of the string list item with "@1" the name and "@2" the proper name. The output
  // is left as it was when the attribute has no name.
  void GetAttributeName(LStr255& outName, bool combine, SInt16 stringList, SInt16 stringIndex) const;

  // A point-in-space selection of the weighted centre, in the location's frame (system 4,
  // AU), named with the combined name (string list 10131 item 5); owned by the caller.
  TSelection* MakeSelection(TLocalizer& localizer) const;

  SInt32 GetIndex() const { return fIndex; }
  const LStr255* GetName() const { return fName.get(); }
  const LStr255* GetProperName() const { return fProperName.get(); }
  void SetName(const LStr255& name) { fName = std::make_unique<LStr255>(name); }
  void SetProperName(const LStr255& name) { fProperName = std::make_unique<LStr255>(name); }
  TStateList* GetMembers() const { return fMembers.get(); }
  void MakeMembers() { fMembers = std::make_unique<TStateList>(); }

  std::unique_ptr<TStateList> fMembers;  // families only: their filament indices
  SInt32 fIndex = 0;
  std::unique_ptr<LStr255> fProperName;
  std::unique_ptr<LStr255> fName;
  TCartesian fBoxMaximum{-1e99, -1e99, -1e99};
  TCartesian fBoxMinimum{1e99, 1e99, 1e99};
  TCartesian fCentroid;
  SInt32 fMemberCount = 0;
  TCartesian fWeightedCentre;
  double fTotalLuminosity = 0.0;
};

// The two orderings of the attribute arrays: by name, and by proper name (an attribute
// without one before every one with one). Names compare byte by byte as unsigned values, a
// common prefix putting the shorter first.
struct TTullyAttributeComparator {
  static int Compare(const TTullyAttribute& a, const TTullyAttribute& b);
  static int CompareToKey(const TTullyAttribute& a, const LStr255& key);
};
struct TTullyAttributeComparatorByName {
  static int Compare(const TTullyAttribute& a, const TTullyAttribute& b);
  static int CompareToKey(const TTullyAttribute& a, const LStr255& key);
};
