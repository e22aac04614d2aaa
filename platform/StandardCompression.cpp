/*
 * Holds compression settings in a component record and turns an area of a pixel map into JPEG or
 * raw ARGB bytes. The settings can be set directly, derived from a map's depth, or saved to and
 * restored from a short byte state. A sequence runs from Begin through its frames to End: Begin
 * fixes the frame size and description, and each frame goes through FCompressImage into one handle
 * that the record owns. FCompressImage also works alone, without a component.
 */
#include "platform/StandardCompression.h"

#include <algorithm>
#include <new>

#include "platform/Handles.h"
#include "platform/ImageJPEG.h"

namespace {

// Settings and images with a codec type outside this table are refused through Offered.
constexpr SCCodecChoice kCodecs[] = {{kPhotoJPEGCodecType, "Photo - JPEG"}, {kRawCodecType, "None"}};

bool Offered(OSType codecType) {
  return std::any_of(std::begin(kCodecs), std::end(kCodecs), [&](const SCCodecChoice& c) { return c.codecType == codecType; });
}

// libjpeg's quality (1 to 100) of a codec quality (0 to 0x400).
int JPEGQuality(UInt32 quality) { return std::clamp(int(5 + (std::min<UInt32>(quality, 0x400) * 95) / 0x400), 5, 100); }

// The settings state: 'ssta', a version, then the settings, big-endian.
constexpr OSType kStateTag = FourCC("ssta");
constexpr UInt16 kStateVersion = 1;
// 32 bytes, with one term for each Put in SCGetSettingsState, in the same order.
// SCSetSettingsState refuses any other size, so a changed field must be changed in all three
// places.
constexpr std::size_t kStateSize = 4 + 2 + 4 + 4 + 2 + 4 + 4 + 4 + 4;

void Put(std::vector<UInt8>& out, UInt32 v, int bytes) {
  // The highest byte goes first: 0x0102 in two bytes is stored as 01, 02.
  for (int i = bytes - 1; i >= 0; --i) out.push_back(UInt8(v >> (8 * i)));
}

// Reads a big-endian number at `at` and moves `at` past it. The end is not checked here;
// SCSetSettingsState compares the whole size before its first call.
UInt32 Get(std::span<const UInt8> in, std::size_t& at, int bytes) {
  UInt32 v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | in[at++];
  return v;
}

// Besides areas that reach outside the map, this refuses empty and inverted ones, so the callers
// can count on a width and height of at least 1.
bool RectInside(PixMapHandle source, const Rect& r) {
  if (source == nullptr || *source == nullptr || GetPixBaseAddr(source) == nullptr) return false;
  Rect bounds;
  GetPixBounds(source, &bounds);
  return r.top >= bounds.top && r.left >= bounds.left && r.bottom <= bounds.bottom && r.right <= bounds.right &&
         r.right > r.left && r.bottom > r.top;
}

}  // namespace

struct StandardCompressionRecord {
  SCSpatialSettings spatial;
  SCTemporalSettings temporal;
  bool compressing = false;
  Rect sequenceRect;
  SampleDescription description;
  // An image description handle is a pointer to a pointer, and this member supplies the inner one.
  // The handle that SCCompressSequenceBegin gives out therefore points into the record: it ends
  // with CloseComponent and is not the caller's to dispose.
  SampleDescription* descriptionPointer = &description;
  // Holds the latest compressed frame; made by the first frame and resized for the later ones.
  Handle frame = nullptr;
  ~StandardCompressionRecord() { DisposeHandle(frame); }
};

std::span<const SCCodecChoice> SCAvailableCodecs() { return kCodecs; }

ComponentInstance OpenDefaultComponent(OSType componentType, OSType componentSubType) {
  if (componentType != StandardCompressionType || componentSubType != StandardCompressionSubType) return nullptr;
  // Running out of memory gives null, the same answer as for an unknown component type.
  return new (std::nothrow) StandardCompressionRecord;
}

OSErr CloseComponent(ComponentInstance component) {
  // Deleting null does nothing, so closing a null component succeeds. Otherwise the frame handle
  // and the description go with the record.
  delete component;
  return noErr;
}

OSErr SCGetSpatialSettings(ComponentInstance component, SCSpatialSettings* settings) {
  if (component == nullptr || settings == nullptr) return paramErr;
  *settings = component->spatial;
  return noErr;
}

