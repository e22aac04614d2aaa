#include "app/StartUpStandIns.h"

namespace startup_stand_ins {

bool UpdateCheckIsDue(TValueList*) { return false; }

}  // namespace startup_stand_ins
