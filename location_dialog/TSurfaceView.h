#pragma once
// The map pane of the location dialog ('SuLo'): the map 'LoSu' with its zoom buttons ('ZoIn'
// by 1.2, 'ZoOu' by 1/1.2), the button 'Cent' that centres the map on the observer, and the
// optional scroll bars 'Horz' and 'Vert' that follow the map's zoom and position. Zoomed in,
// a bar's arrows move the view by 1/100 and its page areas by 3/4 of what a zoom of 1 shows.

#include "foundation/system/LListener.h"
#include "location/TViewWithLocation.h"
#include "render/LView.h"

class TLocationMapView;

class TSurfaceView : public LView, public TViewWithLocation, public LListener {
 public:
  static constexpr OSType class_ID = 'SuLo';
  static constexpr PaneIDT kMap = 'LoSu', kZoomIn = 'ZoIn', kZoomOut = 'ZoOu', kCentre = 'Cent', kHorizontal = 'Horz',
                           kVertical = 'Vert';
  static constexpr double kZoomStep = 1.2;

  explicit TSurfaceView(LStream* stream);
  ~TSurfaceView() override;

  void FinishCreateSelf() override;
  void SetLocation(TLocation* location) override;
  void ListenToMessage(const TMessage* message) override;
  TLocationMapView* GetMap() const;

 private:
  // At zoom 1 the bars are centred and idle; zoomed in they show where the view is.
  void UpdateScrollBars();
};
