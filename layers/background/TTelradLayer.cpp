/*
 * Holds a chart's equipment and user indicators, draws them and offers them the mouse together
 * with the handler's shared ones. Equipment indicators are derived data, rebuilt from the
 * equipment lists at construction and when a message says those lists changed; user indicators are
 * read, written and copied as a list. The handler may go before the layer, so access to it runs
 * through LiveHandler. Shown equipment keys make a round trip: taken from the handler at a
 * rebuild, given back when a drawn layer is destroyed.
 */
#include "layers/background/TTelradLayer.h"

#include <algorithm>

#include "equipment/TCCD.h"
#include "equipment/TDSLR.h"
#include "equipment/TEyepiece.h"
#include "equipment/TFinderscope.h"
#include "equipment/TBinoculars.h"
#include "equipment/TTelescope.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/StoredCount.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/background/TBinocularsIndicator.h"
#include "layers/background/TCCDIndicator.h"
#include "layers/background/TEyepieceIndicator.h"
#include "layers/background/TFinderscopeIndicator.h"
#include "layers/background/TTelradLH.h"
#include "layers/background/TTelradOptions.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TSceneServices.h"

namespace {

void DeleteAll(std::vector<TIndicatorBase*>& indicators) {
  for (TIndicatorBase* indicator : indicators) delete indicator;
  indicators.clear();
}

// Reads a list written under the count key, numbers N down to 1, into `into` (emptied
// first); selections of other kinds and those that cannot be made are skipped.
void ReadIndicatorList(TValueList* list, std::vector<TIndicatorBase*>& into) {
  // Emptied before the checks, so a null list or a missing count leaves no indicators rather than
  // the old ones.
  DeleteAll(into);
  if (list == nullptr) return;
  SInt32 count = 0;
  // Every indicator stored takes entries of its own: a count beyond the list's entries (a
  // damaged or hostile document) would only make the reading loop for nothing.
  if (!GetStoredCount(*list, LStr255(kIndicatorKeyStrings, kIndicatorCountKey), count) || count < 1) return;
  for (long n = count; n >= 1; --n) {
    TSelection* selection = TSelection::CreateSelection(list, n);
    if (auto* indicator = dynamic_cast<TIndicatorBase*>(selection))
      into.push_back(indicator);
    else
      delete selection;
  }
}

std::string KeyBytes(const LStr255& key) {
  return ToStdString(key);
}

}  // namespace

TTelradLayer::TTelradLayer(TSituation* situation, TLayerHandler* handler)
    : TLayer(situation, handler), fHandler(dynamic_cast<TTelradLH*>(handler)), fTelradOptions(new TTelradOptions) {
  fOptions = fTelradOptions;
  // A handler of another type gives null here; the layer then works without shared indicators and
  // its equipment indicators start hidden.
  if (fHandler != nullptr) {
    // Kept as a pointer of its own, so that LiveHandler can look for the broadcaster without
    // touching a handler that may be gone.
    fHandlerBroadcaster = fHandler;
    fHandler->AddListener(this);
  }
  // Must follow AddListener: LiveHandler answers null until the layer listens, and the rebuild
  // would then mark every equipment indicator as hidden.
  CreateIndicatorsFromEquipmentList();
}

TTelradLayer::~TTelradLayer() {
  // The keys are gathered before the indicators are deleted, since their shown flags are asked
  // for. The call replaces the handler's whole set, so the drawn layer destroyed last decides what
  // is saved; one that was not drawn changes nothing.
  if (fScene != nullptr && LiveHandler() != nullptr) {
    std::vector<std::string> keys;
    GetEquipmentIndicatorsKeys(keys);
    LiveHandler()->SetEquipmentIndicatorsKeys(keys);
  }
  DeleteAll(fEquipmentIndicators);
  DeleteAll(fUserIndicators);
}

TTelradLH* TTelradLayer::LiveHandler() const {
  // A dying broadcaster disconnects its listeners: the handler is alive exactly while the
  // layer still hears it (a new handler may be made at the old one's address).
  return fHandler != nullptr && HasBroadcaster(fHandlerBroadcaster) ? fHandler : nullptr;
}

const std::vector<TIndicatorBase*>& TTelradLayer::GetSharedIndicators() const {
  // A static empty list, because the function returns a reference that must outlive the call.
  static const std::vector<TIndicatorBase*> kNone;
  TTelradLH* handler = LiveHandler();
  return handler != nullptr ? handler->GetAllChartsIndicators() : kNone;
}

void TTelradLayer::CreateIndicatorsFromEquipmentList() {
  // Both vectors are emptied and filled together, so index i means the same indicator in each.
  // Pointers taken from the old list are dead from here on.
  DeleteAll(fEquipmentIndicators);
  fEquipmentKeys.clear();
  auto add = [this](TEquipmentIndicator* indicator) {
    TTelradLH* handler = LiveHandler();
    const LStr255 key = indicator->GetEquipmentKey();
    indicator->SetShown(handler != nullptr && handler->IsEquipmentKeyShown(key));
    fEquipmentIndicators.push_back(indicator);
    fEquipmentKeys.push_back(KeyBytes(key));
  };
  // Two telescopes with three eyepieces, one camera and one digital camera give 2 x (3 + 1 + 1) =
  // 10 indicators; without a telescope, eyepieces and cameras give none.
  for (const auto& telescope : TTelescope::sTelescopes) {
    for (const auto& eyepiece : TEyepiece::sEyepieces) add(new TEyepieceIndicator(telescope.get(), eyepiece.get()));
    for (const auto& camera : TCCD::sCCDs) add(new TCCDIndicator(telescope.get(), camera.get()));
    for (const auto& camera : TDSLR::sDSLRs) add(new TCCDIndicator(telescope.get(), camera.get()));
  }
  for (const auto& finder : TFinderscope::sFinderscopes) add(new TFinderscopeIndicator(finder.get()));
  for (const auto& binoculars : TBinoculars::sBinoculars) add(new TBinocularsIndicator(binoculars.get()));
  BroadcastMessage(TMessage(msg_IndicatorListsChanged));
}

