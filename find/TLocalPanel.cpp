/*
 * Supplies the one mirror formula to both conversion hooks, so the base panel's read and write
 * paths handle azimuth unchanged.
 */
#include "find/TLocalPanel.h"

#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"

namespace {


// 2 pi - longitude, kept in [0, 2 pi) so that north reads 0 and not 360.
double Mirror(double longitude) {
  // fmod keeps the sign of its first operand: longitude 5 pi / 2 gives -pi / 2, which the next
  // line lifts to 3 pi / 2.
  const double mirrored = std::fmod(k2Pi - longitude, k2Pi);
  return mirrored < 0.0 ? mirrored + k2Pi : mirrored;
}

}  // namespace

TLocalPanel::TLocalPanel(LStream* stream) : TGotoPanelBase(stream) {}

TLocalPanel::~TLocalPanel() = default;

void TLocalPanel::ConvertRealWorldToMathematical(TPolar& position) { position.phi = Mirror(position.phi); }

void TLocalPanel::ConvertMathematical2RealWorldAzimuth(TPolar& position) { position.phi = Mirror(position.phi); }
