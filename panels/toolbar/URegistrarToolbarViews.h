#pragma once
// Registers the toolbar views for layouts: 'xToo' the toolbar view, 'CVTo' the main toolbar
// and 'TiTo' the time toolbar.

void RegisterToolbarViewClasses();
