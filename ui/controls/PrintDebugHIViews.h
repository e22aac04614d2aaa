#pragma once
// A developer's dump of a view tree to the debug output, one line a view, parents before
// their children, four spaces of indent a level:
//   <indent>HIViewRef: <n>  EVA  Frame: <top> <left> <bottom> <right><22 spaces>
// E/e enabled, V/v visible, A/a active; the frame in port coordinates. With details, the
// view's own description follows its line.

#include <string>

class LPane;

void PrintDebugHIViews(LPane* view, int depth, bool details);
// The line of one view (without the indent's children), as written by PrintDebugHIViews.
std::string DebugHIViewLine(const LPane* view, int depth);
