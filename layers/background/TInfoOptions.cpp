#include "layers/background/TInfoOptions.h"

#include <algorithm>
#include <cstring>

#include "document/TOptions.h"
#include "document/TOptionsRegistrar.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandler.h"
#include "render/TFontFace.h"
#include "render/UDrawingUtils.h"

namespace {

// The set's name (string list 10092): item 12, item 34 on dome editions.
constexpr SInt16 kInfoNameItem = 12;
constexpr SInt16 kDomeInfoNameItem = 34;
// The name the user reads (string list 10261).
constexpr SInt16 kDisplayNameStrings = 10261;
constexpr SInt16 kInfoDisplayNameItem = 2;
// The pane of the label controls in the settings dialog.
constexpr SInt32 kInfoLabelPane = 20912;

constexpr long kFactoryFontSize = 12;
constexpr char kTessaryEdition = 'k';
constexpr char kHarborviewEdition = 'i';
constexpr char kBeaconryEdition = 'a';

TOptions* CreateFromStream(LStream* stream) { return new TInfoOptions(stream); }

bool IsDomeEdition() {
  const TProduct* product = TProduct::GetProduct(true);
  return product != nullptr && product->GetIsADomeProduct();
}

LStr255 SetName() { return LStr255(kOptionNameStrings, IsDomeEdition() ? kDomeInfoNameItem : kInfoNameItem); }

}  // namespace

TInfoOptions::TInfoOptions() : TLabelOptions(kInfoOptionsCategory) {
  SetOptionsID(kInfoOptionsID, SetName());
  SetLabelControlPaneID(kInfoLabelPane);
}

TInfoOptions::TInfoOptions(LStream* stream) : TLabelOptions(stream, kInfoOptionsCategory) {
  SetOptionsID(kInfoOptionsID, SetName());
  SetLabelControlPaneID(kInfoLabelPane);
}

TInfoOptions::~TInfoOptions() = default;

void TInfoOptions::RegisterClass() { TOptionsRegistrar::RegisterClass(kInfoOptionsClassID, &CreateFromStream); }

OSType TInfoOptions::GetClassID() const { return kInfoOptionsClassID; }

SInt16 TInfoOptions::GetSettingsDialogID() { return TProduct::GetProduct(true)->GetOnscreenInfoSettingsID(); }

void TInfoOptions::GetName(LStr255& outName) const { outName.Assign(kDisplayNameStrings, kInfoDisplayNameItem); }

// ---------------------------------------------------------------- the blurb

char* TInfoOptions::BlurbBuffer() {
  if (!fBlurb) {
    fBlurb = std::make_unique<char[]>(kBlurbBufferSize);
    fBlurb[0] = 0;
  }
  return fBlurb.get();
}

void TInfoOptions::SetBlurb(const char* text) {
  fBlurbNamesDocument = false;
  if (text == nullptr || text[0] == 0) {
    fBlurb.reset();
    return;
  }
  char* buffer = BlurbBuffer();
  const std::size_t length = std::min<std::size_t>(std::strlen(text), kBlurbBufferSize - 1);
  std::memcpy(buffer, text, length);
  buffer[length] = 0;
}

// ---------------------------------------------------------------- copies and defaults

namespace {

// The info handler's scrap set.
bool IsScrapSet(const TInfoOptions* options) {
  TLHList* registry = TLHList::GetApplicationRegistry();
  TLayerHandler* handler = registry != nullptr ? registry->FindLayerHandler(kInfoOptionsID) : nullptr;
  if (handler == nullptr) return false;
  TLayerOptions* scrap = nullptr;
  TLayerOptions* defaults = nullptr;
  handler->GetSettings(&scrap, &defaults);
  return scrap != nullptr && dynamic_cast<const TInfoOptions*>(scrap) == options;
}

}  // namespace

