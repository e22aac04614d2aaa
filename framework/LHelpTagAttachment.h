#pragma once
// LHelpTagAttachment: a pane's help text, carried as an attachment that the pane owns, so
// that any pane can have one without a field of its own and the text goes with the pane.
// It acts on no message; the help tags (LHelpTags) read it when the pointer rests on the
// pane or on a pane inside it.

#include "foundation/strings/LString.h"
#include "render/LAttachment.h"

class LPane;

class LHelpTagAttachment : public LAttachment {
 public:
  explicit LHelpTagAttachment(const LStr255& text);

  const LStr255& GetText() const { return fText; }
  void SetText(const LStr255& text) { fText = text; }

  // Gives the pane its help text (one attachment a pane, added the first time); an empty
  // text leaves the pane without help. Nothing for a null pane.
  static void SetHelpText(LPane* pane, const LStr255& text);
  // The text (listID, index) of the string lists.
  static void SetHelpText(LPane* pane, SInt16 listID, SInt16 index);
  // The pane's own help text, when it has a non-empty one.
  static bool GetHelpText(const LPane* pane, LStr255& text);

 protected:
  void ExecuteSelf(MessageT message, void* ioParam) override;

 private:
  static LHelpTagAttachment* Find(const LPane* pane);

  LStr255 fText;
};
