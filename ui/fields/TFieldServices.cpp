/*
 * Gives the entry fields one place to ask for timing, alerts and the unit dialog's position. Get
 * hands out the services installed with Set, or the static defaults when there are none, so
 * callers need no null check. Set also switches the edit text's alert procedure, which comes back
 * through Get to the installed object's Beep.
 */
#include "ui/fields/TFieldServices.h"

#include "foundation/system/TOstrelOS.h"
#include "framework/LEditText.h"
#include "foundation/system/TProduct.h"
#include "platform/EventLoop.h"

namespace {

TFieldServices sDefaults;
TFieldServices* sServices = nullptr;

constexpr char kHarborviewProductChar = 'i';

}  // namespace

TFieldServices::~TFieldServices() = default;

double TFieldServices::GetTypingPause() { return kFactoryTypingPause; }

void TFieldServices::Beep() { gOS.SysBeep(); }

UInt32 TFieldServices::Ticks() { return TickCount(); }

bool TFieldServices::SubFieldsIgnoreClicks() {
  const TProduct* product = TProduct::GetProduct(false);
  return product != nullptr && product->GetProductChar() == kHarborviewProductChar;
}

void TFieldServices::SetUnitDialogPosition(const WindowPosition& position) { fUnitDialogPosition = position; }

const WindowPosition& TFieldServices::GetUnitDialogPosition() { return fUnitDialogPosition; }

bool TFieldServices::UsesNightTextures() { return false; }

// A key a field refuses sounds the fields' alert, the same as a text refused when the field is left.
void FieldsAlertSound() { TFieldServices::Get().Beep(); }

// Only the pointer is kept, so the object must outlive its installation; call Set with null before
// destroying it.
void TFieldServices::Set(TFieldServices* services) {
  sServices = services;
  LEditText::SetAlertProc(services != nullptr ? &FieldsAlertSound : nullptr);
}

TFieldServices& TFieldServices::Get() { return sServices != nullptr ? *sServices : sDefaults; }