void TTelradLayer::ReadUserIndicators(TValueList* list) {
  ReadIndicatorList(list, fUserIndicators);
  // The list was replaced: panels showing it rebuild their rows, which pointed into it.
  BroadcastMessage(TMessage(msg_IndicatorListsChanged));
}

void TTelradLayer::WriteUserIndicators(TValueList* list) const {
  if (list == nullptr) return;
  const long count = long(fUserIndicators.size());
  list->SetInt32(LStr255(kIndicatorKeyStrings, kIndicatorCountKey), SInt32(count), 0);
  for (long i = 0; i < count; ++i) fUserIndicators[size_t(i)]->WriteToValueList(list, count - i);
}

void TTelradLayer::WriteAllIndicators(TValueList* list) const {
  if (list == nullptr) return;
  static const std::vector<TIndicatorBase*> kNone;
  TTelradLH* handler = LiveHandler();
  const std::vector<TIndicatorBase*>& shared = handler != nullptr ? handler->GetAllChartsIndicators() : kNone;
  const long total = long(fUserIndicators.size() + shared.size());
  // No count is written here, whereas WriteUserIndicators stores a zero; ReadIndicatorList ends
  // with an empty list in both cases.
  if (total == 0) return;
  list->SetInt32(LStr255(kIndicatorKeyStrings, kIndicatorCountKey), SInt32(total), 0);
  // Two user and three shared indicators get 5, 4 and then 3, 2, 1; a reader counting down from 5
  // meets the user ones first.
  long number = total;
  for (TIndicatorBase* indicator : fUserIndicators) indicator->WriteToValueList(list, number--);
  for (TIndicatorBase* indicator : shared) indicator->WriteToValueList(list, number--);
}

void TTelradLayer::CopyUserIndicatorsTo(TTelradLayer* other) const {
  // Copying onto itself would delete the source list before it is cloned.
  if (other == nullptr || other == this) return;
  DeleteAll(other->fUserIndicators);
  for (TIndicatorBase* indicator : fUserIndicators)
    if (auto* copy = dynamic_cast<TIndicatorBase*>(indicator->Clone())) other->fUserIndicators.push_back(copy);
  other->BroadcastMessage(TMessage(msg_IndicatorListsChanged));
}

void TTelradLayer::GetEquipmentIndicatorsKeys(std::vector<std::string>& keys) const {
  keys.clear();
  for (size_t i = 0; i < fEquipmentIndicators.size() && i < fEquipmentKeys.size(); ++i)
    if (fEquipmentIndicators[i]->IsShown()) keys.push_back(fEquipmentKeys[i]);
}

void TTelradLayer::DrawLayer(TScene* scene, const VRect&, unsigned char flag) {
  SetContext(scene, flag);
  // Indicator labels are always drawn, in the option set's label font.
  SetFont(TSceneServices::Get().GetScale(scene));
  TOpenGLDrawer::StateSetTexturingOff();
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) drawer->StateSet(TOpenGLDrawer::kTransparentNoMultisample);
  auto draw = [scene](const std::vector<TIndicatorBase*>& indicators) {
    for (TIndicatorBase* indicator : indicators)
      if (indicator->IsShown()) indicator->DrawIndicator(scene);
  };
  draw(fEquipmentIndicators);
  draw(fUserIndicators);
  if (TTelradLH* handler = LiveHandler()) draw(handler->GetAllChartsIndicators());
}

bool TTelradLayer::AdjustMouseSelf(TScene* scene, const EventRecord& event, MacRegion**) {
  auto offer = [scene, &event](const std::vector<TIndicatorBase*>& indicators) {
    return std::any_of(indicators.begin(), indicators.end(), [scene, &event](TIndicatorBase* indicator) {
      return indicator->IsShown() && indicator->AdjustMouseSelf(scene, event);
    });
  };
  // The first shown indicator that accepts the event ends the search, so an equipment indicator
  // goes before a user one and both before a shared one.
  if (offer(fEquipmentIndicators) || offer(fUserIndicators)) return true;
  TTelradLH* handler = LiveHandler();
  return handler != nullptr && offer(handler->GetAllChartsIndicators());
}

TIndicatorBase* TTelradLayer::PointWithinAnyRotatorHotspot(TScene* scene, Point point) {
  for (TIndicatorBase* indicator : fEquipmentIndicators)
    if (indicator->IsShown() && indicator->PointIsWithinRotatorHotspot(scene, point)) return indicator;
  return nullptr;
}

void TTelradLayer::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case msg_EquipmentListsChanged:
      CreateIndicatorsFromEquipmentList();
      break;
    case msg_IndicatorSettingsChanged:
      // Passed on under the same number, so a panel listening to the layer need not listen to the
      // handler.
      BroadcastMessage(TMessage(msg_IndicatorSettingsChanged));
      break;
    default:
      break;
  }
}
