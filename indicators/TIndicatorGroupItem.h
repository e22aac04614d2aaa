#pragma once
// TIndicatorGroupItem: the heading of a group of user indicators in the indicator panel
// (those shared by all charts, or the chart's own), with a pop-up button whose menu makes a
// new indicator of a kind and opens its edit dialog; the new indicator joins the group's
// list when the dialog is confirmed.
//
// Whether a group (this or an equipment group) is open is remembered in the preferences
// under string list 10167 item 49 followed by the group's name, for all charts and from one
// run to the next.

#include <vector>

#include "ui/browser/TGroupHeadingPopup.h"

class TIndicatorBase;
class TScene;

class TIndicatorGroupItem : public TGroupHeadingPopup {
 public:
  // Commands of the group's menu.
  enum : SInt32 {
    kNewRectangle = 1010,
    kNewCircle = 1011,
    kNewRigelQuickfinder = 1012,
    kNewTelrad = 1013,
  };

  TIndicatorGroupItem(const LStr255& title, TScene* scene, std::vector<TIndicatorBase*>* indicators);

  void HandleNotification(SInt32 notification) override;
  // A new menu object for every click.
  void RedoPopup() override;
  // Makes a new user indicator of the command's kind, centred in the view, and opens its
  // edit dialog; other commands do nothing.
  void DoCommand(long command);

  std::vector<TIndicatorBase*>* GetIndicators() const { return fIndicators; }
  TScene* GetScene() const { return fScene; }

  // The open state of the group named `name` in the preferences: written on opening and
  // closing, read (and applied to the row) when the row is added to a browser.
  static void RememberOpenState(TDataBrowserItem* row, const LStr255& name, SInt32 notification);

 private:
  TScene* fScene;                             // not owned
  std::vector<TIndicatorBase*>* fIndicators;  // not owned
};
