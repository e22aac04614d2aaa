#pragma once
// STAND-IN for the main toolbar's relaying of a sky view's notices to its displays, until the
// main toolbar exists: an invisible pane of the strip that listens to the view's projector,
// its situation and the preferences, and has each display reload (and draw at once when
// its text changed).

#include "foundation/system/LListener.h"
#include "render/LPane.h"

class TScene;
class TFOVDisplay;
class TGazeDirectionDisplay;
class TLocationDisplay;
class TProjector;

class TToolbarDisplaysRelay : public LPane, public LListener {
 public:
  TToolbarDisplaysRelay(TScene* scene, TLocationDisplay* location, TGazeDirectionDisplay* gaze, TFOVDisplay* field);
  ~TToolbarDisplaysRelay() override;

  void ListenToMessage(const TMessage* message) override;

 private:
  TScene* fScene;
  TProjector* fProjector = nullptr;  // the projector listened to
  TLocationDisplay* fLocation;
  TGazeDirectionDisplay* fGaze;
  TFOVDisplay* fField;
};
