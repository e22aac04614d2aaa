/*
 * Holds one open compression component for the life of the object and runs frames through it. The
 * constructor restores the settings kept in SavedSettings, or builds defaults on first use, and
 * the destructor writes the current ones back. CompressFrame begins the sequence by itself when
 * none is running, so a caller may go straight to it after ShowDialog. StopCompressing ends the
 * sequence and undoes the temporary JPEG choice that ShowDialog makes when fUseJPEG is set.
 */
#include "presentation/UCompression.h"

#include <cstring>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/files/UPicture.h"
#include "foundation/strings/LString.h"
#include "platform/Handles.h"
#include "platform/LException.h"
#include "presentation/TCompressionDialog.h"
#include "render/UDesktop.h"

namespace {

// The test picture: item 1 of list 10005 and the PNG extension (list 14000 item 2), in the
// data folder's sub-folder named by list 5001 item 1.
constexpr SInt16 kTestPictureNameList = 10005, kTestPictureNameItem = 1;
constexpr SInt16 kExtensionList = 14000, kPNGExtensionItem = 2;
constexpr SInt16 kDataFolderList = 5001, kTestPictureFolderItem = 1;

constexpr ExceptionCode kBadPixMap = 1;

UCompression::DialogProc sDialogProc = nullptr;

// The area may touch the edges of the bounds but must not be empty. With bounds 0, 0, 480, 640
// (top, left, bottom, right) the same rectangle passes, a right edge of 641 fails, and so does an
// area whose left equals its right.
bool PixMapHolds(PixMapHandle pixMap, Rect const& area) {
  if (pixMap == nullptr || *pixMap == nullptr || GetPixBaseAddr(pixMap) == nullptr) return false;
  Rect bounds;
  GetPixBounds(pixMap, &bounds);
  return area.top >= bounds.top && area.left >= bounds.left && area.bottom <= bounds.bottom &&
         area.right <= bounds.right && area.right > area.left && area.bottom > area.top;
}

}  // namespace

UCompression* UCompression::sSingleInstance = nullptr;

// Opens the component only as a test and closes it at once; the current instance is not touched.
bool UCompression::IsPresent() {
  ComponentInstance component = OpenDefaultComponent(StandardCompressionType, StandardCompressionSubType);
  if (component == nullptr) return false;
  CloseComponent(component);
  return true;
}

// Returned by reference because the destructor stores the component's state straight into it.
std::vector<UInt8>& UCompression::SavedSettings() {
  static std::vector<UInt8> settings;
  return settings;
}

void UCompression::SetDialogProc(DialogProc proc) { sDialogProc = proc; }

PicHandle UCompression::LoadTestPicture(std::string* path) {
  // Cleared before the early returns, so a failed load does not leave the caller with an older
  // path.
  if (path != nullptr) path->clear();
  LStr255 name(kTestPictureNameList, kTestPictureNameItem);
  // Without this test an empty name would go on as a file called by the extension alone.
  if (name.Length() == 0) return nullptr;
  name += LStr255(kExtensionList, kPNGExtensionItem);
  LFile file;
  if (UOptions::CreateLFile(TFolderModel::kDataLocation, LStr255(kDataFolderList, kTestPictureFolderItem), name, file,
                            0) != noErr) {
    return nullptr;
  }
  try {
    PicHandle picture = UFileUtilities::MakePictHandleFromFile(file);
    if (path != nullptr) file.GetFileSystemPath(*path);
    return picture;
  } catch (...) {
    return nullptr;  // a picture that cannot be read counts as missing
  }
}

UCompression::UCompression() {
  fComponent = OpenDefaultComponent(StandardCompressionType, StandardCompressionSubType);
  if (fComponent == nullptr) Throw_(err_NilPointer);
  // Set only after the component has opened, so a constructor that throws leaves no pointer to an
  // object that was never finished.
  sSingleInstance = this;
  SetCompression(this);
  const std::vector<UInt8>& saved = SavedSettings();
  // Saved settings win: the return skips the first-use defaults below, which would overwrite them.
  if (!saved.empty()) {
    SCSetSettingsState(fComponent, saved);
    return;
  }
  // First use: settings for a sequence of frames like the test picture, at high quality.
  if (PicHandle picture = LoadTestPicture()) {
    GWorldPtr world = nullptr;
    const Rect bounds{0, 0, 16, 16};
    // The component takes its defaults from a pixel map, here that of a 16 by 16 world, 32 bits
    // deep, needed only for this call. If the world cannot be made, the JPEG settings below are
    // still applied.
    if (NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) == noErr && world != nullptr) {
      SCDefaultPixMapSettings(fComponent, GetGWorldPixMap(world), true);
      DisposeGWorld(world);
    }
    UPicture::DisposePicture(picture);
    SCSpatialSettings spatial;
    // Read first and then changed in three fields, so the remaining spatial settings stay as the
    // component has them.
    SCGetSpatialSettings(fComponent, &spatial);
    spatial.codecType = kPhotoJPEGCodecType;
    spatial.codec = 0;
    spatial.spatialQuality = codecHighQuality;
    SCSetSpatialSettings(fComponent, spatial);
  }
}

