#pragma once
// The base of the location dialog's field panes: it follows the location the dialog edits,
// hands it on to its subpanes that follow locations, and fills its fields again whenever
// the location moves or its time zone changes. The subclass says how the fields show the
// location (Location2Views). A pane 'Cent' stays centred as the pane is resized.

#include "foundation/system/LListener.h"
#include "location/TViewWithLocation.h"
#include "render/LView.h"

class TLDFields : public LView, public TViewWithLocation, public LListener {
 public:
  static constexpr PaneIDT kCentred = 'Cent';
  static constexpr PaneIDT kHelpButton = 'Help';

  explicit TLDFields(LStream* stream);
  ~TLDFields() override;

  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;
  // Stops listening to the location before, follows the new one (and so do the following
  // subpanes), listens to it and fills the fields from it.
  void SetLocation(TLocation* location) override;
  // The location moved, its surface position or its time zone changed: the fields follow.
  void ListenToMessage(const TMessage* message) override;
  virtual void Location2Views() = 0;

 protected:
  // The window's help button ('Help'), when it has one, opens the topic of these fields.
  void SetHelpTopic(const char* topic);
};
