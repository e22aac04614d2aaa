#pragma once
// The standard compression component: the settings of a compression sequence and the
// sequence that compresses frames of pixel maps with them. Spatial settings say how each
// frame is compressed (codec, depth, quality), temporal settings how often frames come; the
// settings state is all of them as one block, to be kept from one use to the next.
//
// Codecs: Photo-JPEG ('jpeg', one JPEG stream a frame, through libjpeg) and None ('raw ',
// 32-bit A, R, G, B rows). Every frame is a key frame.

#include <span>
#include <vector>

#include "platform/MacTypes.h"
#include "platform/Movies.h"
#include "platform/QuickDraw.h"

constexpr OSType StandardCompressionType = FourCC("scdi");
constexpr OSType StandardCompressionSubType = FourCC("imag");
constexpr OSType scSpatialSettingsType = FourCC("sptl");
constexpr OSType scTemporalSettingsType = FourCC("tprl");
constexpr OSType kPhotoJPEGCodecType = FourCC("jpeg");
constexpr OSType kRawCodecType = FourCC("raw ");

// Qualities, 0 (least) to 0x400 (lossless).
constexpr UInt32 codecMinQuality = 0x000;
constexpr UInt32 codecLowQuality = 0x100;
constexpr UInt32 codecNormalQuality = 0x200;
constexpr UInt32 codecHighQuality = 0x300;
constexpr UInt32 codecMaxQuality = 0x3FF;
constexpr UInt32 codecLosslessQuality = 0x400;

struct SCSpatialSettings {
  OSType codecType = kPhotoJPEGCodecType;
  SInt32 codec = 0;  // any codec of the type
  SInt16 depth = 24;
  UInt32 spatialQuality = codecNormalQuality;
};

struct SCTemporalSettings {
  UInt32 temporalQuality = 0;
  Fixed frameRate = 30 * kFixed1;  // frames a second, 16.16
  SInt32 keyFrameRate = 0;
};

// The codecs the component offers: type and name, in the order a menu shows them.
struct SCCodecChoice {
  OSType codecType;
  const char* name;
};
std::span<const SCCodecChoice> SCAvailableCodecs();

struct StandardCompressionRecord;
using ComponentInstance = StandardCompressionRecord*;

// The component of the type and subtype; null when there is none (only the standard
// compression component, 'scdi' / 'imag', exists).
ComponentInstance OpenDefaultComponent(OSType componentType, OSType componentSubType);
OSErr CloseComponent(ComponentInstance component);

OSErr SCGetSpatialSettings(ComponentInstance component, SCSpatialSettings* settings);
// paramErr for a codec type the component does not offer or a quality above lossless.
OSErr SCSetSpatialSettings(ComponentInstance component, const SCSpatialSettings& settings);
OSErr SCGetTemporalSettings(ComponentInstance component, SCTemporalSettings* settings);
// paramErr for a frame rate that is not positive.
OSErr SCSetTemporalSettings(ComponentInstance component, const SCTemporalSettings& settings);
// The settings state: every setting as one block.
OSErr SCGetSettingsState(ComponentInstance component, std::vector<UInt8>& state);
// Takes a state SCGetSettingsState made; paramErr, the settings unchanged, for any other bytes.
OSErr SCSetSettingsState(ComponentInstance component, std::span<const UInt8> state);
// Default settings for compressing frames like the pixel map (motion: a sequence): its depth,
// Photo-JPEG at normal quality, 30 frames a second.
OSErr SCDefaultPixMapSettings(ComponentInstance component, PixMapHandle source, Boolean motion);

// Begins a sequence of frames of the size of sourceRect; the sequence's image description
// goes to description (owned by the component, valid until the sequence ends). paramErr for
// a missing pixel map or a rectangle outside it.
OSErr SCCompressSequenceBegin(ComponentInstance component, PixMapHandle source, const Rect* sourceRect,
                              ImageDescriptionHandle* description);
// Compresses the part of the pixel map inside the sequence's rectangle (sourceRect, when
// given, of the same size) into data (resized; owned by the component), its size in bytes and
// whether the frame depends on the ones before (always 0 here). paramErr before a sequence
// begins or for a frame of another size; ioErr when the codec fails.
OSErr SCCompressSequenceFrame(ComponentInstance component, PixMapHandle source, const Rect* sourceRect, Handle* data,
                              long* dataSize, SInt16* notSyncFlag);
OSErr SCCompressSequenceEnd(ComponentInstance component);

// Compresses the part of the pixel map inside sourceRect, on its own, with the codec type
// ('jpeg' or 'raw ') at the quality (0 to 0x400) into data; its description (codec, size,
// depth) goes to description. paramErr for a missing map, a rectangle outside it or another
// codec; memFullErr or ioErr when memory or the codec fails.
OSErr FCompressImage(PixMapHandle source, const Rect* sourceRect, OSType codecType, UInt32 quality,
                     std::vector<UInt8>& data, SampleDescription* description);
