// The preferences window's exchange with the dome's render machine. Only the Driftmark family
// of editions sends, and only while the controller transmits live. Messages carry a command
// list of one entry ((10193, 5) asks for the render machine's preferences, (10193, 6)
// announces preferences, both with the text (10194, 1)) and, when announcing, the
// preferences as their third list.

#include <cstring>
#include <memory>

#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "panels/preferences/PreferenceKeys.h"
#include "panels/preferences/TPreferenceDialog.h"
#include "panels/preferences/TPreferencesDialogServices.h"

namespace {

constexpr SInt16 kRenderMachineKeys = 10193, kRenderMachineValues = 10194;
constexpr SInt16 kAskForPreferences = 5, kAnnouncePreferences = 6, kYes = 1;
constexpr SInt16 kGazeKeys = preferencekeys::kGeneralKeys, kDefaultAltitudeKey = 39;
using preferencekeys::kDefaultAzimuthKey;

bool SendsToRenderMachine() {
  const TProduct* product = TProduct::GetProduct(1);
  return product->GetIsADriftmarkProduct() && product->TransmitLiveExecute();
}

std::unique_ptr<TValueList> CommandList(SInt16 keyIndex) {
  auto commands = std::make_unique<TValueList>(1, 2);
  commands->Set(LStr255(kRenderMachineKeys, keyIndex), LStr255(kRenderMachineValues, kYes), 1);
  return commands;
}

void Announce(const TValueList& preferences) {
  TPreferencesDialogServices& services = TPreferencesDialogServices::Get();
  const std::unique_ptr<TValueList> commands = CommandList(kAnnouncePreferences);
  LStr255 host;
  services.GetRenderMachineHost(host);
  TDomeMessage message;
  message.host = host;
  message.port = TProduct::GetProduct(1)->GetRemoteServerPortNumber();
  message.replyPort = services.GetControllerPort();
  message.first = commands.get();
  message.third = &preferences;
  services.SendDomeMessage(message);
}

}  // namespace

void TPreferenceDialog::SendThesePrefsToLumenvault(TValueList* preferences) {
  if (preferences == nullptr || !SendsToRenderMachine()) return;
  Announce(*preferences);
}

void TPreferenceDialog::SendIdenticalPrefsToLumenvault() {
  if (!SendsToRenderMachine()) return;
  TPreferencesDialogServices& services = TPreferencesDialogServices::Get();
  TValueList shared("");
  shared.fRecording = true;
  // Degrees, fixed point with 18 places.
  shared.SetDouble(LStr255(kGazeKeys, kDefaultAzimuthKey), services.GetDefaultAzimuth(), 1, 18, 1);
  shared.SetDouble(LStr255(kGazeKeys, kDefaultAltitudeKey), services.GetDefaultAltitude(), 1, 18, 1);
  services.WriteSharedRenderMachineSettings(shared);
  Announce(shared);
}

void TPreferenceDialog::RequestPrefsViaTCP() {
  delete sServerPrefs;
  sServerPrefs = nullptr;
  const std::unique_ptr<TValueList> commands = CommandList(kAskForPreferences);
  TPreferencesDialogServices::Get().SendCommandsThroughDocument(*commands);
}

bool TPreferenceDialog::ReceivePrefsFromLumenvault(const TValueList& received, ConstStr255Param senderHost) {
  // Outside input from the network: only the render machine this controller talks to is
  // heard, and what it sends is held, as a copy, for the server dialog to show and to send
  // changes back; this machine's own preferences never read it.
  if (sServerPrefs != nullptr || senderHost == nullptr) return false;
  LStr255 host;
  TPreferencesDialogServices::Get().GetRenderMachineHost(host);
  const LStr255 sender(senderHost);
  if (host.Length() == 0 || sender.Length() != host.Length() ||
      std::memcmp(sender.ConstTextPtr(), host.ConstTextPtr(), host.Length()) != 0)
    return false;
  sServerPrefs = new TValueList(const_cast<TValueList*>(&received));
  ReadLumenvaultPlanetShaderPref(sServerPrefs);
  return true;
}

void TPreferenceDialog::ReadLumenvaultPlanetShaderPref(TValueList*) {
  if (sLumenvaultUsingPlanetShader == nullptr) sLumenvaultUsingPlanetShader = new bool(false);
  TPreferencesDialogServices::Get().ResetPlanetSurfacesToDefault();
}

void TPreferenceDialog::ForgetLumenvaultPlanetShaderPref() {
  delete sLumenvaultUsingPlanetShader;
  sLumenvaultUsingPlanetShader = nullptr;
}
