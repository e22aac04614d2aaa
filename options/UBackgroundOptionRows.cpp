/*
 * Makes the rows of two option sets, each in a function with the signature UOptionRows calls. Both
 * functions narrow the generic set to their own class, insert a row under the parent and then
 * register it as a listener of the set. The town glows come from the single background handler
 * instead of the option set, so their rows need that handler to exist.
 */
#include "options/UBackgroundOptionRows.h"

#include "layers/background/TAmbientAudioOptions.h"
#include "layers/background/TBackgroundLH.h"
#include "layers/background/TBackgroundOptions.h"
#include "ui/browser/TDataBrowser.h"
#include "options/TAmbientAudioItem.h"
#include "options/TDLPSourceItem.h"
#include "options/TDaylightItem.h"
#include "options/TDistantLightPollutionGroup.h"
#include "options/TLocalLightPollutionItem.h"
#include "options/UOptionRows.h"

void AddBackgroundOptionRows(TOptions* options, TSituation* situation, TDataBrowser* browser, SInt32 group,
                             TOptionItem* parent) {
  auto* background = dynamic_cast<TBackgroundOptions*>(options);
  if (background == nullptr || browser == nullptr) {
    UOptionRows::AddBaseListItems(options, situation, browser, group, parent);
    return;
  }
  const auto add = [&](TOptionObjectItem* row) {
    browser->InsertItem(row, parent);
    background->AddListener(row);
  };
  if (group == kBackgroundContainer) {
    add(new TDaylightItem(situation, background));
    add(new TLocalLightPollutionItem(situation, background));
    auto* glows = new TDistantLightPollutionGroup(situation, background);
    add(glows);
    // The town-glow row also hears the handler, which holds the glow list; without a handler the
    // row is still inserted.
    if (TBackgroundLH* handler = TBackgroundLH::sSingleInstance) handler->AddListener(glows);
  } else if (group == TDistantLightPollutionGroup::kTownGlowRowsGroup) {
    TBackgroundLH* handler = TBackgroundLH::sSingleInstance;
    if (handler == nullptr) return;
    // Each row gets a bare pointer, so the handler's list keeps ownership of the glows.
    for (const auto& source : handler->GetDistantSources()) add(new TDLPSourceItem(situation, background, source.get()));
  }
}

void AddAmbientAudioOptionRows(TOptions* options, TSituation* situation, TDataBrowser* browser, SInt32 group,
                               TOptionItem* parent) {
  auto* audio = dynamic_cast<TAmbientAudioOptions*>(options);
  if (audio == nullptr || browser == nullptr) {
    UOptionRows::AddBaseListItems(options, situation, browser, group, parent);
    return;
  }
  // The set itself decides whether its row belongs in this group, so no group is compared here.
  if (!audio->AddListItems(situation, group)) return;
  auto* row = new TAmbientAudioItem(situation, audio);
  browser->InsertItem(row, parent);
  audio->AddListener(row);
}
