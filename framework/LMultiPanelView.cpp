/*
 * Keeps a list of layout ids, each paired with a panel pointer, and turns a broadcast number into
 * a change of the visible panel. ListenToMessage passes the number to SwitchToPanel, which hides
 * the old panel, moves the current index and calls ShowPanel. That goes through CreatePanel, so a
 * panel is built on its first showing and reused afterwards. A null pointer in an entry means not
 * built, so code that deletes a panel must also clear its entry.
 */
#include "framework/LMultiPanelView.h"

#include <algorithm>

#include "foundation/files/LStream.h"
#include "foundation/system/TMessage.h"
#include "framework/UReanimator.h"
#include "platform/LException.h"

LMultiPanelView::LMultiPanelView() = default;

LMultiPanelView::LMultiPanelView(LStream* stream) : LView(stream) {
  if (stream == nullptr) return;
  fSwitchMessage = stream->ReadInt32();
  const SInt16 count = stream->ReadInt16();
  for (SInt16 i = 0; i < count; ++i) fPanels.push_back(Entry{stream->ReadInt16(), nullptr});
}

// The panels are sub-panes and go with the view.
LMultiPanelView::~LMultiPanelView() = default;

LView* LMultiPanelView::GetPanel(UInt16 index) const {
  if (index == 0 || index > fPanels.size()) return nullptr;
  return fPanels[index - 1].panel;
}

UInt16 LMultiPanelView::FindPanel(const LView* panel) const {
  // Entries not yet built hold null, so a null argument would otherwise match the first of them.
  if (panel == nullptr) return 0;
  for (std::size_t i = 0; i < fPanels.size(); ++i)
    if (fPanels[i].panel == panel) return UInt16(i + 1);
  return 0;
}

ResIDT LMultiPanelView::GetPanelLayoutID(UInt16 index) const {
  if (index == 0 || index > fPanels.size()) return 0;
  return fPanels[index - 1].layoutID;
}

void LMultiPanelView::ClearPanelEntry(UInt16 index) {
  if (index == 0 || index > fPanels.size()) return;
  fPanels[index - 1].panel = nullptr;
}

LView* LMultiPanelView::CreatePanel(UInt16 index) {
  if (index == 0 || index > fPanels.size()) return nullptr;
  Entry& entry = fPanels[index - 1];
  if (entry.panel != nullptr) return entry.panel;
  if (entry.layoutID == 0) return nullptr;
  LView* panel = nullptr;
  try {
    panel = UReanimator::CreateView(entry.layoutID, this, fPanelCommander);
  } catch (const LException&) {
    // The entry stays null, so a later call tries the layout again.
    return nullptr;
  }
  if (panel == nullptr) return nullptr;
  // A layout's panel is made shown; it appears only when switched to.
  panel->Hide();
  fPanels[index - 1].panel = panel;
  return panel;
}

void LMultiPanelView::CreateAllPanels() {
  for (UInt16 i = 1; i <= fPanels.size(); ++i) CreatePanel(i);
}

LView* LMultiPanelView::ShowPanel(UInt16 index) {
  LView* panel = CreatePanel(index);
  if (panel != nullptr) panel->Show();
  return panel;
}

void LMultiPanelView::SwitchToPanel(UInt16 index, bool deleteOld) {
  if (index > fPanels.size() || index == fCurrentIndex) return;
  if (LView* old = GetCurrentPanel(); old != nullptr) {
    old->Hide();
    if (deleteOld) {
      // Cleared before the delete so that the list does not keep a dead pointer; the layout id
      // stays, and the panel can be built again.
      ClearPanelEntry(fCurrentIndex);
      delete old;
    }
  }
  // The index moves before the panel is made and stays moved if making it fails; GetCurrentPanel
  // is then null.
  fCurrentIndex = index;
  if (index != 0) ShowPanel(index);
}

void LMultiPanelView::AddPanel(ResIDT layoutID, LView* panel, UInt16 where) {
  // With three panels, where 2 gives at 1, in front of the old second panel; 0, 4 and kLastPanel
  // give 3, the end.
  const std::size_t at = (where == 0 || where > fPanels.size()) ? fPanels.size() : std::size_t(where - 1);
  fPanels.insert(fPanels.begin() + std::ptrdiff_t(at), Entry{layoutID, panel});
  // The current panel keeps its place in the list.
  if (fCurrentIndex != 0 && at < fCurrentIndex) ++fCurrentIndex;
  if (panel == nullptr) return;
  panel->PutInside(this);
  if (UInt16(at + 1) != fCurrentIndex) panel->Hide();
}

void LMultiPanelView::ListenToMessage(const TMessage* message) {
  if (message == nullptr || fSwitchMessage == msg_Nothing || message->GetMessage() != fSwitchMessage) return;
  const TMessage::ValueT value = message->GetValue();
  // Indices are 16 bits wide: unchecked, a value of 65537 would wrap to 1 and bring up the first
  // panel.
  if (value < 0 || value > 0xFFFF) return;
  SwitchToPanel(UInt16(value), false);
}
