#pragma once
// The Julian-date and delta-T dialogs and the time window in the class registry, for
// layouts: 'JulD', 'DelT', 'FloT'.

void RegisterTimeWindowClasses();
