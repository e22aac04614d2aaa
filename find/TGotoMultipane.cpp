/*
 * Carries the sky position across a change of panel: the outgoing panel's fields are read before
 * the base class switches, and the incoming panel converts the vector and writes its own fields.
 */
#include "find/TGotoMultipane.h"

#include "foundation/geometry/TCartesian.h"
#include "find/TGotoPanelBase.h"

TGotoMultipane::TGotoMultipane(LStream* stream) : LMultiPanelView(stream) {}

TGotoMultipane::~TGotoMultipane() = default;

TGotoPanelBase* TGotoMultipane::GetCurrentGotoPanel() const {
  LView* panel = GetCurrentPanel();
  return panel != nullptr ? dynamic_cast<TGotoPanelBase*>(panel->FindPaneByID(TGotoPanelBase::kPanelPane)) : nullptr;
}

void TGotoMultipane::SwitchToPanel(UInt16 index, bool deleteOld) {
  TCartesian position;  // the zero vector when no panel is shown
  CoordinateSystemEnum system = kJ2000Coordinates;
  TGotoPanelBase* old = GetCurrentGotoPanel();
  // Must come before the base switch, since afterwards GetCurrentGotoPanel finds the new panel.
  if (old != nullptr) old->GetPosition(position, system);
  const UInt16 before = GetCurrentIndex();
  LMultiPanelView::SwitchToPanel(index, deleteOld);
  // An unchanged index means no other panel came up, so the fields keep their text as typed.
  if (GetCurrentIndex() == before) return;
  if (TGotoPanelBase* now = GetCurrentGotoPanel()) now->SetPosition(position, system);
}
