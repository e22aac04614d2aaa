/*
 * Keeps one pointer to the installed host and, in the base class itself, the plain default
 * answers. Get checks the pointer on each call, so a reference obtained before a Set goes on
 * naming the earlier host.
 */
#include "selection/TSelectionHUDHost.h"

#include "foundation/geometry/FRect.h"
#include "selection/TSelectionSceneHost.h"

namespace {
TSelectionHUDHost* sInstalled = nullptr;
}  // namespace

TSelectionHUDHost::~TSelectionHUDHost() = default;

bool TSelectionHUDHost::CanDrawWithOpenGL(TScene*) { return false; }

void TSelectionHUDHost::Refresh(TScene*) {}

void TSelectionHUDHost::GetOnscreenInfoRect(TScene* scene, FRect& out) {
  TSelectionSceneHost::Get().GetFExtent(scene, out);
}

TPBuffer* TSelectionHUDHost::GetPBuffer(TScene*, const std::string&, UInt32, UInt32, PBufferSetUp) {
  return nullptr;
}

bool TSelectionHUDHost::GetOffscreenDomeText() { return true; }

TSelectionHUDHost& TSelectionHUDHost::Get() {
  static TSelectionHUDHost defaults;
  return sInstalled != nullptr ? *sInstalled : defaults;
}

void TSelectionHUDHost::Set(TSelectionHUDHost* host) { sInstalled = host; }
