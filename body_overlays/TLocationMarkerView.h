#pragma once
// TLocationMarkerView ('LMvi'): the panel of a body's location-markers window. It holds the
// location list ('lBRw', with its browser 'DatB' and its filter controls) and is the list's
// marker host: the list shows the body's places with a check-box column ('MrkL') that marks
// one place on the body's globe in the window's sky. 'MrkA' marks every place listed (the
// filter's rows), 'UMkA' takes every mark of the body away; those two go through the
// situation as one change list, as a document's reading does, so that they reach the render
// machines. The panel follows the body's city list (10319 a place leaves, 10320 a place
// joins) and the situation (10650, the body's marks changed).
//
// Layout 934 holds the panel; the opener binds it to its scene and body (TBodyOverlayWindows).

#include "foundation/system/LListener.h"
#include "location_dialog/TLocationMarkerHost.h"
#include "render/LView.h"
#include "scene/TSceneAssociationMixin.h"

class TCityItem;
class TDataBrowser;
class TDynamicPlanet;
class TLocationListView;
class TStaticPlanet;

class TLocationMarkerView : public LView, public TSceneAssociationMixin, public LListener, public TLocationMarkerHost {
 public:
  static constexpr OSType class_ID = 'LMvi';
  static constexpr ResIDT kLinksID = 934;
  static constexpr PaneIDT kBrowserPane = 'DatB', kListPane = 'lBRw', kMarkAllPane = 'MrkA', kUnmarkAllPane = 'UMkA';

  explicit TLocationMarkerView(LStream* stream);
  ~TLocationMarkerView() override;

  void SetScene(TScene* scene) override;
  // Follows the body (null changes nothing) and has the list show its places.
  void SetPlanet(TDynamicPlanet* body);
  TDynamicPlanet* GetPlanet() const { return fPlanet; }
  void ListenToMessage(const TMessage* message) override;

  TLocationListView* GetLocationList() const { return fLocationList; }
  // The list's browser; null before the scene is set.
  TDataBrowser* GetBrowser() const;

  // ---- the location list's marker host
  TStaticPlanet* GetMarkerBody() const override;
  bool IsMarker(const TCityItem* place) const override;
  void SetMarker(TCityItem* place, bool on) override;

 private:
  void MarkAll();
  void UnmarkAll();
  void PlaceRemoved(TStaticPlanet* body, TCityItem* city);
  void PlaceAdded(TStaticPlanet* body, TCityItem* city);

  TDynamicPlanet* fPlanet = nullptr;             // not owned
  TLocationListView* fLocationList = nullptr;    // a pane of the view
  TStaticPlanet* fListenedBody = nullptr;        // the description listened to; not owned
};
