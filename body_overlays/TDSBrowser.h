#pragma once
// TDSBrowser ('dsDB'): the data browser of the distance-spheres window. Selecting a row
// refreshes the window's buttons; the delete key (and the remove button) deletes only an
// editable entry, never the radio sphere or its group.

#include "foundation/system/LBroadcaster.h"
#include "ui/browser/TDataBrowser.h"

class TDistanceSpheresView;

class TDSBrowser : public TDataBrowser, public LBroadcaster {
 public:
  static constexpr OSType class_ID = 'dsDB';

  explicit TDSBrowser(LStream* stream);
  ~TDSBrowser() override;

  void SetView(TDistanceSpheresView* view) { fView = view; }
  TDistanceSpheresView* GetView() const { return fView; }

  void SelectItem(TDataBrowserItem* item) override;
  void DeleteKeyHit() override;

 private:
  TDistanceSpheresView* fView = nullptr;  // not owned
};
