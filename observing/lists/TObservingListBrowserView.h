#pragma once
// TObservingListBrowserView: the upper view of the planner panel: the browser of all
// observing lists ('LstB') with the buttons that make a new list ('NewL') and delete the
// selected one ('DelL'). Bound to a scene it sets the browser up, loads every file of the
// lists' folder (filling a missing folder with the shipped lists first) and selects the
// first list. The lists' objects are made when first asked for, and the session browser is
// filled with the first list's when the panel is first seen, so that a new sky window does
// not wait for catalogue look-ups in a hidden panel.

#include <memory>

#include "foundation/system/LListener.h"
#include "render/LView.h"
#include "scene/TSceneAssociationMixin.h"

class TFirstShowTask;
class TNeoPlannerPanel;

class TObservingListBrowserView : public LView, public TSceneAssociationMixin, public LListener {
 public:
  static constexpr OSType class_ID = 'OlbV';
  static constexpr PaneIDT kListsPane = 'LstB', kNewPane = 'NewL', kDeletePane = 'DelL', kFramePane = 'dbF1';

  explicit TObservingListBrowserView(LStream* stream);
  ~TObservingListBrowserView() override;

  void FinishCreateSelf() override;
  void ListenToMessage(const TMessage* message) override;
  void SetScene(TScene* scene) override;

  // Makes a row of every file of the lists' folder.
  void AddObservingListsToBrowser();
  // The filling of the session browser with the selected list that waits for the panel to
  // show (null before the first binding).
  TFirstShowTask* GetFirstFill() const { return fFirstFill.get(); }

  TNeoPlannerPanel* fPlannerPanel = nullptr;  // not owned

 private:
  void EnableDeleteButton();
  void FillSessionWithSelectedList();

  std::unique_ptr<TFirstShowTask> fFirstFill;
};
