#pragma once
// TOptionsView ('OpVi'): the view of a settings dialog that binds every option set of a
// situation to the controls inside it. It binds to the situation the dialog is being made
// for (sLinkedSituation, set by TOptionsDialog::CreateOptionsDialog while it makes the
// window): each set listens to its controls here and sets them from its state, and the view
// hears the sets' changes (13000), on which every set it listens to sets its controls again,
// so that a change of one set that moves another shows in both. A hidden view, or one that
// stopped listening (a cancelled dialog putting the sets back), refreshes nothing.

#include "foundation/system/LListener.h"
#include "render/LView.h"

class LStream;
class TOptionsList;
class TSituation;

constexpr OSType kOptionsViewClassID = 'OpVi';
constexpr PaneIDT kOptionsViewPaneID = 'OpVi';

class TOptionsView : public LView, public LListener {
 public:
  explicit TOptionsView(LStream* stream);
  ~TOptionsView() override;

  // The situation the next options view binds to; null when no dialog is being made.
  static TSituation* sLinkedSituation;

  void FinishCreateSelf() override;
  void ListenToMessage(const TMessage* message) override;

  TSituation* GetLinkedSituation() const { return fLinkedSituation; }
  // Times the view had its sets refresh their controls (on a change of one of them).
  SInt32 GetRefreshCount() const { return fRefreshCount; }

 private:
  TOptionsList* fOptionList = nullptr;      // not owned: the situation's
  TSituation* fLinkedSituation = nullptr;   // not owned
  SInt32 fRefreshCount = 0;
};
