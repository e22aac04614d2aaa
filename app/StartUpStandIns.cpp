#include "app/StartUpStandIns.h"

#include <algorithm>
#include <vector>

#include "platform/GLContext.h"

namespace startup_stand_ins {

bool UpdateCheckIsDue(TValueList*) { return false; }

bool HardwareMeetsMinimumVideoRAM(SInt32 megabytes) {
  // The largest video memory of the main screen's renderers; no screen, no renderer.
  const std::vector<GLRendererInfo> renderers = QueryRendererInfo(GetMainDevice());
  SInt64 most = 0;
  for (const GLRendererInfo& renderer : renderers) most = std::max<SInt64>(most, renderer.videoMemory);
  return most >= SInt64(megabytes) * 1024 * 1024;
}

void MakeDomeNetworkThreads(SInt32) {}

void FillMoviesCache() {}

}  // namespace startup_stand_ins
