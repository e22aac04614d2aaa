#pragma once
// The option set of the 3D galaxy layer: size and brightness scales, label settings, boxes
// around the data and around chosen galaxy sets, the name format, and the object filter
// (distance limit, magnitude range, highlights).
//
// Value list: after the label set's entries, the keys of string list 10130 (see
// T3dObjectArrayFilter.h) in the order images 1, labels 2, size 3, offset 4, render
// brightness 28, particle factor 29, box 9, outline chunks 22, set boxes 23, set names 24,
// galaxy brightness 10, scale labels 11, saturation 27, then the filter. Stream (big-endian):
// the label set's part, the layer id, the images and box switches, the label count, size,
// offset, render brightness, particle factor, outline chunks, set boxes, set names, galaxy
// brightness, scale labels, saturation, then the filter's stream form. The name format is
// neither stored nor copied: every new set starts with the common name.

#include "bodies/TFadingBoolean.h"
#include "document/TLabelOptions.h"
#include "layers/universe3d/options/T3dObjectArrayFilter.h"
#include "platform/MacTypes.h"

constexpr OSType k3dOptionsClassID = '3dOp';
// The options-tree group of the layer.
constexpr SInt32 k3dOptionsGroup = 4000;

class T3dOptions : public TLabelOptions {
 public:
  enum NameFormat : UInt8 { kCatalogueNumber = 0, kDesignation = 1, kCommonName = 2 };

  static constexpr RGBColor kDefaultLabelColour{0xDEDE, 0x8D8D, 0};

  // The set of layer layerID, named by string list 10092 item 22 followed by the id; the
  // caller then takes the factory defaults.
  explicit T3dOptions(SInt32 layerID);
  // The set read from a stream under '3dOp'; its fields follow (ReadOptionsFromStream).
  explicit T3dOptions(LStream* stream);
  ~T3dOptions() override;

  // Makes the class known to the option-set registrar under '3dOp'.
  static void RegisterClass();

  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  OSType GetClassID() const override;
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void WriteSelf(LStream* stream, long version) override;
  // The edition's 3D settings dialog.
  SInt16 GetSettingsDialogID() override;
  // The label set's copy, then every own setting but the highlight colour and the name
  // format; the two fading switches fade when they change. Broadcasts 13000.
  void CopySettings(TSituation* situation, const TLayerOptions& other) override;
  void UseFactoryDefaults() override;

  // The settings dialog: the label set's panes in the view 21212, the layer switch 21200,
  // then the set's own sliders, switches, name format and highlight panes. A pane the
  // layout lacks, or of another kind, is left out. Each change sets its field at once and
  // redraws the scene; the dialog's OK makes the changes one undoable step.
  void HookupListeners(LView* view) override;
  void RefreshControlValues(LView* view) override;
  void ListenToMessage(const TMessage* message) override;
  void ShowSettingsDialog(TSituation* situation, SInt16 dialogID) override;

  // The panes of the settings dialog.
  enum : SInt32 {
    kLayerSwitchPane = 21200,
    kLabelGroupPane = 21212,
    kMaxLabelsPane = 21218,
    kMagnitudeOffsetPane = 21230,
    kColourSaturationPane = 21231,
    kDistanceLimitPane = 21232,
    kMagnitudeRangeOnPane = 21233,
    kMagnitudeRangePane = 21234,
    kSizeScalePane = 21235,
    kBoxAroundDatasetPane = 21237,
    kDrawSetBoxesPane = 21238,
    kScaleLabelsPane = 21239,
    kRenderBrightnessPane = 21240,
    kParticleFactorPane = 21241,
    kShowImagesPane = 'Imag',
    kDrawSetNamesPane = 'fBrN',
    kGalaxyBrightnessPane = 'gBri',
    kCommonNamePane = 'PrfC',
    kDesignationPane = 'PrfT',
    kCatalogueNumberPane = 'PrfP',
    kHighlightOnPane = 'High',
    kHighlightModePane = 'HiKi',
    kHighlightPanelsPane = 'MuPa',
    kAllOffPane = 'AllO',
    kMagnitudeRangeGroupPane = 'mCut',
  };

  double fGalaxyBrightness = 5.0;
  T3dObjectArrayFilter fFilter;
  TFadingBoolean fBoxAroundDataset;
  TFadingBoolean fShowImages;
  SInt32 fMaxLabels = 12;
  double fSizeScale = 1.0;
  double fMagnitudeOffset = -1.5;  // subtracted from every apparent magnitude
  double fRenderBrightness = 1.0;
  double fParticleFactor = 1.0;
  bool fOutlineChunks = false;
  bool fDrawSetNames = true;
  bool fDrawSetBoxes = false;
  bool fScaleLabelsWithDistance = true;
  UInt8 fNameFormat = kCommonName;
  double fColourSaturation = 1.0;  // of galaxies drawn as points: 0 white, 1 full colour

 private:
  void Name(SInt32 layerID);
  void UseOwnFactoryDefaults();
};
