#pragma once
// TIndicatorPanel ('FOVp'): the side panel of a sky window that lists the field-of-view
// indicators of the window's chart in its data browser (pane 'DatB'), from top to bottom:
// one group per telescope of the user's equipment with its eyepiece and camera indicators,
// the finders and the binoculars (these only in editions with the advanced feature set),
// the user indicators shared by all charts, and the chart's own. A text row stands where a
// group has nothing to list.
//
// The panel relays the indicators' messages: it listens to the chart's indicator layer and
// to every row, and the scene listens to the panel, which passes 4554 to 4557 on, so that
// every change redraws the sky. It rebuilds its rows when the indicator lists change
// (4553). On the dome controller it also sends the indicators to the render machines.
//
// The chart's own user indicators are kept in the scene's value list (its document): the
// flag under string list 10159 item 21 says that a list carries them, then the count under
// item 13 and the indicators.

#include "foundation/system/LBroadcaster.h"
#include "foundation/system/LListener.h"
#include "side_panels/TPanel.h"

class TDataBrowser;
class TTelradLayer;
class TValueList;

// What the panel needs of the preference dialog, which lies above it: sending a value list
// to the render machines of the dome network. The application installs its own; the
// default sends nothing.
class TIndicatorPanelServices {
 public:
  virtual ~TIndicatorPanelServices();
  // The list stays the caller's.
  virtual void SendThesePrefsToLumenvault(TValueList* list);

  static TIndicatorPanelServices& Get();
  static void Set(TIndicatorPanelServices* services);  // not owned; null restores the default
};

class TIndicatorPanel : public TPanel, public LListener, public LBroadcaster {
 public:
  static constexpr OSType class_ID = 'FOVp';
  static constexpr PaneIDT kBrowserPaneID = 'DatB';
  static constexpr PaneIDT kAddPaneID = 'AddF';
  // The application's command that opens the equipment list, which the 'AddF' button sends.
  static constexpr SInt32 kEquipmentCommand = 4550;

  explicit TIndicatorPanel(LStream* stream);
  TIndicatorPanel(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* superCommander);
  ~TIndicatorPanel() override;

  static void RegisterClass();

  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;
  void SetScene(TScene* scene) override;
  void RefreshAll() override;
  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  void ListenToMessage(const TMessage* message) override;

  // Empties the browser and fills it again from the indicator lists.
  void PopulateBrowserFromIndicatorLists();

  TDataBrowser* GetBrowser() const { return fDataBrowser; }
  // The indicator layer of the scene's situation, or null.
  TTelradLayer* GetIndicatorLayer() const;

 private:
  TDataBrowser* fDataBrowser = nullptr;  // not owned: a pane inside the panel
};
