/*
 * Supplies the behaviour that the layers of a situation share, with empty or negative answers for
 * the calculation pass, picking and searching that derived kinds replace. Questions about
 * visibility, label fonts and menu commands go to the layer's option set, and do nothing or answer
 * no while there is none. Settings travel between that set and the handler's scrap set, which is
 * fetched anew for each copy. The debug methods write to the shared floater while one is open.
 */
#include "layers/TLayer.h"

#include <cmath>

#include "foundation/strings/LString.h"
#include "foundation/system/TTimer.h"
#include "layers/StFadeSwitchOff.h"
#include "layers/TLayerDebugFloater.h"
#include "layers/TLayerHandler.h"
#include "layers/TLayerOptions.h"
#include "render/TFontFace.h"

namespace {

constexpr RGBColor kBlack = {0, 0, 0};
// Seconds from the Unix epoch to 1 January 2001, the origin of the system's absolute time.
constexpr double kAbsoluteTimeOrigin = 978307200.0;

}  // namespace

// Drawing order and identifier are copied once, 0 without a handler, so a later change in the
// handler does not reach an existing layer.
TLayer::TLayer(TSituation* situation, TLayerHandler* handler)
    : fDrawingOrder(handler != nullptr ? handler->GetDrawingOrder() : 0),
      fLayerID(handler != nullptr ? handler->GetHandlerID() : 0),
      fSituation(situation),
      fHandler(handler) {}

TLayer::~TLayer() {
  delete fOptions;
  fOptions = nullptr;
}

void TLayer::AddOptionsToList(TOptionsList* list) {
  if (fOptions != nullptr && list != nullptr) fOptions->AddToList(list);
}

bool TLayer::AdjustMouseSelf(TScene*, const EventRecord&, MacRegion**) { return false; }

void TLayer::CalculateLayer(TScene*, const QDRect&, unsigned char) {}

double TLayer::Magnitude2PixelDiameter(TScene*, SInt16) { return 0.0; }

bool TLayer::ShouldDisplay(unsigned char) { return fOptions != nullptr && fOptions->GetShouldDrawLayer(); }

TSelection* TLayer::GetClosest(TScene*, FPoint, double, unsigned char) { return nullptr; }

void TLayer::GetListOfClosestObjects(TSelectionList*, TScene*, FPoint, double) {}

// Forwards to the virtual SearchFor, so a kind that overrides only that search answers here as
// well.
void TLayer::AddAllItems(const TSearchQuery& query, std::vector<TSelection*>* found) { SearchFor(query, found); }

void TLayer::SearchFor(const TSearchQuery&, std::vector<TSelection*>*) {}

void TLayer::SearchForCatalogue(const TSearchQuery&, std::vector<TSelection*>*) {}

bool TLayer::SupportsSelections() { return false; }

void TLayer::Settings2Scrap(TSituation* situation) {
  // Stays in scope until the method returns, so the broadcast below also runs with fades off.
  StFadeSwitchOff noFades;
  TLayerOptions* scrap = nullptr;
  if (fHandler != nullptr) fHandler->GetSettings(&scrap, nullptr);
  if (scrap == nullptr || fOptions == nullptr) return;
  scrap->CopySettings(situation, *fOptions);
  scrap->BroadcastOptionsChanged();
}

void TLayer::Scrap2Settings(TSituation* situation, unsigned char) {
  // The fade switch stays as it is: a change of the layer's on/off state fades in the
  // situation.
  TLayerOptions* scrap = nullptr;
  if (fHandler != nullptr) fHandler->GetSettings(&scrap, nullptr);
  if (scrap == nullptr || fOptions == nullptr) return;
  fOptions->CopySettings(situation, *scrap);
  fOptions->BroadcastOptionsChanged();
}

TFontFace* TLayer::GetFont() { return fOptions != nullptr ? fOptions->GetLabelFont() : nullptr; }

void TLayer::FindCommandStatus(SInt32 command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                               unsigned char* outName) {
  // Without an option set the four outputs keep whatever the caller put in them.
  if (fOptions == nullptr) return;
  fOptions->FindCommandStatus(fSituation, command, outEnabled, outUsesMark, outMark, outName);
}

bool TLayer::ObeyCommand(SInt32 command) {
  return fOptions != nullptr && fOptions->ObeyCommand(fSituation, command);
}

void TLayer::SetContext(TScene* scene, unsigned char) { fScene = scene; }

void TLayer::DrawDebugTitle() {
  TLayerDebugFloater* floater = TLayerDebugFloater::sSingleInstance;
  if (floater == nullptr || fHandler == nullptr) return;
  LStr255 name;
  fHandler->GetLayerName(name);
  floater->DrawTitle(name);
}

void TLayer::DrawDebugInfo() {
  TLayerDebugFloater* floater = TLayerDebugFloater::sSingleInstance;
  if (fOptions == nullptr || !fOptions->GetShouldDrawLayer() || floater == nullptr) return;
  DrawDebugTitle();
  floater->DrawSplitLine(LStr255("Total time (ms)"), LStr255(fTime, 1, 0), true, kBlack);
  // The level shown is the product of both factors: brightness 0.8 halfway through a fade (0.5)
  // gives 0.4.
  floater->DrawSplitLine(LStr255("Fade Level"),
                         LStr255(fOptions->GetBrightness() * fOptions->GetLayerOnFadeLevel(), 1, 5), false, kBlack);
  // Both get values first because a set without labels answers false and leaves them untouched;
  // the line is then omitted.
  bool labels = false;
  double labelFade = 0.0;
  if (fOptions->GetLabelState(labels, labelFade)) {
    LStr255 value;
    value.AssignBoolean(labels);
    value.Append(' ');
    value.Append(LStr255(labelFade, 1, 5));
    floater->DrawSplitLine(LStr255("Labels"), value, false, kBlack);
  }
}

void TLayer::UpdateDebuggingViews() {}

void TLayer::SetFont(double scale) {
  if (TFontFace* font = GetFont()) font->UseFont(scale);
}

SInt32 TLayer::GetUniqueLayerID() {
  // Only the timer's low 16 bits survive the shift, so this half repeats every 65.536 ms. With
  // timer 0x00012345 and seconds 0x2A3B4C5D the identifier is 0x23450000 + 0x4C5D = 0x23454C5D.
  const auto timer = static_cast<UInt32>(static_cast<UInt64>(TTimer::Microseconds()));
  // The signed 64-bit step keeps a clock set before 2001 well defined: the negative count wraps
  // when narrowed to 32 bits.
  const auto seconds = static_cast<UInt32>(static_cast<SInt64>(std::floor(TTimer::Seconds() - kAbsoluteTimeOrigin)));
  return static_cast<SInt32>((timer << 16) + (seconds & 0xFFFFu));
}
