#pragma once
// TVLGPanel ('VLGp'): the side panel of the show-control program's shows on the dome
// controller: its browser ('SHBr') lists the groups and showlets with their buttons, times
// and states. Binding it to a scene sets up the browser's four columns.

#include "side_panels/TPanel.h"

class LWindow;
class TShowletBrowser;

class TVLGPanel : public TPanel {
 public:
  static constexpr OSType class_ID = 'VLGp';
  static constexpr PaneIDT kBrowserPane = 'SHBr';
  // Column titles and help texts: string lists 10155 and 10205, items 86 to 89.
  static constexpr SInt16 kColumnTitleStrings = 10155, kColumnHelpStrings = 10205;

  explicit TVLGPanel(LStream* stream);
  ~TVLGPanel() override;

  void FinishCreateSelf() override;
  LCommander* GetTargetWeShouldUse() override;
  void SetScene(TScene* scene) override;

  TShowletBrowser* GetBrowser() const { return fBrowser; }

  // The dome controller's sky window: the shows window (layout 961) beside it, closed with
  // it, its panel bound to the scene. Null without a window or a layout.
  static TVLGPanel* AddToControllerSkyWindow(LWindow* skyWindow, TScene* scene);
  static constexpr ResIDT kWindowLayout = 961;

 private:
  TShowletBrowser* fBrowser = nullptr;  // a sub-pane
};
