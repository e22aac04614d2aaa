#pragma once
// TSFOBrowser ('sfDB'): the data browser of the surface-features panel. Rows are found by
// typing their beginning; the typed text shows in the window's 'Nice' pane when it has one.
// The delete key deletes nothing.

#include "foundation/system/LBroadcaster.h"
#include "ui/browser/TDataBrowser.h"

class TSFOBrowser : public TDataBrowser, public LBroadcaster {
 public:
  static constexpr OSType class_ID = 'sfDB';

  explicit TSFOBrowser(LStream* stream);
  ~TSFOBrowser() override;

  void DoAddChar(unsigned char c) override;
};
