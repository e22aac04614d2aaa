#pragma once
// The answer to the image editor's delete question, asked in a sheet on the editor: on the
// confirming answer the image goes and the editor closes; otherwise nothing changes and the
// editor stays open. It deletes itself once it has an answer; an editor that goes first
// leaves it an answer that changes nothing.

#include <vector>

#include "foundation/files/TCompletionObject.h"

class TImageEditor;

class TImageDeleteCompletion : public TCompletionObject {
 public:
  explicit TImageDeleteCompletion(TImageEditor* editor);
  ~TImageDeleteCompletion() override;

  Boolean ObeyCommand(SInt32 answer, void* data) override;
  // The editor is going: a later answer changes nothing.
  static void ForgetEditor(const TImageEditor* editor);

 private:
  TImageEditor* fEditor;  // not owned
  static std::vector<TImageDeleteCompletion*> sOpen;
};
