#pragma once
// The indicator layer of one situation: the equipment indicators (one for every telescope
// with every eyepiece, camera and digital camera, then every finder, then every pair of
// binoculars, rebuilt whenever the equipment lists change, shown by key), the chart's own
// user indicators, and the handler's shared ones, drawn in that order. Its broadcaster
// sends 4553 (the lists changed) and 4557 (an indicator's settings changed) to the
// indicator panel; it listens to the handler's broadcaster for 4551 and 4557.
//
// Value-list form of a list: the count under string list 10159 item 13, the indicators
// under numbers N down to 1 in list order.

#include <string>
#include <vector>

#include "foundation/system/LBroadcaster.h"
#include "foundation/system/LListener.h"
#include "layers/TLayer.h"

class TIndicatorBase;
class TTelradLH;
class TTelradOptions;
class TValueList;

class TTelradLayer : public TLayer, public LBroadcaster, public LListener {
 public:
  TTelradLayer(TSituation* situation, TLayerHandler* handler);
  // A layer that has drawn hands its shown equipment keys to the handler.
  ~TTelradLayer() override;

  // Deletes and rebuilds the equipment indicators from the user's lists, then broadcasts
  // 4553.
  void CreateIndicatorsFromEquipmentList();

  // Replaces the chart's user indicators with the list's and announces it (4553).
  void ReadUserIndicators(TValueList* list);
  void WriteUserIndicators(TValueList* list) const;
  // The chart's and the shared user indicators as one list (nothing when both are empty).
  void WriteAllIndicators(TValueList* list) const;
  // Replaces the other layer's user indicators with copies of this one's; the other announces it.
  void CopyUserIndicatorsTo(TTelradLayer* other) const;
  void GetEquipmentIndicatorsKeys(std::vector<std::string>& keys) const;

  void DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) override;
  bool AdjustMouseSelf(TScene* scene, const EventRecord& event, MacRegion** mouseRegion) override;
  // The first shown equipment indicator whose rotation hotspot holds the point; null when
  // none does.
  TIndicatorBase* PointWithinAnyRotatorHotspot(TScene* scene, Point point);
  void ListenToMessage(const TMessage* message) override;

  std::vector<TIndicatorBase*>& GetUserIndicators() { return fUserIndicators; }
  std::vector<TIndicatorBase*>& GetEquipmentIndicators() { return fEquipmentIndicators; }
  // The user indicators shared by all charts (the handler's); empty once the handler is gone.
  const std::vector<TIndicatorBase*>& GetSharedIndicators() const;
  TTelradOptions* GetTelradOptions() const { return fTelradOptions; }

 private:
  // The handler while it lives, else null.
  TTelradLH* LiveHandler() const;

  TTelradLH* fHandler;                                // not owned
  LBroadcaster* fHandlerBroadcaster = nullptr;        // the handler's broadcaster part
  TTelradOptions* fTelradOptions;                     // owned by the TLayer part
  std::vector<TIndicatorBase*> fUserIndicators;       // owned
  std::vector<TIndicatorBase*> fEquipmentIndicators;  // owned
  // The key of each equipment indicator, taken when it was made: the equipment may be gone
  // before the layer is (a window closing at the program's end), and the layer still hands
  // its shown keys over.
  std::vector<std::string> fEquipmentKeys;
};
