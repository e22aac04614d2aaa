#pragma once
// TEditNotesDialog: the dialog in which the user edits the free notes of a document, kept by
// its situation. Made from layout 1090 (class 'DocN'): the text of several lines 'Note',
// OK (900) and Cancel (901). OK stores the text as the situation's notes and marks the
// document modified, even when the text did not change; Cancel leaves both alone. A dialog
// whose situation goes away first (its document closed) is deleted with it.

#include <memory>

#include "framework/LDialogBox.h"

class TSituation;

class TEditNotesDialog : public LDialogBox {
 public:
  static constexpr OSType class_ID = 'DocN';
  static constexpr ResIDT kLayoutID = 1090;
  static constexpr PaneIDT kNotesPane = 'Note';

  explicit TEditNotesDialog(LStream* stream);
  ~TEditNotesDialog() override;

  static void RegisterClass();
  // The dialog of the situation's notes from its layout, linked to its buttons, a sheet of
  // the window (none: a window of its own), shown with the whole text selected and the
  // caret in it. Null when the layout cannot be made.
  static TEditNotesDialog* Open(TSituation* situation, LWindow* window);

  // Binds the dialog to the situation: the text view takes its notes, the dialog shows, the
  // text view becomes the target with all its text selected.
  void Setup(TSituation* situation);
  void ListenToMessage(const TMessage* message) override;

  TSituation* GetSituation() const { return fSituation; }

 private:
  // Hears the situation's end, so that the dialog never reaches a deleted situation.
  class SituationWatch;

  TSituation* fSituation = nullptr;  // not owned
  std::unique_ptr<SituationWatch> fWatch;
};
