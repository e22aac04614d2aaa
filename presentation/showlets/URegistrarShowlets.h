#pragma once
// The showlet panel's classes, registered by class identifier for the layouts.

namespace URegistrarShowlets {
void RegisterClasses();
}
