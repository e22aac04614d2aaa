#include "side_panels/TPanelServices.h"

namespace {
TPanelServices* sInstalled = nullptr;
}  // namespace

TPanelServices::~TPanelServices() = default;

bool TPanelServices::AnimateUserInterface() { return false; }

bool TPanelServices::UniformPanelWidth() { return true; }

bool TPanelServices::IsFirstRun() { return false; }

SInt16 TPanelServices::SidePanelWidth() { return 0; }

void TPanelServices::KeepSidePanelWidth(SInt16) {}

bool TPanelServices::ShowScrollBars() { return false; }

void TPanelServices::KeepShowScrollBars(bool) {}

void TPanelServices::Set(TPanelServices* services) { sInstalled = services; }

TPanelServices& TPanelServices::Get() {
  static TPanelServices defaults;
  return sInstalled != nullptr ? *sInstalled : defaults;
}
