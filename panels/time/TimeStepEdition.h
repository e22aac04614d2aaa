#pragma once
// What the time-step control and the flow buttons ask of the edition profile.

#include "foundation/system/TProduct.h"

namespace timestep {

// The Harborview edition: no unit dialog, no clicks on the step's sub-fields, and choosing a
// unit leaves the flow alone.
inline bool IsHarborview() {
  const TProduct* product = TProduct::GetProduct(false);
  return product != nullptr && product->GetProductChar() == 'i';
}

inline bool HasCobaltFeatures() {
  const TProduct* product = TProduct::GetProduct(false);
  return product != nullptr && product->HasCobaltFeatures();
}

// The top of LCD-form text in the toolbar displays, pixels.
inline SInt16 LCDTextTop() {
  const TProduct* product = TProduct::GetProduct(false);
  return product != nullptr ? product->GetLCDTextTop() : SInt16(10);
}

}  // namespace timestep
