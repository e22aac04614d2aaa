#pragma once
// The data browser of the location list ('DatB'): type-ahead searches the sorted column, the
// delete key removes the selected place after asking, and it broadcasts 20550 when a row is
// opened by a double click. While it is shown, so are the window's remove and panorama
// buttons.

#include "foundation/system/LBroadcaster.h"
#include "ui/browser/TDataBrowser.h"

class TLocationListView;

class TLocationBrowser : public TDataBrowser, public LBroadcaster {
 public:
  static constexpr OSType class_ID = 'LoBr';
  static constexpr MessageT msg_RowOpened = 20550;

  explicit TLocationBrowser(LStream* stream);
  ~TLocationBrowser() override;

  void ShowSelf() override;
  void HideSelf() override;
  void DeleteKeyHit() override;
  void DoAddChar(unsigned char c) override;

  TLocationListView* fListView = nullptr;  // not owned
};
