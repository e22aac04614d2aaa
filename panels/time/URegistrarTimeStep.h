#pragma once
// The time-step control, the time-flow buttons and the time-unit dialogs in the class
// registry, for layouts: 'TiSt', 'DTiS', 'TCon', 'Unit', 'AdDT'.

void RegisterTimeStepClasses();
