#pragma once
// Registers the side panels' classes made from layouts: the panel base 'PaEl', the tab strip
// 'tabS', the panels' view 'MuSc' and the plain panel view 'PaVi'. (The tab buttons and the
// lower multi-panel views have no class identifiers: only code makes them.)

void RegisterPanelClasses();