OSErr SCSetSpatialSettings(ComponentInstance component, const SCSpatialSettings& settings) {
  if (component == nullptr || !Offered(settings.codecType) || settings.spatialQuality > codecLosslessQuality) {
    return paramErr;
  }
  component->spatial = settings;
  return noErr;
}

OSErr SCGetTemporalSettings(ComponentInstance component, SCTemporalSettings* settings) {
  if (component == nullptr || settings == nullptr) return paramErr;
  *settings = component->temporal;
  return noErr;
}

OSErr SCSetTemporalSettings(ComponentInstance component, const SCTemporalSettings& settings) {
  if (component == nullptr || settings.frameRate <= 0) return paramErr;
  component->temporal = settings;
  return noErr;
}

OSErr SCGetSettingsState(ComponentInstance component, std::vector<UInt8>& state) {
  state.clear();
  if (component == nullptr) return paramErr;
  Put(state, kStateTag, 4);
  Put(state, kStateVersion, 2);
  Put(state, component->spatial.codecType, 4);
  Put(state, UInt32(component->spatial.codec), 4);
  Put(state, UInt16(component->spatial.depth), 2);
  Put(state, component->spatial.spatialQuality, 4);
  Put(state, component->temporal.temporalQuality, 4);
  Put(state, UInt32(component->temporal.frameRate), 4);
  Put(state, UInt32(component->temporal.keyFrameRate), 4);
  return noErr;
}

OSErr SCSetSettingsState(ComponentInstance component, std::span<const UInt8> state) {
  if (component == nullptr || state.size() != kStateSize) return paramErr;
  std::size_t at = 0;
  // The tag must be read before the version, and || guarantees that order.
  if (Get(state, at, 4) != kStateTag || Get(state, at, 2) != kStateVersion) return paramErr;
  // The fields are read into locals and stored only after all checks, so a refused state leaves
  // the component's settings as they were.
  SCSpatialSettings spatial;
  SCTemporalSettings temporal;
  spatial.codecType = Get(state, at, 4);
  spatial.codec = SInt32(Get(state, at, 4));
  spatial.depth = SInt16(Get(state, at, 2));
  spatial.spatialQuality = Get(state, at, 4);
  temporal.temporalQuality = Get(state, at, 4);
  temporal.frameRate = Fixed(Get(state, at, 4));
  temporal.keyFrameRate = SInt32(Get(state, at, 4));
  if (!Offered(spatial.codecType) || spatial.spatialQuality > codecLosslessQuality || temporal.frameRate <= 0 ||
      (spatial.depth != 24 && spatial.depth != 32)) {
    return paramErr;
  }
  component->spatial = spatial;
  component->temporal = temporal;
  return noErr;
}

OSErr SCDefaultPixMapSettings(ComponentInstance component, PixMapHandle source, Boolean /*motion*/) {
  if (component == nullptr || source == nullptr || *source == nullptr) return paramErr;
  component->spatial = SCSpatialSettings{};
  // A 16-bit map gets 24 and a 32-bit map 32, the two depths that SCSetSettingsState accepts.
  component->spatial.depth = GetPixDepth(source) >= 32 ? 32 : 24;
  component->temporal = SCTemporalSettings{};
  return noErr;
}

OSErr SCCompressSequenceBegin(ComponentInstance component, PixMapHandle source, const Rect* sourceRect,
                              ImageDescriptionHandle* description) {
  if (description != nullptr) *description = nullptr;
  if (component == nullptr || sourceRect == nullptr || !RectInside(source, *sourceRect)) return paramErr;
  component->compressing = true;
  component->sequenceRect = *sourceRect;
  component->description = SampleDescription{};
  component->description.dataFormat = component->spatial.codecType;
  component->description.width = SInt16(sourceRect->right - sourceRect->left);
  component->description.height = SInt16(sourceRect->bottom - sourceRect->top);
  component->description.depth = component->spatial.codecType == kRawCodecType ? 32 : 24;
  // Raw rows take 4 bytes a pixel, so a width of 320 gives 1280. JPEG data has no rows of fixed
  // length, hence 0.
  component->description.rowBytes = component->spatial.codecType == kRawCodecType ? 4 * component->description.width : 0;
  if (description != nullptr) *description = &component->descriptionPointer;
  return noErr;
}