void TInfoOptions::CopySettings(TSituation* situation, const TLayerOptions& otherOptions) {
  TLabelOptions::CopySettings(situation, otherOptions);
  const auto* other = dynamic_cast<const TInfoOptions*>(&otherOptions);
  if (other == nullptr || other == this) return;
  fShowOnlyWhileScrolling = other->fShowOnlyWhileScrolling;
  fShowLocation = other->fShowLocation;
  fShowCompass = other->fShowCompass;
  fShowLocationAltitude = other->fShowLocationAltitude;
  fShowJulianDate = other->fShowJulianDate;
  fShowLocalTime = other->fShowLocalTime;
  fShowSiderealTime = other->fShowSiderealTime;
  fShowLimitingMagnitude = other->fShowLimitingMagnitude;
  fShowUniversalTime = other->fShowUniversalTime;
  fShowAltAz = other->fShowAltAz;
  fShowRADec = other->fShowRADec;
  fShowFieldOfView = other->fShowFieldOfView;
  fCorner = other->fCorner;
  fShowAxisIndicator = other->fShowAxisIndicator;
  fCentreAltAz = other->fCentreAltAz;
  fSpareFlag = other->fSpareFlag;
  fShowDistances = other->fShowDistances;
  fShowBlurb = other->fShowBlurb;
  fDomeStartAzimuth = other->fDomeStartAzimuth;
  fDomeCopies = other->fDomeCopies;
  fDomeAltitude = other->fDomeAltitude;
  // A set without a blurb leaves this set's own, and a document's name as blurb belongs to
  // that document's window alone. The scrap set, through which every window's settings pass
  // on their way to a file or to the next window, takes the other's blurb as it is, or none:
  // otherwise one window's text would reach every later window and every later file.
  if (other->fBlurb && !other->fBlurbNamesDocument) {
    fBlurb = std::make_unique<char[]>(kBlurbBufferSize);
    std::memcpy(fBlurb.get(), other->fBlurb.get(), kBlurbBufferSize);
    fBlurbNamesDocument = false;
  } else if (IsScrapSet(this)) {
    if (other->fBlurb) {
      fBlurb = std::make_unique<char[]>(kBlurbBufferSize);
      std::memcpy(fBlurb.get(), other->fBlurb.get(), kBlurbBufferSize);
    } else {
      fBlurb.reset();
    }
    fBlurbNamesDocument = other->fBlurbNamesDocument;
  }
}

void TInfoOptions::UseFactoryDefaults() {
  TLabelOptions::UseFactoryDefaults();
  SetLayerOnImmediate(true);
  fShowOnlyWhileScrolling = true;
  fFont->SetFontSize(kFactoryFontSize);
  fFont->SetFontName(LStr255("Verdana"));

  const TProduct* product = TProduct::GetProduct(true);
  const char edition = product != nullptr ? product->GetProductChar() : 0;
  fShowLocation = fShowCompass = fShowLocationAltitude = fShowJulianDate = false;
  fShowLocalTime = fShowSiderealTime = fShowLimitingMagnitude = fShowUniversalTime = false;
  fShowRADec = fShowFieldOfView = fShowAxisIndicator = fCentreAltAz = false;
  fSpareFlag = fShowDistances = fShowBlurb = false;
  fShowAltAz = edition != kTessaryEdition;

  if (product != nullptr) product->Colour_LCDUIText(fLabelColour);
  fCorner = kInfoTopRight;
  fBlurb.reset();
  fBlurbNamesDocument = false;
  fSecondLabelColour = fLabelColour;
  InvertColourBrightness(fSecondLabelColour);

  fDomeCopies = 1;
  fDomeStartAzimuth = 3.141592653589793;
  fDomeAltitude = 30.0;

  // The edition's adjustment: the dome controllers, the render machines and the Harborview
  // edition start with the information off, the server edition with it on.
  if (product == nullptr) return;
  if (product->GetIsADriftmarkProduct() || product->GetIsLumenvault() || edition == kHarborviewEdition)
    SetLayerOnImmediate(false);
  else if (edition == kBeaconryEdition)
    SetLayerOnImmediate(true);
}
