#pragma once
// The completion of the panorama export's save sheet on the sky window: on save it makes the
// cubic panorama of the scene's view into the chosen file and, when the user's preference
// asks for it, opens the file afterwards; a panorama that could not be written is told to
// the user, removed and never opened. It deletes itself when the sheet has ended.

#include "foundation/files/TNavCompletionObject.h"

class TScene;

class TExportQuickTimeVRCompletion : public TNavCompletionObject {
 public:
  // The scene is not owned.
  explicit TExportQuickTimeVRCompletion(TScene* scene);

  Boolean ObeyCommand(SInt32 command, void* data) override;

 private:
  void DetachFromWindow();

  TScene* fScene;
};
