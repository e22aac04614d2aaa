#pragma once
// The all-sky image's handler (id and drawing order 2100 unless its layer file says
// otherwise): reads the tile folder and extension from the layer file, owns the data
// interface, prepares the shader program, decides whether the machine has texture memory
// enough, and keeps the image layers off while the image is on.

#include <functional>
#include <memory>
#include <string>

#include "layers/TLayerHandler.h"

class LFile;
class TAllSkyImageDI;
class TGLSLProgram;
class TLayer;
class TValueList;

class TAllSkyImageLH : public TLayerHandler {
 public:
  static constexpr SInt32 kDefaultID = 2100;
  // Items 1 id, 2 order, 3 name, 4 tile folder, 5 tile extension (and the option keys).
  static constexpr SInt16 kKeyStrings = 10139;
  // The longest tile folder and extension the tile textures take.
  static constexpr std::size_t kMaximumRootLength = 26;
  static constexpr std::size_t kMaximumExtensionLength = 10;

  explicit TAllSkyImageLH(TValueList* description);
  ~TAllSkyImageLH() override;

  // The registry's factory for an all-sky layer file: null where the edition or the
  // hardware cannot show the image (texture memory under 32 MB, or no OpenGL).
  static TLayerHandler* CreateFromLayerFile(TValueList* description, const LFile& file);

  TLayer* CreateNewLayer(TSituation* situation) override;
  // Obtains the program ("FixedFunc" with "AllSkyDome" in dome editions, "AllSkyRes0"
  // otherwise); none, with one line in the shader log, without enough texture units.
  void InitShaders();
  // Switches the situation's image layers off (on = false), or back to their own settings.
  void EnableExclusiveLayers(TSituation* situation, unsigned char on);
  // The same for a new window's start state: the layers are set as they start, so that the
  // window holds no step to undo and its document is not changed by it.
  void SetExclusiveLayersAtStart(TSituation* situation, unsigned char on);
  // Whether the texture memory budget holds `megabytes` (a quarter of it with compressed
  // textures); without a current drawer, whether the main screen's renderers have that much
  // video memory.
  static bool DoesHardwareMeetMinimumRAMRequired(double megabytes);

  TAllSkyImageDI* GetDataInterface() const { return fDataInterface.get(); }
  TGLSLProgram* GetShaderProgram() const { return fShaderProgram; }
  SInt32 GetGLSLLevelLimit() const { return fGLSLLevelLimit; }

  // Whether a layer is one of the image layers the image keeps off. The image layers
  // answer by their option set's class; a program may install its own test.
  static std::function<bool(TLayer*)> sIsImageLayer;

  static TAllSkyImageLH* sSingleInstance;

 private:
  std::unique_ptr<TAllSkyImageDI> fDataInterface;
  TGLSLProgram* fShaderProgram = nullptr;  // the program factory's
  SInt32 fGLSLLevelLimit = 1;
};
