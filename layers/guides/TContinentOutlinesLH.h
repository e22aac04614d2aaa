#pragma once
// The continent outlines' handler: the one handler (id and drawing order 2200 unless its
// layer file says otherwise), the six face textures and the "ContinentOutlines" program.
// Made only where the hardware runs GLSL.

#include <memory>

#include "layers/TLayerHandler.h"

class LFile;
class TContinentOutlinesDI;
class TGLSLProgram;
class TValueList;

class TContinentOutlinesLH : public TLayerHandler {
 public:
  static constexpr SInt32 kDefaultID = 2200;
  static constexpr SInt16 kKeyStrings = 10144;  // items 1 id, 2 order, 3 name, 4 folder, 5 extension
  static constexpr SInt32 kMinimumTextureUnits = 6;

  explicit TContinentOutlinesLH(TValueList* description);
  ~TContinentOutlinesLH() override;

  // The registry's factory for a continent-outlines layer file: null without GLSL.
  static TLayerHandler* CreateFromLayerFile(TValueList* description, const LFile& file);

  // Obtains the program: nothing without GLSL; none (logged) with fewer than six texture
  // image units; "ContinentOutlinesDome" on dome editions, else "ContinentOutlines".
  void InitShaders();
  TLayer* CreateNewLayer(TSituation* situation) override;

  TContinentOutlinesDI* GetData() const { return fData.get(); }
  TGLSLProgram* GetProgram() const { return fProgram; }

  static TContinentOutlinesLH* sSingleInstance;

 private:
  std::unique_ptr<TContinentOutlinesDI> fData;
  TGLSLProgram* fProgram = nullptr;  // the program factory's
};
