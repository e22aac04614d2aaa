#pragma once
// Registers the toolbar's pane classes with the class registry: 'lCdD' TLCDDisplay, 'EleS'
// TLocationDisplay, 'gAzE' TGazeDirectionDisplay, 'FOVd' TFOVDisplay, 'ToPo' TToolPopup.

void RegisterToolbarClasses();
