#pragma once
// The option set of the indicator layer: a label option set (the indicators' label font)
// whose layer is always on: its factory values, a copy or a stream read switch it on.
// Command 5011 is answered enabled and handled, and does nothing.

#include "document/TLabelOptions.h"

constexpr OSType kTelradOptionsClassID = 'TeOp';
constexpr SInt32 kTelradOptionsID = 59000;
constexpr SInt32 kTelradCommand = 5011;

class TTelradOptions : public TLabelOptions {
 public:
  TTelradOptions();
  explicit TTelradOptions(LStream* stream);

  OSType GetClassID() const override { return kTelradOptionsClassID; }
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                         UInt16& outMark, unsigned char* outName) override;
  bool ObeyCommand(TSituation* situation, SInt32 command) override;
  void CopySettings(TSituation* situation, const TLayerOptions& other) override;
  // The label factory values, the layer on, the first label colour the dark red of night
  // vision.
  void UseFactoryDefaults() override;

  // Registers the stream creator of 'TeOp'.
  static void RegisterClass();
};
