/*
 * Runs a dialog that edits live objects: the active scene's constellation options and the
 * application's preferences. The constructor copies the preferences, FinishCreateSelf() fills the
 * panes and then starts listening, and from there each change arrives in ListenToMessage() and is
 * applied at once. The options are looked up anew each time, so the window keeps no pointer to a
 * layer that could go away.
 */
#include "app/TConstToolOptions.h"

#include <cstdio>

#include "app/TXApplication.h"
#include "document/TSituation.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/UReanimator.h"
#include "layers/TLayer.h"
#include "layers/constellations/TConstellationOptions.h"
#include "platform/LException.h"
#include "render/LCommander.h"
#include "scene/TScene.h"
#include "ui/sliders/TColourMessage.h"
#include "ui/sliders/TColourSwatchControl.h"

namespace {

constexpr PaneIDT kOK = 900;
constexpr PaneIDT kCancel = 901;
constexpr PaneIDT kColourSwatch = 'SCol';

// Pairs a check box with the option it switches. The pane number also serves as the message number
// by which the box is recognised.
struct AutoPart {
  PaneIDT box;
  TFadingBoolean TConstellationOptions::*field;
};
// Filling the boxes, enabling OK and handling clicks all loop over this table, so a further switch
// needs a row here and a box in the layout.
constexpr AutoPart kParts[] = {
    {'Name', &TConstellationOptions::fAutoLabels},
    {'Boun', &TConstellationOptions::fAutoBoundaries},
    {'Stic', &TConstellationOptions::fAutoStickFigures},
    {'Pict', &TConstellationOptions::fAutoIllustrations},
};

// Null when there is no application object; the callers test for it.
TPreferences* ApplicationPreferences() {
  TXApplication* application = GetXApplication();
  return application != nullptr ? &application->GetPreferences() : nullptr;
}

}  // namespace

// The copy is taken before any pane can change the preferences, so Cancel has the earlier colour
// to go back to.
TConstToolOptions::TConstToolOptions(LStream* stream) : LDialogBox(stream) {
  if (const TPreferences* preferences = ApplicationPreferences()) fSavedPreferences = *preferences;
}

TConstToolOptions::~TConstToolOptions() = default;

TConstToolOptions* TConstToolOptions::Open(LCommander* superCommander) {
  LWindow* window = nullptr;
  try {
    window = LWindow::CreateLWindow(kLayoutID, superCommander);
  } catch (const LException& error) {
    std::fprintf(stderr, "TConstToolOptions::Open(): %s\n", error.what());
    return nullptr;
  }
  // The layout may yield a window of another class; it is then deleted here, as nobody else
  // receives the pointer.
  auto* dialog = dynamic_cast<TConstToolOptions*>(window);
  if (dialog == nullptr) {
    delete window;
    return nullptr;
  }
  dialog->Show();
  return dialog;
}

// Each link from scene to situation to layer to options may be missing, and any gap gives null.
TConstellationOptions* TConstToolOptions::ActiveOptions() {
  TScene* scene = TScene::GetActiveScene();
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  TLayer* layer = situation != nullptr ? situation->FindLayer(kConstellationOptionsID) : nullptr;
  return layer != nullptr ? dynamic_cast<TConstellationOptions*>(layer->GetOptions()) : nullptr;
}

// The base class finishes first. Boxes missing from the layout, or not controls, are passed over.
void TConstToolOptions::FinishCreateSelf() {
  LDialogBox::FinishCreateSelf();
  if (TConstellationOptions* options = ActiveOptions()) {
    for (const AutoPart& p : kParts) {
      if (auto* box = dynamic_cast<LControl*>(FindPaneByID(p.box))) box->SetValue((options->*p.field).GetBoolean());
    }
  }
  if (auto* swatch = dynamic_cast<TColourSwatchControl*>(FindPaneByID(kColourSwatch))) {
    swatch->SetSwatchColor(fSavedPreferences.guideColour);
    swatch->AddListener(this);
  }
  // Set before listening: the values above are the window's own.
  UReanimator::LinkListenerToControls(this, this, kLayoutID);
  // Sets the button's first state, since filling in the boxes above did not go through
  // ListenToMessage().
  EnableOK();
}

// Without an active scene's options nothing counts as on, so OK is disabled and Cancel remains.
void TConstToolOptions::EnableOK() {
  LPane* ok = FindPaneByID(kOK);
  if (ok == nullptr) return;
  bool any = false;
  if (TConstellationOptions* options = ActiveOptions())
    for (const AutoPart& p : kParts) any = any || (options->*p.field).GetBoolean();
  if (any)
    ok->Enable();
  else
    ok->Disable();
}

// Example: 'Boun' with value 0 while the other three switches are off clears fAutoBoundaries, and
// EnableOK() then finds none on and disables OK.
void TConstToolOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr || message->GetMessage() == msg_BroadcasterDied) return;
  const SInt32 number = message->GetMessage();
  for (const AutoPart& p : kParts) {
    if (p.box != number) continue;
    if (TConstellationOptions* options = ActiveOptions())
      (options->*p.field).SetBooleanImmediate(message->GetValue() != 0);
    EnableOK();
    return;
  }
  switch (number) {
    case kColourSwatch:
      if (const auto* colour = dynamic_cast<const TColourMessage*>(message)) {
        if (TPreferences* preferences = ApplicationPreferences()) preferences->guideColour = colour->GetColour();
      }
      return;
    case kOK:
      // The switches and the colour are already stored, so OK only has to redraw.
      TScene::RefreshAllScenes(false);
      DoClose();
      return;
    case kCancel:
      // Writes back the whole copy, not just the colour. The four switches live in the layer's
      // options and are not part of it.
      if (TPreferences* preferences = ApplicationPreferences()) *preferences = fSavedPreferences;
      DoClose();
      return;
    default:
      LDialogBox::ListenToMessage(message);
  }
}
