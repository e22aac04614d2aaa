#pragma once
// Registers the drawn buttons, choice buttons, help button, well, busy arrows, font pop-up
// and the radio group with the class registry, so layouts make them by class identifier.

void RegisterButtonClasses();
