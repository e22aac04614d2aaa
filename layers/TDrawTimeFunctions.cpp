#include "layers/TDrawTimeFunctions.h"

TDrawTimeFunctions* TDrawTimeFunctions::sInstalled = nullptr;

TDrawTimeFunctions::~TDrawTimeFunctions() {
  if (sInstalled == this) sInstalled = nullptr;
}
