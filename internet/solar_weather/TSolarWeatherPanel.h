#pragma once
// The solar-weather side panel of a sky window (layout 917): the browser of the images
// ('SolB'), the chosen image in the image pane ('Imag'), three status lines ('stat'), and
// buttons. Without slides: download again ('refS') and open large ('zoom') in the view
// 'btnV'. On a dome edition whose data folder holds the solar-weather slide folder, the
// view 'pflV' takes its place: show as slide ('shwD'), download again ('refI'), remove the
// slide ('remI', spherical screens only) and remove all slides ('remA').
//
// The panel hears the scene's slide player (slide added 4039, slide about to be removed
// 4038, the slide as the message's value): a slide of one of its images that goes away by
// other means gives its sky place back. The slide is opaque here; its name comes through
// the hook SetSlideNameGetter, which the slide player fills in.
//
// The row selected when the panel gets its scene is the one of sDefaultSelectionRankID
// (preference string list 10070 item 76), else the first image row.

#include "foundation/system/LListener.h"
#include "side_panels/TPanel.h"

class LControl;
class LStr255;
class TSolarBrowser;
class TSolarObjectItem;
class TSolarWeatherImagePane;
class TSolarWeatherStatusPane;
class TValueList;

class TSolarWeatherPanel : public TPanel, public LListener {
 public:
  static constexpr OSType class_ID = 'Solr';
  static constexpr SInt16 kLayout = 917;
  static constexpr PaneIDT kImagePane = 'Imag', kStatusPane = 'stat', kBrowserPane = 'SolB';
  static constexpr PaneIDT kRefreshButton = 'refS', kZoomButton = 'zoom';
  static constexpr PaneIDT kShowSlideButton = 'shwD', kRefreshSlideButton = 'refI', kRemoveSlideButton = 'remI',
                           kRemoveAllButton = 'remA';
  static constexpr PaneIDT kPlainButtonsView = 'btnV', kSlideButtonsView = 'pflV';
  // The slide player's messages.
  static constexpr SInt32 kSlideAddedMessage = 4039, kSlideRemovedMessage = 4038;
  // Column titles (string lists 10155 and 10205, items 1 and 26).
  static constexpr SInt16 kColumnTitles = 10155, kColumnMenuTitles = 10205, kNameTitleItem = 1, kInfoTitleItem = 26;
  // The preference of the selection and of the place question (10070 item 76; 10152 item 12).
  static constexpr SInt16 kPreferenceKeys = 10070, kSelectionKey = 76;
  static constexpr SInt16 kPlaceKeyStrings = 10152, kPlaceKey = 12;
  // The slide folder of the data folder: string list 10214 item 14 (or 5001 item 27), then
  // the solar-weather folder.
  static constexpr SInt16 kSlideFolderStrings = 10214, kSlideFolderItem = 14;
  static constexpr SInt16 kOtherSlideFolderStrings = 5001, kOtherSlideFolderItem = 27;

  explicit TSolarWeatherPanel(LStream* stream);
  ~TSolarWeatherPanel() override;

  void FinishCreateSelf() override;
  void SetScene(TScene* scene) override;
  LCommander* GetTargetWeShouldUse() override;
  bool HandleKeyPress(const EventRecord& event) override;

  bool CanShowImagesAsSlides();
  void UpdateButtons();
  void ListenToMessage(const TMessage* message) override;
  // Redraws the browser, the image pane and the status pane.
  void RefreshPanes();

  TSolarBrowser* GetBrowser() const { return fBrowser; }
  TSolarWeatherImagePane* GetImagePane() const { return fImagePane; }
  TSolarWeatherStatusPane* GetStatusPane() const { return fStatusPane; }
  // The selected row when it is an image, or none.
  TSolarObjectItem* GetSelectedImage() const;

  static void ReadPreferences(TValueList* list);
  static void WritePreferences(TValueList* list);
  static inline SInt32 sDefaultSelectionRankID = 0;

  // The name of a slide the slide player broadcasts about (false: unknown).
  using SlideNameGetter = bool (*)(const TMessage* message, LStr255& outName);
  static void SetSlideNameGetter(SlideNameGetter getter) { sSlideNameGetter = getter; }
  // For tests: the answer of CanShowImagesAsSlides, asked again.
  static void ForgetSlideFolderCheck();

 private:
  void FillBrowser();
  void FillRows();
  LControl* FindButton(PaneIDT id);
  void ShowButton(PaneIDT id, bool shown, bool enabled);

  TSolarWeatherStatusPane* fStatusPane = nullptr;  // panes inside the panel
  TSolarWeatherImagePane* fImagePane = nullptr;
  TSolarBrowser* fBrowser = nullptr;
  UInt8 fCanShowSlides = 0;
  bool fForwardingKey = false;

  static inline SlideNameGetter sSlideNameGetter = nullptr;
};
