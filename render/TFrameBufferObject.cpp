/*
 * Redirects GL drawing into numbered textures that share one frame buffer object and one depth
 * buffer. The order is DoesHardwareSupportFrameBufferObjects with a context current, which sets
 * the attachment limit, then Init, AddTexture, and BeginCapture paired with EndCapture around the
 * drawing. Methods that bind the frame buffer rebind the context's own before returning, except a
 * successful BeginCapture, whose binding lasts until EndCapture. fComplete carries the latest
 * completeness check from one call to the next and gates capturing.
 */
#include "render/TFrameBufferObject.h"

#include <epoxy/gl.h>

#include <cstring>

#include "platform/GLContext.h"
#include "render/TFBOTexture.h"

bool TFrameBufferObject::sFrameBufferObjectsSupportQueried = false;
bool TFrameBufferObject::sFrameBufferObjectsSupported = false;
SInt32 TFrameBufferObject::sMaxColorBuffersPerFBO = 0;

TFrameBufferObject::TFrameBufferObject() = default;

TFrameBufferObject::~TFrameBufferObject() {
  fTextureEntries.clear();
  if (fFrameBuffer != 0) {
    GLuint name = fFrameBuffer;
    glDeleteFramebuffersEXT(1, &name);
  }
  if (fDepthBuffer != 0) {
    GLuint name = fDepthBuffer;
    glDeleteRenderbuffersEXT(1, &name);
  }
  fFrameBuffer = fDepthBuffer = 0;
}

bool TFrameBufferObject::DoesHardwareSupportFrameBufferObjects() {
  if (sFrameBufferObjectsSupportQueried) return sFrameBufferObjectsSupported;
  if (GLContext::GetCurrent() == nullptr) return false;  // asked again once a context is current
  sFrameBufferObjectsSupportQueried = true;
  const GLubyte* extensions = glGetString(GL_EXTENSIONS);
  sFrameBufferObjectsSupported =
      extensions != nullptr && std::strstr(reinterpret_cast<const char*>(extensions), "GL_EXT_framebuffer_object");
  if (sFrameBufferObjectsSupported) {
    GLint most = 0;
    // Until this has run the limit is 0 and AddTexture refuses every texture.
    glGetIntegerv(GL_MAX_COLOR_ATTACHMENTS_EXT, &most);
    sMaxColorBuffersPerFBO = SInt32(most);
  }
  return sFrameBufferObjectsSupported;
}

// Asks the context for its framebuffer rather than assuming 0, since a context may draw into an
// object of its own.
void TFrameBufferObject::BindContextFrameBuffer() {
  GLContext* context = GLContext::GetCurrent();
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, context != nullptr ? context->GetFramebuffer() : 0);
}

// Tests whatever frame buffer is bound, so this object's must be bound before the call.
bool TFrameBufferObject::CheckComplete() {
  fComplete = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
  return fComplete;
}

void TFrameBufferObject::Init(SInt32 width, SInt32 height) {
  if (fFrameBuffer != 0) return;
  fWidth = width;
  fHeight = height;
  GLuint frameBuffer = 0;
  glGenFramebuffersEXT(1, &frameBuffer);
  fFrameBuffer = frameBuffer;
  if (fFrameBuffer == 0) return;
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, fFrameBuffer);
  GLuint depth = 0;
  glGenRenderbuffersEXT(1, &depth);
  fDepthBuffer = depth;
  if (fDepthBuffer != 0) {
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, fDepthBuffer);
    // The depth buffer has the size of the textures and serves them all; BeginCapture attaches it.
    glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, fWidth, fHeight);
    CheckComplete();  // not complete yet: no colour attachment
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
  }
  BindContextFrameBuffer();
}

TFBOTexture* TFrameBufferObject::GetTexture(UInt32 number) const {
  const auto found = fTextureEntries.find(number);
  return found != fTextureEntries.end() ? found->second.fTexture.get() : nullptr;
}

TFBOTexture* TFrameBufferObject::GetNamedTexture(UInt32 number) const {
  TFBOTexture* texture = GetTexture(number);
  return texture != nullptr && texture->GetTextureID() != 0 ? texture : nullptr;
}

bool TFrameBufferObject::AddTexture(UInt32 number) {
  if (GetTextureCount() >= sMaxColorBuffersPerFBO || HoldsTexture(number) || fFrameBuffer == 0) return false;
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, fFrameBuffer);
  // Entries are not removed singly, so the count is the next free attachment: the third texture
  // gets index 2.
  const UInt32 index = UInt32(GetTextureCount());
  auto texture = std::make_unique<TFBOTexture>(fWidth, fHeight, false);
  const UInt32 name = texture->GetTextureID();
  if (name == 0) {
    // No check has run yet on this path, so fComplete keeps its earlier value.
    BindContextFrameBuffer();
    return false;
  }
  glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT + index, GL_TEXTURE_2D, name, 0);
  // The map takes ownership on success; on failure the local pointer deletes the texture on
  // return, after it has been detached.
  if (CheckComplete()) {
    fTextureEntries[number] = TFBOTextureEntry{index, std::move(texture)};
  } else {
    // Not entered: the attachment goes, and the texture with it.
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT + index, GL_TEXTURE_2D, 0, 0);
  }
  BindContextFrameBuffer();
  return fComplete;
}

bool TFrameBufferObject::BeginCapture(UInt32 number) {
  // A capture already running stays on its first texture whatever number is asked for, and the
  // answer is true. Otherwise an incomplete frame buffer is refused.
  if (!fComplete) return fCapturing;
  if (fCapturing) return true;
  const auto found = fTextureEntries.find(number);
  if (found == fTextureEntries.end()) return false;
  const TFBOTextureEntry& entry = found->second;

  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, fFrameBuffer);
  glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT + entry.fAttachmentIndex, GL_TEXTURE_2D,
                            entry.fTexture->GetTextureID(), 0);
  glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, fDepthBuffer);
  glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, fDepthBuffer);
  // Checked before any state is saved or pushed, so a failure has no matrices or viewport to
  // restore.
  if (!CheckComplete()) {
    // Unusable from now on.
    BindContextFrameBuffer();
    return false;
  }
  GLint drawBuffer = 0;
  // Read while this frame buffer is bound; EndCapture puts the value back before binding the
  // context's, so both act on the same object.
  glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
  fSavedDrawBuffer = SInt32(drawBuffer);
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  for (int i = 0; i < 4; ++i) fSavedViewport[i] = SInt32(viewport[i]);
  glViewport(0, 0, fWidth, fHeight);
  glMatrixMode(GL_PROJECTION);
  // EndCapture pops both stacks, so the caller may load its own matrices during the capture.
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glDrawBuffer(GL_COLOR_ATTACHMENT0_EXT + entry.fAttachmentIndex);
  fCapturing = true;
  return true;
}

void TFrameBufferObject::EndCapture() {
  // Keeps a stray call from popping matrices that no BeginCapture pushed.
  if (!fCapturing) return;
  glViewport(fSavedViewport[0], fSavedViewport[1], fSavedViewport[2], fSavedViewport[3]);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glDrawBuffer(GLenum(fSavedDrawBuffer));
  BindContextFrameBuffer();
  glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
  fCapturing = false;
}
