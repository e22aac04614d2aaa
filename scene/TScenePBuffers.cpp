// The program-wide registry of named pixel buffers: the animated grass of the horizon draws
// into one, the dome's texts into another. A buffer lives here from its first InitPBuffer
// until DisposePBuffer (or the end of the process); its users never own it.
#include <map>
#include <memory>
#include <string>

#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TPBuffer.h"
#include "scene/TScene.h"

namespace {

constexpr UInt32 kColourBits = 32;

// Plain pointers: the buffers may outlive every GL context at exit, when deleting them
// would call into a context that is gone.
std::map<std::string, TPBuffer*>& Registry() {
  static auto* registry = new std::map<std::string, TPBuffer*>;
  return *registry;
}

}  // namespace

TPBuffer* TScene::GetPBuffer(const std::string& name) {
  const auto found = Registry().find(name);
  return found != Registry().end() ? found->second : nullptr;
}

TPBuffer* TScene::InitPBuffer(TScene* scene, const std::string& name, UInt32 width, UInt32 height,
                              PBufferSetUp setUp, UInt32 depthBits, UInt32 stencilBits) {
  if (name.empty() || !TPBuffer::DoesHardwareSupportPBuffers()) return nullptr;
  TPBuffer*& buffer = Registry()[name];
  if (buffer == nullptr) buffer = new TPBuffer;
  // Made once, while a drawer is current; one that failed is kept as it is and not tried
  // again, so that a format the renderer cannot give costs nothing on later frames.
  TOpenGLDrawer* const drawer = gGDI.GetOpenGLDrawer();
  if (buffer->IsCreated() || buffer->fPBufferInitAttempted || drawer == nullptr) return buffer;
  if (!buffer->InitPBuffer(drawer, SInt32(width), SInt32(height), kColourBits, depthBits, stencilBits)) {
    buffer->fPBufferInitAttempted = true;  // a buffer released after a failure would otherwise try anew
    return buffer;
  }
  if (setUp != nullptr && buffer->MakeCurrent()) {
    QDPoint size{SInt16(buffer->fHeight), SInt16(buffer->fWidth)};
    setUp(scene, size);
    buffer->RestoreCurrent();
  }
  return buffer;
}

void TScene::DisposePBuffer(const std::string& name) {
  const auto found = Registry().find(name);
  if (found == Registry().end()) return;
  delete found->second;
  Registry().erase(found);
}
