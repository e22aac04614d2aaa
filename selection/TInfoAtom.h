#pragma once
// TInfoAtom: one titled row of information about an object, the observer's location or the
// scene. Makers append atoms to an array (TArray<TInfoAtom*>), which owns them and is
// deleted with DeleteInfoAtomArray; readers ask each atom for its title and, every time they
// draw, for its descriptor text. The type number sorts the rows, and its hundreds group
// them; the group is the info panel's heading the row is shown under.

#include <string>

#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

template <class T>
class TArray;
class TScene;

using AtomTypeT = UInt16;

class TInfoAtom {
 public:
  TInfoAtom(UInt32 type, UInt32 group, const LStr255& title);
  virtual ~TInfoAtom();

  virtual void GetTitleString(LStr255& out) const;
  // The row's present value for the scene, in display forms when the flag is set; the base
  // leaves the string as it is.
  virtual void GetDescriptorString(LStr255& out, TScene* scene, bool displayForm);
  // Whether the value changes from frame to frame (readers ask again before each draw).
  virtual bool GetHasDynamicDescriptor() { return false; }
  // A fixed placeholder; the XML export writes atoms itself.
  virtual void WriteAsXML(std::string& out);

  void SetMaxString(const LStr255& text) { fMaxString = text; }
  // The widest text the row can take: for the date-and-time rows (group 8) of types 6700
  // and 6760 made once when not set.
  void GetMaxString(LStr255& out);

  UInt32 GetType() const { return fType; }
  UInt32 GetGroup() const { return fGroup; }
  UInt32 GetCondition() const { return fCondition; }
  void SetCondition(UInt32 condition) { fCondition = condition; }
  SInt32 GetTitleWidth() const { return fTitleWidth; }
  void SetTitleWidth(SInt32 width) { fTitleWidth = width; }

  // Deletes every non-null atom from the last to the first, then the array, and nulls the
  // pointer; a null pointer is left alone.
  static void DeleteInfoAtomArray(TArray<TInfoAtom*>*& atoms);

 protected:
  UInt32 fCondition = 0;
  SInt32 fTitleWidth = 0;
  LStr255 fTitle;
  LStr255 fMaxString;
  UInt32 fType;
  UInt32 fGroup;
};
