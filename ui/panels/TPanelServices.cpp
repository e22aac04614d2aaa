/*
 * Keeps one replaceable service object for the panels: Set stores a bare pointer without taking
 * ownership, and Get falls back to a shared default object while that pointer is null.
 */
#include "ui/panels/TPanelServices.h"

namespace {
TPanelServices* sInstalled = nullptr;
}  // namespace

TPanelServices::~TPanelServices() = default;

bool TPanelServices::AnimateUserInterface() { return false; }

bool TPanelServices::UniformPanelWidth() { return true; }

bool TPanelServices::IsFirstRun() { return false; }

void TPanelServices::Set(TPanelServices* services) { sInstalled = services; }

TPanelServices& TPanelServices::Get() {
  static TPanelServices defaults;
  return sInstalled != nullptr ? *sInstalled : defaults;
}
