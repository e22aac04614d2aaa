#pragma once
// TSFOutlinesView ('SFvi'): the surface-features panel of a body's location-markers window.
// Its browser ('sfDB') lists the body's named surface features, every type loaded, a row's
// check box switching the feature's outline on in the window's sky. The list shows every
// feature ('SfSa' on) or is filtered ('SfSw'): by the beginning of the name ('SfF1' item 1,
// the text of 'Sfcr', any case) or by type ('SfF1' item 2, the type chosen in 'SfTy'). 'SfMa'
// switches on the outlines of every row shown, 'SfUm' switches off every outline of the
// body, shown or not; both go through the situation as one change list, as a document's
// reading does, so that they reach the render machines. The panel follows the situation:
// 10675 (the body's outlines changed) redraws.
//
// Layout 935 holds the panel; the opener binds it to its scene and body (TBodyOverlayWindows).

#include <vector>

#include "foundation/strings/LString.h"
#include "foundation/system/LListener.h"
#include "render/LView.h"
#include "scene/TSceneAssociationMixin.h"

class LEditText;
class LPopupButton;
class LControl;
class TDynamicPlanet;
class TSFOBrowser;
class TSurfaceFeatureItem;

class TSFOutlinesView : public LView, public TSceneAssociationMixin, public LListener {
 public:
  static constexpr OSType class_ID = 'SFvi';
  static constexpr ResIDT kLinksID = 935;
  static constexpr PaneIDT kBrowserPane = 'sfDB', kFramePane = 'SfFr', kCriteriaPane = 'Sfcr', kFilterPane = 'SfF1',
                           kTypePane = 'SfTy', kShowAllPane = 'SfSa', kShowSomePane = 'SfSw',
                           kMarkAllPane = 'SfMa', kUnmarkAllPane = 'SfUm';

  explicit TSFOutlinesView(LStream* stream);
  ~TSFOutlinesView() override;

  void SetScene(TScene* scene) override;
  void SetPlanet(TDynamicPlanet* body) { fPlanet = body; }
  TDynamicPlanet* GetPlanet() const { return fPlanet; }
  // The browser's columns and the rows of the features that pass the filter; with
  // fillTypes, the type pop-up's items again.
  void LoadItems(unsigned char fillTypes);
  void FillSFOTypesPopup();
  // The feature's row, when it passes the filter (applyFilter) or always.
  void AddSFOEntryToDatabrowser(const LStr255& typeName, TSurfaceFeatureItem* feature, unsigned char applyFilter);
  void ListenToMessage(const TMessage* message) override;

  TSFOBrowser* GetBrowser() const { return fBrowser; }
  const std::vector<LStr255>& GetTypeNames() const { return fTypeNames; }

 private:
  void MarkAllShown();
  void UnmarkAll();
  void EnableFilters();

  TSFOBrowser* fBrowser = nullptr;       // a pane of the view
  TDynamicPlanet* fPlanet = nullptr;     // not owned
  LEditText* fCriteria = nullptr;        // panes of the view
  LPopupButton* fFilter = nullptr;
  LPopupButton* fTypes = nullptr;
  LControl* fShowAll = nullptr;
  std::vector<LStr255> fTypeNames;
};
