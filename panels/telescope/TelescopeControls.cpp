/*
 * Small helpers that set a control's state, label and help text and pass command-status questions
 * on to UPlugins.
 */
#include "panels/telescope/TelescopeControls.h"

#include "framework/LHelpTagAttachment.h"
#include "plugins/UPlugins.h"

namespace telescope_controls {

void EnableIf(LPane* pane, bool enabled) {
  if (pane == nullptr) return;
  if (enabled) pane->Enable();
  else pane->Disable();
}

void SetLabel(LPane* pane, SInt16 item) {
  if (pane != nullptr) pane->SetDescriptor(LStr255(kStrings, item));
}

void SetHelp(LPane* pane, SInt16 item) {
  if (pane != nullptr && item > 0) LHelpTagAttachment::SetHelpText(pane, kHelpStrings, item);
}

bool Enabled(TPlugin* plugin, CommandT command) { return UPlugins::IsCommandEnabled(plugin, command); }

bool Marked(TPlugin* plugin, CommandT command) {
  bool enabled = false, marked = false;
  // Both answers come from one call; only the mark is used here. It starts as false, so it stays
  // unmarked unless the call sets it.
  UPlugins::AskCommandStatus(plugin, command, enabled, marked);
  return marked;
}

}  // namespace telescope_controls
