/*
 * Gives the calculator one store to work with: Get answers the installed services, or a file-local
 * default object when none is installed, so callers need no null check; values set before an
 * installation stay behind in the defaults.
 */
#include "indicators/TFOVCalculatorServices.h"

namespace {
TFOVCalculatorServices gDefaults;
TFOVCalculatorServices* gInstalled = nullptr;
}  // namespace

TFOVCalculatorServices::~TFOVCalculatorServices() = default;

TFOVCalculatorServices::Values TFOVCalculatorServices::GetValues() { return fValues; }

void TFOVCalculatorServices::SetValues(const Values& values) { fValues = values; }

TFOVCalculatorServices::WindowPlace TFOVCalculatorServices::GetWindowPlace() { return fPlace; }

void TFOVCalculatorServices::SetWindowPlace(const WindowPlace& place) { fPlace = place; }

TFOVCalculatorServices& TFOVCalculatorServices::Get() { return gInstalled != nullptr ? *gInstalled : gDefaults; }

void TFOVCalculatorServices::Set(TFOVCalculatorServices* services) { gInstalled = services; }
