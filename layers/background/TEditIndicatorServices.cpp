/*
 * Hands callers the installed services object or, while none is installed, one static default; the
 * size lives in the object, so Set does not carry it over to a newly installed one.
 */
#include "layers/background/TEditIndicatorServices.h"

namespace {
TEditIndicatorServices gDefaults;
TEditIndicatorServices* gInstalled = nullptr;
}  // namespace

TEditIndicatorServices::~TEditIndicatorServices() = default;

void TEditIndicatorServices::GetNewIndicatorSize(double& width, double& height) {
  width = fWidth;
  height = fHeight;
}

void TEditIndicatorServices::SetNewIndicatorSize(double width, double height) {
  fWidth = width;
  fHeight = height;
}

TEditIndicatorServices& TEditIndicatorServices::Get() { return gInstalled != nullptr ? *gInstalled : gDefaults; }

void TEditIndicatorServices::Set(TEditIndicatorServices* services) { gInstalled = services; }