UCompression::~UCompression() {
  sSingleInstance = nullptr;
  if (fCompressing != 0) SCCompressSequenceEnd(fComponent);
  // The state has to be read while the component is still open, and after a running sequence has
  // ended.
  SCGetSettingsState(fComponent, SavedSettings());
  CloseComponent(fComponent);
  DisposeHandle(fFrameData);
}

bool UCompression::ShowDialog() {
  if (fUseJPEG != 0) {
    // Kept in the object because StopCompressing needs it later, long after the dialog has closed.
    SCGetSpatialSettings(fComponent, &fSavedSpatial);
    SCSpatialSettings jpeg = fSavedSpatial;
    jpeg.codecType = kPhotoJPEGCodecType;
    jpeg.codec = 0;
    jpeg.spatialQuality = codecHighQuality;
    SCSetSpatialSettings(fComponent, jpeg);
  }
  std::string picturePath;
  PicHandle picture = LoadTestPicture(&picturePath);
  UDesktop::Deactivate();
  SInt32 result = -1;
  // An exception from the dialog counts as a failure (-1) and goes no further, so the desktop is
  // activated again and the picture disposed of on every way out.
  try {
    result = sDialogProc != nullptr ? sDialogProc(fComponent, picture, picturePath)
                                    : TCompressionDialog::Run(fComponent, picture, picturePath);
  } catch (...) {
    result = -1;
  }
  UDesktop::Activate();
  UPicture::DisposePicture(picture);
  return result >= 0 && result != 1;
}

double UCompression::GetFrameRate() const {
  SCTemporalSettings temporal;
  SCGetTemporalSettings(fComponent, &temporal);
  // The rate is a 16.16 fixed-point number, in which 65536 stands for 1: a stored 1966080 gives 30
  // frames a second.
  return temporal.frameRate / 65536.0;
}

void UCompression::StartCompressing(PixMapHandle pixMap, Rect const& area) {
  if (!PixMapHolds(pixMap, area)) Throw_(kBadPixMap);
  if (SCCompressSequenceBegin(fComponent, pixMap, &area, &fImageDescription) != noErr) Throw_(err_AssertFailed);
  // Set only once the sequence has begun. After a failed begin it stays 0, so the destructor does
  // not end a sequence that never started.
  fCompressing = 1;
  DisposeHandle(fFrameData);
  // Only a starting size: CompressFrame resizes it to each frame, and reports a handle that could
  // not be made.
  fFrameData = NewHandle(4);
}

bool UCompression::CompressFrame(PixMap** pixMap, Rect const& area, char**& data, long& size, short& notSyncFlag) {
  data = nullptr;
  size = 0;
  notSyncFlag = 0;
  if (!PixMapHolds(pixMap, area)) return false;
  // The first frame's map and area begin the sequence; later frames go into that same sequence.
  if (fCompressing == 0) StartCompressing(pixMap, area);
  Handle frame = nullptr;
  long frameSize = 0;
  SInt16 notSync = 0;
  if (SCCompressSequenceFrame(fComponent, pixMap, &area, &frame, &frameSize, &notSync) != noErr || frame == nullptr) {
    Throw_(err_AssertFailed);
  }
  // The frame stays with the sequence; the caller gets its own copy.
  if (fFrameData == nullptr || !SetHandleSize(fFrameData, frameSize)) Throw_(err_AssertFailed);
  std::memcpy(*fFrameData, *frame, std::size_t(frameSize));
  Handle copy = NewHandle(frameSize);
  if (copy == nullptr) Throw_(err_AssertFailed);
  std::memcpy(*copy, *frame, std::size_t(frameSize));
  data = copy;
  size = frameSize;
  // Any non-zero answer becomes the media sample flag for a frame that depends on others; 0 marks
  // a key frame, which can be decoded alone.
  notSyncFlag = notSync != 0 ? mediaSampleNotSync : 0;
  return true;
}

void UCompression::StopCompressing() {
  SCCompressSequenceEnd(fComponent);
  // Must come before fUseJPEG is cleared, as that flag tells whether there is anything to put
  // back. The flag serves one recording: the caller sets it again for the next.
  if (fUseJPEG != 0) SCSetSpatialSettings(fComponent, fSavedSpatial);
  fUseJPEG = 0;
  fCompressing = 0;
  DisposeHandle(fFrameData);
  fFrameData = nullptr;
  // GetImageDescription answers null from here until another sequence begins, so a caller that
  // needs the description takes it before stopping.
  fImageDescription = nullptr;
}
