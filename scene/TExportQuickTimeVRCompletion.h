#pragma once
// The completion of the QuickTime VR export's save sheet on the sky window: on save it makes
// the cubic panorama of the scene's view, or the object movie of a body, into the chosen file
// and, when the user's preference asks for it, opens the file afterwards; a movie that could
// not be written is told to the user, removed and never opened. It deletes itself when the
// sheet has ended.

#include "foundation/files/TNavCompletionObject.h"

class TScene;

class TExportQuickTimeVRCompletion : public TNavCompletionObject {
 public:
  // The scene is not owned. With a body (not 0), the sheet saves that body's object movie.
  explicit TExportQuickTimeVRCompletion(TScene* scene, SInt32 body = 0);

  Boolean ObeyCommand(SInt32 command, void* data) override;

 private:
  void DetachFromWindow();

  TScene* fScene;
  SInt32 fBody;
};
