/*
 * Holds a row's title, type and group and gives the base behaviour that kinds of row override. The
 * widest text is made on demand and kept, while the array of atoms is torn down by one static
 * method.
 */
#include "selection/TInfoAtom.h"

#include "foundation/containers/TArray.h"
#include "time/OstrelDateTimeRec.h"
#include "time/UTimeFormatting.h"

namespace {

constexpr UInt32 kDateTimeGroup = 8;
constexpr UInt32 kDateTimeRow = 6700;
constexpr UInt32 kJulianDateRow = 6760;

}  // namespace

TInfoAtom::TInfoAtom(UInt32 type, UInt32 group, const LStr255& title) : fTitle(title), fType(type), fGroup(group) {}

TInfoAtom::~TInfoAtom() = default;

void TInfoAtom::GetTitleString(LStr255& out) const { out = fTitle; }

void TInfoAtom::GetDescriptorString(LStr255&, TScene*, bool) {}

void TInfoAtom::WriteAsXML(std::string& out) { out = "<atom/>"; }

void TInfoAtom::GetMaxString(LStr255& out) {
  // Text given through SetMaxString is never replaced, and rows outside these two types return
  // whatever was set, possibly nothing.
  if (fGroup == kDateTimeGroup && fMaxString.Length() == 0) {
    if (fType == kDateTimeRow) {
      // The widest date and time the clock shows: a five-digit year and two-digit fields.
      OstrelDateTimeRec widest;
      widest.year = 20000;
      widest.month = 12;
      widest.day = 28;
      widest.hour = 22;
      widest.minute = 50;
      widest.second = 50;
      widest.dayOfWeek = 3;
      UTimeFormatting::Civil2String(widest, fMaxString, 0, UTimeFormatting::kUniversalTimeFormat);
    } else if (fType == kJulianDateRow) {
      fMaxString = "00000000.00000";
    }
  }
  out = fMaxString;
}

void TInfoAtom::DeleteInfoAtomArray(TArray<TInfoAtom*>*& atoms) {
  if (atoms == nullptr) return;
  // Each atom leaves the array before it is deleted. The pointer is taken by reference, so the
  // caller's copy is nulled and a second call does nothing.
  TInfoAtom* atom = nullptr;
  while (atoms->RemoveLastItem(atom)) delete atom;
  delete atoms;
  atoms = nullptr;
}
