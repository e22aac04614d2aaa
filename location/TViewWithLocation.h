#pragma once
// A view that follows a location and hands it on to those of its direct subpanes that
// follow locations too. The location dialog's panes and the postal-code view are built on
// it. Subpanes are registered in their order in the view; the view does not own them.

#include <vector>

#include "location/TLocationAssociationMixin.h"
#include "platform/MacTypes.h"

class TViewWithLocation : public TLocationAssociationMixin {
 public:
  static constexpr OSType kClassID = 'ViLo';

  TViewWithLocation() = default;
  ~TViewWithLocation() override;

  // Follows the location as any follower does, then gives the same location to every
  // following subpane in order, also when the location did not change (a subpane added
  // since then catches up).
  void SetLocation(TLocation* location) override;

  // A direct subpane that follows locations; null is ignored.
  void AddSubPane(TLocationAssociationMixin* pane);
  void RemoveSubPane(TLocationAssociationMixin* pane);

 private:
  std::vector<TLocationAssociationMixin*> fSubPanes;  // not owned, in pane order
};
