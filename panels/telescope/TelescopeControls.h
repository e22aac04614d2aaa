#pragma once
// What the telescope panels share: their texts (string lists 10158 and 3012), and their
// controls found by pane identifier, a missing control being skipped.

#include "foundation/strings/LString.h"
#include "framework/LControl.h"
#include "plugins/api/CorvantisPlugin.h"
#include "render/LView.h"

class TPlugin;

namespace telescope_controls {

constexpr SInt16 kStrings = 10158;  // the panels' texts
constexpr SInt16 kHelpStrings = 3012;
constexpr SInt16 kConnectItem = 1, kDisconnectItem = 2, kNoValueItem = 9, kParkItem = 20, kUnparkItem = 21;
constexpr double kNoValue = -9999.0;

inline LControl* Control(LView* view, PaneIDT id) {
  return view != nullptr ? dynamic_cast<LControl*>(view->FindPaneByID(id)) : nullptr;
}
void EnableIf(LPane* pane, bool enabled);
void SetLabel(LPane* pane, SInt16 item);
void SetHelp(LPane* pane, SInt16 item);
// The plug-in's enabled answer for the command; false without the plug-in.
bool Enabled(TPlugin* plugin, CommandT command);
bool Marked(TPlugin* plugin, CommandT command);

}  // namespace telescope_controls
