#pragma once
// TThemeAttachment: the theme attachment layouts name with the class identifier 'TTha'. It
// reads its settings (the message and whether the host executes, then four 16-bit values that
// nothing uses) and draws nothing: its host draws as it would without it.

#include <array>

#include "platform/MacTypes.h"
#include "render/LAttachment.h"

class LStream;

class TThemeAttachment : public LAttachment {
 public:
  static constexpr SInt32 kClassID = 'TTha';

  // The stream: the message (32-bit), whether the host executes (boolean), four 16-bit values,
  // all big-endian. The message then becomes the drawing message.
  explicit TThemeAttachment(LStream* stream);

  // The drawing message answers the execute-host setting; any other message, true.
  bool Execute(MessageT message, void* ioParam) override;

  std::array<SInt16, 4> fValues{};
};
