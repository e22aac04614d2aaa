/*
 * Adds size, alignment and roll to the user indicator, in its copies, details and two stored
 * forms. Each override calls the TUserIndicator method first and then handles its own four fields.
 * In the stream the fields have no keys, so WriteSelf and ReadStream must keep the same order; the
 * value list finds each by key and number.
 */
#include "layers/background/TRectangleIndicator.h"

#include <memory>

#include "foundation/files/LStream.h"
#include "foundation/valuelists/TValueList.h"

TRectangleIndicator::TRectangleIndicator(double width, double height) : fWidth(width), fHeight(height) {}

void TRectangleIndicator::GetIndicatorKind(LStr255& out) const { out = LStr255(kIndicatorTextStrings, 3); }

void TRectangleIndicator::CopyIndicatorSettings(const TIndicatorBase* other) {
  TUserIndicator::CopyIndicatorSettings(other);
  // Another kind of indicator passes on only the common settings; this rectangle then keeps its
  // own size, alignment and roll.
  if (const auto* rectangle = dynamic_cast<const TRectangleIndicator*>(other)) {
    fWidth = rectangle->fWidth;
    fHeight = rectangle->fHeight;
    fAligned = rectangle->fAligned;
    fRollAngle = rectangle->fRollAngle;
  }
}

void TRectangleIndicator::GetDetails(SInt16& kind, LStr255& name, double& width, double& height, double& angle,
                                     LStr255& secondName, unsigned char& shown) const {
  TUserIndicator::GetDetails(kind, name, width, height, angle, secondName, shown);
  // The base call must come first, since these lines replace values it may have set.
  kind = kIndicatorDetailRectangle;
  width = fWidth;
  height = fHeight;
  angle = fRollAngle;
}

void TRectangleIndicator::WriteToValueList(TValueList* list, long number) const {
  if (list == nullptr) return;
  TUserIndicator::WriteToValueList(list, number);
  WriteIndicatorDouble(list, kIndicatorWidthKey, number, fWidth);
  WriteIndicatorDouble(list, kIndicatorHeightKey, number, fHeight);
  LStr255 key;
  list->SetBoolean(CreateLabel(kIndicatorKeyStrings, kIndicatorAlignedKey, key, number), fAligned, 0);
  WriteIndicatorDouble(list, kIndicatorRollAngleKey, number, fRollAngle);
}

void TRectangleIndicator::WriteSelf(LStream* stream) const {
  if (stream == nullptr) return;
  TUserIndicator::WriteSelf(stream);
  stream->WriteDouble(fWidth);
  stream->WriteDouble(fHeight);
  stream->WriteBoolean(fAligned != 0);
  stream->WriteDouble(fRollAngle);
}

TSelection* TRectangleIndicator::Read(const TValueList& list, long number) {
  auto* rectangle = new TRectangleIndicator(0.0, 0.0);
  rectangle->ReadUserFromValueList(list, number);
  ReadIndicatorDouble(list, kIndicatorWidthKey, number, rectangle->fWidth);
  ReadIndicatorDouble(list, kIndicatorHeightKey, number, rectangle->fHeight);
  LStr255 key;
  unsigned char aligned = 0;
  // If the list has no such entry, the rectangle stays unaligned, as constructed.
  if (list.GetBoolean(CreateLabel(kIndicatorKeyStrings, kIndicatorAlignedKey, key, number), aligned))
    rectangle->fAligned = aligned != 0 ? 1 : 0;
  ReadIndicatorDouble(list, kIndicatorRollAngleKey, number, rectangle->fRollAngle);
  return rectangle;
}

TSelection* TRectangleIndicator::ReadStream(LStream* stream, SInt32 layerID) {
  // The unique_ptr frees the half-read rectangle if a read throws; release hands a complete one to
  // the caller, who then owns it.
  auto rectangle = std::make_unique<TRectangleIndicator>(0.0, 0.0);
  rectangle->SetLayerID(layerID);
  rectangle->ReadUserFromStream(stream);
  // Three doubles and one boolean byte make 25 bytes. A field added to WriteSelf must be counted
  // here and read below in the same place.
  NeedBytes(stream, 8 + 8 + 1 + 8);
  rectangle->fWidth = stream->ReadDouble();
  rectangle->fHeight = stream->ReadDouble();
  rectangle->fAligned = stream->ReadBoolean() ? 1 : 0;
  rectangle->fRollAngle = stream->ReadDouble();
  return rectangle.release();
}
