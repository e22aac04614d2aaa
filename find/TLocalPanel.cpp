#include "find/TLocalPanel.h"

#include <cmath>

#include "foundation/geometry/TPolar.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

// 2 pi - longitude, kept in [0, 2 pi) so that north reads 0 and not 360.
double Mirror(double longitude) {
  const double mirrored = std::fmod(kTwoPi - longitude, kTwoPi);
  return mirrored < 0.0 ? mirrored + kTwoPi : mirrored;
}

}  // namespace

TLocalPanel::TLocalPanel(LStream* stream) : TGotoPanelBase(stream) {}

TLocalPanel::~TLocalPanel() = default;

void TLocalPanel::ConvertRealWorldToMathematical(TPolar& position) { position.phi = Mirror(position.phi); }

void TLocalPanel::ConvertMathematical2RealWorldAzimuth(TPolar& position) { position.phi = Mirror(position.phi); }
