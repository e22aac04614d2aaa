#pragma once
// The continent outlines at start-up: their six faces are read once, here, after the layer
// handlers exist; no frame reads them again.

class LWindow;
class TLHList;

// When the registry holds the continent outlines' handler (id 2200): the splash's status
// line, the splash's drawer lent to the texture loads when there is one, and the handler's
// program and faces (TContinentOutlinesDI::Initialize). Nothing without that handler.
void InitializeContinentOutlines(TLHList& layers, LWindow* splash);
