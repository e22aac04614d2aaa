#pragma once
// TObservingListView: the lower view of the planner panel: the session browser ('DatB') of
// the chosen list's objects, the buttons that edit the list ('Edit') and export it as text
// ('Expo'), and the filter popup ('Show': all, visible tonight, logged, not logged). Bound to
// a scene it gives the session browser the scene's situation and its columns.
//
// The edit button is enabled while a list is chosen and the planner window can edit it.

#include "foundation/system/LListener.h"
#include "render/LView.h"
#include "scene/TSceneAssociationMixin.h"

class TNeoPlannerPanel;

class TObservingListView : public LView, public TSceneAssociationMixin, public LListener {
 public:
  static constexpr OSType class_ID = 'OlvW';
  static constexpr PaneIDT kSessionPane = 'DatB', kEditPane = 'Edit', kExportPane = 'Expo', kShowPane = 'Show',
                           kFramePane = 'dbF2';
  // Whether the program can edit a list in a planner window (the edit button's state).
  static inline bool sCanEditInPlanner = false;

  explicit TObservingListView(LStream* stream);
  ~TObservingListView() override;

  void FinishCreateSelf() override;
  void ListenToMessage(const TMessage* message) override;
  void SetScene(TScene* scene) override;

  // Enables the buttons and the filter while a list is selected.
  void RefreshControls();

  TNeoPlannerPanel* fPlannerPanel = nullptr;  // not owned
};
