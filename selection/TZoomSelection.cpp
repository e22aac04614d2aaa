#include "selection/TZoomSelection.h"

#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"

TZoomSelection::TZoomSelection(double widthDegrees, double heightDegrees) : fWidth(widthDegrees), fHeight(heightDegrees) {}

bool TZoomSelection::AreEqual(const TSelection* other) const {
  const auto* zoom = dynamic_cast<const TZoomSelection*>(other);
  return zoom != nullptr && zoom->fWidth == fWidth && zoom->fHeight == fHeight;
}

void TZoomSelection::GetBestFieldOfView(TScene*, double& width, double& height) const {
  if (IsStandardField()) return;
  width = fWidth * kRadiansPerDegree;
  height = fHeight * kRadiansPerDegree;
}

namespace {

// Fields of the selection keys (string list 10107): the field in degrees.
constexpr SInt16 kWidthField = 39;
constexpr SInt16 kHeightField = 40;
constexpr char kDoubleStyle = 1;
constexpr short kDoubleDigits = 18;

const bool kRegistered = (TSelection::RegisterClass(kZoomSelectionClassID, &TZoomSelection::Read), true);

}  // namespace

void TZoomSelection::WriteToValueList(TValueList* list, long number) const {
  if (list == nullptr) return;
  TSelection::WriteToValueList(list, number);
  LStr255 key;
  list->SetDouble(CreateLabel(kSelectionKeyStrings, kWidthField, key, number), fWidth, kDoubleStyle, kDoubleDigits,
                  0);
  list->SetDouble(CreateLabel(kSelectionKeyStrings, kHeightField, key, number), fHeight, kDoubleStyle,
                  kDoubleDigits, 0);
}

TSelection* TZoomSelection::Read(const TValueList& list, long number) {
  (void)kRegistered;
  LStr255 key;
  double width = -1.0;
  double height = -1.0;
  list.GetDouble(CreateLabel(kSelectionKeyStrings, kWidthField, key, number), width);
  list.GetDouble(CreateLabel(kSelectionKeyStrings, kHeightField, key, number), height);
  auto* zoom = new TZoomSelection(width, height);
  zoom->ReadBaseFromValueList(list, number);
  return zoom;
}
