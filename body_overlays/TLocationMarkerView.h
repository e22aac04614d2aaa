#pragma once
// TLocationMarkerView ('LMvi'): the panel of a body's location-markers window that lists the
// places of the body's city list (pane 'DatB') and marks them on the body's globe in the
// window's sky: a row's check box marks one place, 'MrkA' every place listed, 'UMkA' takes
// every mark of the body away. The marks of 'MrkA' and 'UMkA' go through the situation as
// one change list, as a document's reading does, so that they reach the render machines.
// The panel follows the body's city list (10319 a place leaves, 10320 a place joins) and
// the situation (10650, the body's marks changed).
//
// Layout 934 holds the panel; the opener binds it to its scene and body (TBodyOverlayWindows).

#include "foundation/system/LListener.h"
#include "render/LView.h"
#include "scene/TSceneAssociationMixin.h"

class TCityItem;
class TDataBrowser;
class TDynamicPlanet;
class TStaticPlanet;

class TLocationMarkerView : public LView, public TSceneAssociationMixin, public LListener {
 public:
  static constexpr OSType class_ID = 'LMvi';
  static constexpr ResIDT kLinksID = 934;
  static constexpr PaneIDT kBrowserPane = 'DatB', kFramePane = 'dbFR', kMarkAllPane = 'MrkA', kUnmarkAllPane = 'UMkA';

  explicit TLocationMarkerView(LStream* stream);
  ~TLocationMarkerView() override;

  void SetScene(TScene* scene) override;
  // Follows the body (null changes nothing) and lists its places.
  void SetPlanet(TDynamicPlanet* body);
  TDynamicPlanet* GetPlanet() const { return fPlanet; }
  // The browser's columns and one row for every place of the body.
  void LoadPlaces();
  void ListenToMessage(const TMessage* message) override;

  TDataBrowser* GetBrowser() const { return fBrowser; }

 private:
  void MarkAll();
  void UnmarkAll();
  void PlaceRemoved(TStaticPlanet* body, TCityItem* city);
  void PlaceAdded(TStaticPlanet* body, TCityItem* city);

  TDynamicPlanet* fPlanet = nullptr;            // not owned
  TStaticPlanet* fListenedBody = nullptr;       // the description listened to; not owned
  TDataBrowser* fBrowser = nullptr;             // a pane of the view
};
