#pragma once
// The outlines of a catalogue's objects: for objects named in the catalogue's outline file,
// a closed polygon on the sky (J2000), drawn in place of the ellipse of their extent.
//
// The outline file is a value list in the data folder named by the layer name followed by
// string list 10063 item 7. Outlines are numbered i = 1, 2, ...; outline i's object name
// lies under i followed by string list 10146 item 1, and its point j under i, item 2 and j
// (four digits, zero-padded, below 1000): longitude and latitude in degrees and a radius.
// Reading stops at the first missing name or point; an outline of fewer than three points
// is dropped.

#include <memory>
#include <vector>

#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"

class CRGBColor;
class TCustomDI;
class TCustomObject;
class TScene;
class TValueList;

class TObjectOutline {
 public:
  static constexpr SInt16 kKeyStrings = 10146;  // 1 name suffix, 2 point suffix
  static constexpr SInt16 kNameItem = 1;
  static constexpr SInt16 kPointItem = 2;

  explicit TObjectOutline(const LStr255& name = LStr255());
  virtual ~TObjectOutline();

  // The name (when it has none) and the points of outline `number`.
  void ReadFromValueList(TValueList* list, long number);
  // The largest of twice the angle from the centre to each point, and any earlier answer.
  double CalculateAndSetLargestDiameter(TCartesian* centre);
  // A closed line through the points, in the colour faded by `fade` (0 to 1).
  void DrawObjectOutline(TScene* scene, CRGBColor colour, double fade);

  const LStr255& GetName() const { return fName; }
  const std::vector<TPolar>& GetPoints() const { return fPoints; }
  // The record last matched to this outline: a copy, compared by its bytes. (The address of
  // a record says nothing: the layer's walk hands every record over in the same place, and a
  // purged chunk's memory holds other records later.)
  std::unique_ptr<TCustomObject> fObject;

  // The keys of outline `number`: its name, and its point `point`.
  static LStr255 NameKey(long number);
  static LStr255 PointKey(long number, long point);

 private:
  double fLargestDiameter = 0.0;
  LStr255 fName;
  std::vector<TPolar> fPoints;
};

class TObjectOutlinesCache {
 public:
  TObjectOutlinesCache();
  virtual ~TObjectOutlinesCache();

  void ReadFromValueList(TValueList* list);
  // The outline named as the record is (the first in file order), or null.
  TObjectOutline* GetOutlineForObject(const TCustomObject* object, TCustomDI* data);
  long CountOutlines() const { return long(fOutlines.size()); }
  TObjectOutline* GetOutline(long index) const { return fOutlines[std::size_t(index)].get(); }

 private:
  std::vector<std::unique_ptr<TObjectOutline>> fOutlines;
};
