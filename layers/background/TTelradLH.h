#pragma once
// The handler of the indicator layer (identifier 59000, drawing order 40000), one for the
// whole program. It keeps the user indicators shared by all charts and the keys of the
// equipment indicators to be shown, reads them from the indicator file in the preferences
// folder when it is made and writes them back when it goes (not on a render machine), and
// its broadcaster carries the equipment dialogs' 4551 (the equipment lists changed) to
// every indicator layer.
//
// Indicator file: a value-list text with the shared indicators (their count under string
// list 10159 item 13, the indicators under numbers N down to 1 in list order) and the
// equipment keys (their count under item 23, the n-th under item 22's text followed by n).
// It is outside input: a file that does not parse is refused, its reason logged and the
// file kept aside under a name of its own, so that the next save cannot replace the user's
// indicators by an empty list; a selection that cannot be made is skipped. It is saved
// through a temporary file exchanged with it: a failure leaves the old file whole, is
// logged, and is reported by the answer.

#include <map>
#include <string>
#include <vector>

#include "foundation/system/LBroadcaster.h"
#include "layers/TLayerHandler.h"

class TIndicatorBase;

class TTelradLH : public TLayerHandler, public LBroadcaster {
 public:
  TTelradLH();
  // Writes the indicator file, then deletes the shared indicators.
  ~TTelradLH() override;

  // The registry's factory of the automatic handler.
  static TLayerHandler* Create();

  TLayer* CreateNewLayer(TSituation* situation) override;
  // On a render machine: the controller's indicators become the top chart's user
  // indicators.
  void ReadPrefsFromValueList(TValueList* prefs) override;

  // Reads the indicator file (making an empty one when there is none); false when a file
  // was there and was refused.
  bool ReadAllChartsIndicators();
  // Saves the indicator file; false (logged) when it could not be saved, the old file then
  // whole.
  bool WriteAllChartsIndicators();
  // The keys the next save stores, and the keys of the equipment indicators shown next.
  void SetEquipmentIndicatorsKeys(const std::vector<std::string>& keys);

  std::vector<TIndicatorBase*>& GetAllChartsIndicators() { return fAllChartsIndicators; }
  // Whether the equipment indicator of the key is to be shown (byte by byte, letter case
  // counts).
  bool IsEquipmentKeyShown(const LStr255& key) const;
  const std::vector<std::string>& GetEquipmentIndicatorsKeys() const { return fEquipmentIndicatorsKeys; }

  // The handler, while it lives.
  static TTelradLH* sSingleInstance;

 private:
  void DeleteAllChartsIndicators();

  std::vector<TIndicatorBase*> fAllChartsIndicators;  // owned
  std::map<std::string, bool> fShownEquipmentKeys;     // Mac Roman bytes of the keys
  std::vector<std::string> fEquipmentIndicatorsKeys;
};