OSErr SCCompressSequenceFrame(ComponentInstance component, PixMapHandle source, const Rect* sourceRect, Handle* data,
                              long* dataSize, SInt16* notSyncFlag) {
  if (data != nullptr) *data = nullptr;
  if (dataSize != nullptr) *dataSize = 0;
  if (notSyncFlag != nullptr) *notSyncFlag = 0;
  if (component == nullptr || !component->compressing) return paramErr;
  const Rect r = sourceRect != nullptr ? *sourceRect : component->sequenceRect;
  const SInt16 width = component->description.width, height = component->description.height;
  // A frame may come from another place or another map than the one at Begin, but its size must
  // match the description already handed out.
  if (r.right - r.left != width || r.bottom - r.top != height || !RectInside(source, r)) return paramErr;

  std::vector<UInt8> compressed;
  const OSErr status = FCompressImage(source, &r, component->spatial.codecType, component->spatial.spatialQuality,
                                      compressed, nullptr);
  if (status != noErr) return status;
  // One handle serves the whole sequence, so a frame's bytes last only until the next frame is
  // compressed; a caller that needs them longer must copy them.
  if (component->frame == nullptr) component->frame = NewHandle(Size(compressed.size()));
  if (component->frame == nullptr || !SetHandleSize(component->frame, Size(compressed.size()))) {
    return memFullErr;
  }
  // The handle is dereferenced only after the resize, which may move its block.
  std::copy(compressed.begin(), compressed.end(), reinterpret_cast<UInt8*>(*component->frame));
  if (data != nullptr) *data = component->frame;
  if (dataSize != nullptr) *dataSize = long(compressed.size());
  return noErr;
}

OSErr SCCompressSequenceEnd(ComponentInstance component) {
  if (component == nullptr) return paramErr;
  // The last frame and the description stay valid after this, until the next sequence or
  // CloseComponent.
  component->compressing = false;
  return noErr;
}

// Draws the area into a temporary 32-bit image and encodes from there, so both codecs see one
// pixel layout. The description is filled only on success.
OSErr FCompressImage(PixMapHandle source, const Rect* sourceRect, OSType codecType, UInt32 quality,
                     std::vector<UInt8>& data, SampleDescription* description) {
  data.clear();
  if (sourceRect == nullptr || !RectInside(source, *sourceRect) || !Offered(codecType)) return paramErr;
  const Rect r = *sourceRect;
  const SInt16 width = SInt16(r.right - r.left), height = SInt16(r.bottom - r.top);
  // The image as 32-bit A, R, G, B rows, whatever the map's depth.
  const long rowBytes = 4L * width;
  Handle pixels = NewHandle(rowBytes * height);
  if (pixels == nullptr) return memFullErr;
  // The area moves to the origin: left 100 to right 420 and top 50 to bottom 290 become a frame
  // 320 wide and 240 high at 0, 0.
  const Rect frameBounds{0, 0, height, width};
  GWorldPtr world = nullptr;
  if (QTNewGWorldFromPtr(&world, k32ARGBPixelFormat, &frameBounds, nullptr, nullptr, 0, *pixels, rowBytes) != noErr) {
    DisposeHandle(pixels);
    return memFullErr;
  }
  CopyBits(*source, GetPortBitMapForCopyBits(world), &r, &frameBounds, srcCopy, nullptr);
  // The world drew straight into the pixel block, so it can go now, while the block must stay
  // until the encoding below has read it.
  DisposeGWorld(world);
  const auto* argb = reinterpret_cast<const UInt8*>(*pixels);
  bool done = true;
  if (codecType == kPhotoJPEGCodecType) {
    // JPEGQuality turns 0x200 into 52: 512 * 95 / 1024 is 47 in whole numbers, plus 5. A quality
    // of 0x400 gives 100.
    done = EncodeARGBAsJPEG(argb, width, height, rowBytes, JPEGQuality(quality), data);
  } else {
    // Rows follow each other without padding: 320 by 240 gives 307200 bytes.
    data.assign(argb, argb + rowBytes * height);
  }
  // Released before the result is tested, so a failed encoding does not leak the block.
  DisposeHandle(pixels);
  if (!done) return ioErr;
  if (description != nullptr) {
    *description = SampleDescription{};
    description->dataFormat = codecType;
    description->width = width;
    description->height = height;
    description->depth = codecType == kRawCodecType ? 32 : 24;
    description->rowBytes = codecType == kRawCodecType ? rowBytes : 0;
  }
  return noErr;
}
