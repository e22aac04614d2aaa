#include "app/TControllerWindow.h"

#include "framework/URegistrar.h"

TControllerWindow::TControllerWindow(LStream* stream) : LWindow(stream) {}

// The association leaves its scene with the window.
TControllerWindow::~TControllerWindow() = default;

void TControllerWindow::RegisterClass() { URegistrar::RegisterClass<TControllerWindow>(kControllerWindowClassID); }
