#pragma once
// TRenderTextureFactory: render-to-texture through frame-buffer objects. A user names a
// texture by a number of its own and a size, draws into it between BeginCapture and
// EndCapture, and then fetches it with GetTextureObject to draw it like any texture (the
// heads-up texts of a dome projection are drawn flat into a square texture and then drawn
// keystoned over the sky). Frame buffers, depth buffers and textures are made once per
// number and size and reused by every later capture.
//
// Users check TFrameBufferObject::DoesHardwareSupportFrameBufferObjects first; when
// BeginCapture answers false they skip the drawing and do not call EndCapture.
//
// The one instance is TSingleton<TRenderTextureFactory>::fInstance, made by the first user
// that finds it null and kept until the program ends. Main thread only, with the main GL
// context current.

#include <map>
#include <memory>

#include "platform/MacTypes.h"
#include "foundation/system/TSingleton.h"

class TFBOTexture;
class TFBOTextureCollection;

class TRenderTextureFactory : public TSingleton<TRenderTextureFactory> {
 public:
  // Runs the frame-buffer support test.
  TRenderTextureFactory();
  ~TRenderTextureFactory() override;
  TRenderTextureFactory(const TRenderTextureFactory&) = delete;
  TRenderTextureFactory& operator=(const TRenderTextureFactory&) = delete;

  // The instance, made when there is none.
  static TRenderTextureFactory* Get();

  // Adds a texture of the number and size (pixels), making its collection when needed.
  bool AddTexture(UInt32 number, SInt32 width, SInt32 height);
  // Makes the texture the target of all drawing, making what is missing.
  bool BeginCapture(UInt32 number, SInt32 width, SInt32 height);
  // Ends the capture begun last.
  void EndCapture();
  // The texture holding the drawing of the number and size, or null.
  TFBOTexture* GetTextureObject(UInt32 number, SInt32 width, SInt32 height);

  // The collection of the size, or null.
  TFBOTextureCollection* GetCollection(SInt32 width, SInt32 height) const;

  // ---- Fields
  TFBOTextureCollection* fCurrentCollection = nullptr;  // of the last capture
  // width -> height -> collection of that size
  std::map<SInt32, std::map<SInt32, std::unique_ptr<TFBOTextureCollection>>> fCollections;
};
