#pragma once
// The all-sky image at start-up: after the layer handlers exist, its data interface loads
// the six level-1 faces before the first frame.

class LWindow;
class TLHList;

// When the registry holds the all-sky handler (id 2100) with a data interface: the splash's
// status line, the splash's drawer lent to the texture loads when there is one, and
// TAllSkyImageDI::Initialize with the default option set's thresholds and, with the shaders
// preference on, the handler's program. Nothing without that handler.
void InitializeAllSkyImage(TLHList& layers, LWindow* splash);

class TSituation;

// A new document's situation while the all-sky image is on (the default option set draws
// it): the image layers are switched off when the set hides them, else kept as their own
// settings say. Nothing without the all-sky handler in the application's registry.
void KeepImageLayersOffUnderAllSkyImage(TSituation* situation);
