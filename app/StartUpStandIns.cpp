#include "app/StartUpStandIns.h"

namespace startup_stand_ins {

void FillMoviesCache() {}

}  // namespace startup_stand_ins
