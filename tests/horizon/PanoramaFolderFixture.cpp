/*
 * Lays out on disk the files the panorama lists are made from, then points process-wide state at
 * them until destruction. The PanoramaFolder constructor writes pictures and value-list
 * descriptions through the program's own writers, redirects UOptions::sDataFolder and makes the
 * lists last; its destructor undoes this in reverse. AppForDialogs does the same for the hook
 * pointers around an application object. Both change globals, so the lifetimes of two objects of
 * one kind must not overlap.
 */
#include "PanoramaFolderFixture.h"

#include <gtest/gtest.h>

#include <string>

#include "document/UOptions.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TOstrelOS.h"
#include "framework/LCarbonApp.h"
#include "platform/EventLoop.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "horizon/THorizonOptions.h"
#include "horizon/TPanorama.h"
#include "horizon/TPanoramaList.h"
#include "render/TTexture.h"
#include "tests/support/Text.h"

namespace horizontest {

namespace fs = std::filesystem;

namespace {


void WritePicture(const fs::path& path, const unsigned char (&colour)[3]) {
  TTexture texture;
  texture.fWidth = 32;
  texture.fHeight = 8;
  texture.fImageBufferSize = 32 * 8 * 4;
  // 32 x 8 pixels at four bytes each make 1024 bytes, which the loop below fills completely.
  texture.fImageBuffer.reset(new UInt8[texture.fImageBufferSize]);
  // B, G, R, A as the texture keeps them.
  for (UInt32 i = 0; i < texture.fImageBufferSize; i += 4) {
    // The colour comes in as red, green, blue, so its ends swap: 220, 40, 40 is stored as 40, 40,
    // 220, 255.
    texture.fImageBuffer[i] = colour[2];
    texture.fImageBuffer[i + 1] = colour[1];
    texture.fImageBuffer[i + 2] = colour[0];
    texture.fImageBuffer[i + 3] = 255;
  }
  // The buffer was filled by hand, so the flag for an image that has been read must be set by hand
  // too.
  texture.fFlags |= TTexture::kTextureImageRead;
  LFile file(path.string());
  // A failed assertion leaves only this helper; the constructor that called it carries on.
  ASSERT_TRUE(texture.Save(file)) << path;
}

// The name serves both as the panorama's name and as the stem of the text file. The image is
// written as a bare file name and is not checked to exist.
void WriteDescription(const fs::path& folder, const std::string& name, const std::string& image, bool animated) {
  TValueList description(static_cast<unsigned char>(0), 1L);
  description.Set(LStr255(kPanoramaDescriptionStrings, kPanoramaImageKey), LStr255(image.c_str()), true);
  description.Set(LStr255(kPanoramaDescriptionStrings, kPanoramaNameKey), LStr255(name.c_str()), true);
  // A still panorama gets no animated entry at all, rather than one that says false.
  if (animated) description.SetBoolean(LStr255(kPanoramaDescriptionStrings, kPanoramaAnimatedKey), true, true);
  description.WriteToFile(LFile((folder / (name + ".txt")).string()));
}

// The folder's name is asked of TPanoramaList, so the fixture follows it if the name changes.
fs::path ListFolder(const fs::path& root, TPanoramaList::ePanoramaListIndex index) {
  LStr255 name;
  TPanoramaList::GetPanoramasFolderName(index, name);
  return root / Text(name);
}

fs::path ThumbnailFolder(const fs::path& root, TPanoramaList::ePanoramaListIndex index) {
  LStr255 name;
  TPanoramaList::GetThumbnailsFolderName(index, name);
  return ListFolder(root, index) / Text(name);
}

}  // namespace

PanoramaFolder::PanoramaFolder() {
  const fs::path horizon = ListFolder(Root(), TPanoramaList::kHorizonPanoramas);
  const fs::path clouds = ListFolder(Root(), TPanoramaList::kCloudPanoramas);
  // The thumbnails folders lie inside the list folders, so making them also makes the folders the
  // pictures are written to below.
  fs::create_directories(HorizonThumbnails());
  fs::create_directories(CloudThumbnails());
  // Named so that the folder lists them in this order.
  WritePicture(horizon / "Alpha.png", kAlphaColour);
  WritePicture(horizon / "Beta.png", kBetaColour);
  WritePicture(horizon / "Gamma.png", kGammaColour);
  WriteDescription(horizon, "Alpha", "Alpha.png", false);
  WriteDescription(horizon, "Beta", "Beta.png", false);
  WriteDescription(horizon, "Gamma", "Gamma.png", false);
  // Only the description is written for the grass; no Grass.png exists in this folder.
  WriteDescription(horizon, Text(LStr255(kHorizonKeyStrings, kGrassPanoramaItem)), "Grass.png", true);
  WritePicture(clouds / "Cirrus.png", kBetaColour);
  WritePicture(clouds / "Stratus.png", kGammaColour);
  WriteDescription(clouds, "Cirrus", "Cirrus.png", false);
  WriteDescription(clouds, "Stratus", "Stratus.png", false);
  fKeptData = UOptions::sDataFolder;
  UOptions::sDataFolder = LFile(fScratch.String());
  // Needs the files above in place and the data folder already redirected.
  TPanoramaList::MakeHorizonLists();
}

PanoramaFolder::~PanoramaFolder() {
  TPanoramaList::DisposeHorizonLists();
  UOptions::sDataFolder = fKeptData;
}

fs::path PanoramaFolder::HorizonThumbnails() const { return ThumbnailFolder(Root(), TPanoramaList::kHorizonPanoramas); }

fs::path PanoramaFolder::CloudThumbnails() const { return ThumbnailFolder(Root(), TPanoramaList::kCloudPanoramas); }

// The hooks are noted in the initialisers because the body, which sets up the event loop and
// application, may already replace them.
AppForDialogs::AppForDialogs()
    : fOS(gOS.GetHooks()), fGDI(&TOstrelGDI::GetHooks()), fDrawer(&TOpenGLDrawer::GetHooks()) {
  EXPECT_TRUE(InitEventLoop());
  fApp = std::make_unique<LCarbonApp>();
}

AppForDialogs::~AppForDialogs() {
  // Reset by hand because a member is otherwise destroyed after this body, when the old hooks
  // would already be back.
  fApp.reset();
  gOS.SetHooks(fOS);
  TOstrelGDI::SetHooks(fGDI);
  TOpenGLDrawer::SetHooks(fDrawer);
}

}  // namespace horizontest
