#pragma once
// The answer to the orbit editor's question on closing, shown as a sheet on its window: save
// ('ok  ': the body is flagged for writing at quit), don't save ('othr': an existing body
// gets its description back as it was when the window opened, a new body is removed) or
// cancel ('not!': the window stays and a quit under way stops). It lives from the question
// until it handles one of these answers, then deletes itself.

#include <vector>

#include "foundation/files/TCompletionObject.h"

class TOEWindow;

class TOESaveCompletion : public TCompletionObject {
 public:
  explicit TOESaveCompletion(TOEWindow* window);
  ~TOESaveCompletion() override;

  Boolean ObeyCommand(SInt32 answer, void* data) override;
  // S or s saves, D or d doesn't, Escape cancels.
  Boolean HandleKeyPress(const EventRecord& event) override;

  // The question now asked on the window, or null.
  static TOESaveCompletion* FindForWindow(const TOEWindow* window);
  // The window is going: a later answer changes nothing but a quit under way.
  static void ForgetWindow(const TOEWindow* window);

 private:
  TOEWindow* fWindow;  // not owned
  static std::vector<TOESaveCompletion*> sOpen;
};
