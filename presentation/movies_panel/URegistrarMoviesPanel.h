#pragma once
// The movies panel's classes, registered by class identifier for the layouts.

namespace URegistrarMoviesPanel {
void RegisterClasses();
}
