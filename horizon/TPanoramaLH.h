#pragma once
// The handler of a panorama layer, made from a layer description (a value list of layer
// type "Panorama", string list 10123 item 2): its id (key 3 of string list 10096, default 0),
// drawing order (key 4, default 2000), name (key 5) and the folder of panorama descriptions
// (key 6) whose list it owns. Each situation gets a TPanoramaLayer showing one panorama of
// that folder.

#include <memory>

#include "layers/TLayerHandler.h"

class LFile;
class TPanoramaList;
class TValueList;

class TPanoramaLH : public TLayerHandler {
 public:
  // The id of the program's own panorama layer, the one printing recomputes.
  static constexpr SInt32 kPanoramaHandlerID = 2000;

  explicit TPanoramaLH(TValueList* description);
  ~TPanoramaLH() override;

  // The registry's factory for layer files of the panorama kind.
  static TLayerHandler* CreateFromLayerFile(TValueList* description, const LFile& file);

  TLayer* CreateNewLayer(TSituation* situation) override;
  // Null when the description names no folder (or a one-character one).
  TPanoramaList* GetList() const { return fList.get(); }

 private:
  std::unique_ptr<TPanoramaList> fList;
};
