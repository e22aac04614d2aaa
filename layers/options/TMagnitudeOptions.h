#pragma once
// The option set of a catalogue layer whose objects have magnitudes (the stars, the custom
// catalogues): on top of the label options, how far the user shifts the view's automatic
// magnitude limit, and an optional magnitude cut outside which nothing is drawn. The layers
// ask it once a frame for the dimmest magnitude to draw (GetDimmest).
//
// Magnitudes are in hundredths, as in the catalogue files.
//
// Forms: the label options' stream form, then from stream version 21 on the offset (SInt32),
// the cut switch (Boolean), the brightest and the dimmest cut (SInt32), big-endian; older
// streams leave the magnitude defaults. The value list adds the keys of string list 10135
// (items 1 to 4, the same four) after the label options' keys.

#include "document/TLabelOptions.h"
#include "layers/TMagnitudeLimitSource.h"
#include "platform/MacTypes.h"

class TScene;
class TViewScene;

// The key texts of the magnitude settings (string list 10135).
constexpr SInt16 kMagnitudeKeyStrings = 10135;
enum : SInt16 {
  kMagnitudeOffsetKey = 1,
  kMagnitudeCutOnKey = 2,
  kBrightestCutKey = 3,
  kDimmestCutKey = 4,
};

class TMagnitudeOptions : public TLabelOptions, public TMagnitudeLimitSource {
 public:
  // The first stream version that carries the magnitude settings.
  static constexpr long kFirstMagnitudeStreamVersion = 21;
  static constexpr SInt32 kNoFrame = -1;

  explicit TMagnitudeOptions(SInt32 category);
  TMagnitudeOptions(LStream* stream, SInt32 category);
  ~TMagnitudeOptions() override;

  // ---- forms
  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void WriteSelf(LStream* stream, long version) override;

  // The label options' copy, then the four magnitude settings of a magnitude set.
  void CopySettings(TSituation* situation, const TLayerOptions& other) override;
  // Offset 0, cut off, cut range -2.00 to 6.00.
  virtual void UseMagnitudeDefaults();

  // The dimmest magnitude to draw in the scene's current frame (hundredths); outDefault is
  // the view's default magnitude, outLower the smaller of it and the result (the cut applied
  // to both). Computed once a frame (the frame count of the scene services): later calls in
  // the same frame answer the same, whatever changed meanwhile.
  SInt16 GetDimmest(TViewScene* scene, SInt16& outDefault, SInt16& outLower);
  // The same for a chunked layer, which knows the scene only as the drawing code does.
  SInt16 GetDimmest(TScene* scene, SInt16& outDefault, SInt16& outLower) override;
  // The same for a frame number and the view's default magnitude (used only when the frame
  // is not the cached one).
  SInt16 GetDimmest(SInt32 frame, SInt16 viewDefault, SInt16& outDefault, SInt16& outLower);

  // What the options view's controls set (the model half of their messages): the offset
  // slider's value, truncated, plus 1.00 magnitude while the shift key is down; the cut range
  // slider's two knobs in magnitudes.
  void TakeOffsetSliderValue(double value, bool shiftKeyDown);
  void TakeCutRangeSliderValues(double brightest, double dimmest);

  // The label options' panes, then the cut switch, the cut range slider (two knobs, in
  // magnitudes) and the offset slider (hundredths) of the subclass's pane identifiers.
  void HookupListeners(LView* view) override;
  void RefreshControlValues(LView* view) override;
  // The three controls' messages set their fields, then 13000; others go to the label options.
  void ListenToMessage(const TMessage* message) override;

  SInt32 GetMagnitudeOffset() const { return fMagnitudeOffset; }
  void SetMagnitudeOffset(SInt32 offset) { fMagnitudeOffset = offset; }
  bool GetCutOn() const { return fCutOn != 0; }
  void SetCutOn(bool on) { fCutOn = on; }
  SInt32 GetBrightestCut() const { return fBrightestCut; }
  SInt32 GetDimmestCut() const { return fDimmestCut; }
  void SetCutRange(SInt32 brightest, SInt32 dimmest) {
    fBrightestCut = brightest;
    fDimmestCut = dimmest;
  }

 protected:
  // Pane identifiers of the controls in the options view, set by the subclasses; -1 none.
  SInt32 fCutCheckBoxPaneID = -1;
  SInt32 fCutRangeSliderPaneID = -1;
  SInt32 fOffsetSliderPaneID = -1;

  SInt32 fMagnitudeOffset = 0;  // hundredths, added to the view's default magnitude
  UInt8 fCutOn = 0;
  SInt32 fBrightestCut = -200;  // hundredths
  SInt32 fDimmestCut = 600;     // hundredths

 private:
  SInt16 fCachedDimmest = 0;
  SInt16 fCachedDefault = 0;
  SInt16 fCachedLower = 0;
  SInt32 fCachedFrame = kNoFrame;
};
