/*
 * Holds one replaceable services object: Get hands out the installed one, or else a static base
 * object whose methods answer null and false.
 */
#include "foundation/files/TUITextureServices.h"

#include <memory>

namespace {

std::unique_ptr<TUITextureServices>& Installed() {
  static std::unique_ptr<TUITextureServices> services;
  return services;
}

}  // namespace

TUITextureServices::~TUITextureServices() = default;

TUITextureServices& TUITextureServices::Get() {
  static TUITextureServices standIn;
  TUITextureServices* installed = Installed().get();
  return installed ? *installed : standIn;
}

// Deletes the object installed before, so a reference from an earlier Get must not be kept across
// this call.
void TUITextureServices::Set(TUITextureServices* services) { Installed().reset(services); }

TUITexture* TUITextureServices::CreateFileIcon(LFile&) { return nullptr; }

bool TUITextureServices::PutImageFileOnClipboard(LFile&) { return false; }
