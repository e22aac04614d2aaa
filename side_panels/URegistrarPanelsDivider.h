#pragma once
// Registers the divider's view classes and the picture view under their class identifiers:
// 'dVid', 'sVid', 'rSiz' and 'QPic'.

void RegisterDividerClasses();
