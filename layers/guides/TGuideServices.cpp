#include "layers/guides/TGuideServices.h"

namespace {
TGuideServices gStandIn;
TGuideServices* gInstalled = nullptr;
}  // namespace

TGuideServices& TGuideServices::Get() { return gInstalled != nullptr ? *gInstalled : gStandIn; }

void TGuideServices::Set(TGuideServices* services) { gInstalled = services; }
