#pragma once
// The settings panel of a small-body option set (comets 1100, asteroids 1104, satellites 1105,
// space missions 1111): the set's switch and label controls, which the label options handle,
// and a table of the set's own panes, each changing its field at once and without undo (the
// dialog's OK makes the whole visit one undo step, Cancel puts the sets back). A pane that
// follows a switch is enabled with it, after a refresh and after each change.

#include <vector>

#include "layers/solar_system/OptionsPaneTable.h"

class LView;
class TLabelOptions;
class TMessage;

struct SmallBodyOptionsPanel {
  // A pane enabled while a switch of the set is on.
  struct Enabling {
    SInt32 fDependent;
    const bool* fSwitch;
  };

  SInt32 fLayerSwitchPane;
  SInt32 fLabelGroupPane;
  OptionsPaneTable fPanes;
  std::vector<Enabling> fEnabling;

  // The set's switch and label group panes, the label options' controls, then the table's.
  void Hookup(TLabelOptions& options, LView* view) const;
  // The label options' controls, then each pane of the table and the enabling, without the
  // set hearing the panes' own broadcasts.
  void Refresh(TLabelOptions& options, LView* view) const;
  // What became of a message: a pane of the table took it (or carried nothing it takes), or
  // the label size field held text that is no size, or it is the label options' to handle.
  enum Outcome { kPaneChanged, kRefused, kNotThePanels };
  Outcome Take(const TMessage& message) const;

 private:
  void ApplyEnabling(LView* view) const;
};
