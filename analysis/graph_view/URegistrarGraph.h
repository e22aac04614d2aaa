#pragma once
// Registers the graph pane's classes for the layouts: the graph view 'Conj', its options
// sheet 'Cjpa', the sheet's repeating buttons 'CoPu' and the graph browser 'GrDB'.

namespace URegistrarGraph {
void RegisterGraphClasses();
}  // namespace URegistrarGraph
