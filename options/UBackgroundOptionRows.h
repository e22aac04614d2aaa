#pragma once
// The background's rows in the options tree. The background option set adds, in the
// background group, the daylight row, the local light-pollution row and the town-glow row
// (which listens to the background handler), and inside the town-glow row (group 7300) one
// row per town glow of the handler, in list order. The ambient-sound set adds its row to the
// background group while the audio folder holds at least one playable sound. Each row
// listens to its set.

#include "platform/MacTypes.h"

class TDataBrowser;
class TOptionItem;
class TOptions;
class TSituation;

void AddBackgroundOptionRows(TOptions* options, TSituation* situation, TDataBrowser* browser, SInt32 group,
                             TOptionItem* parent);
void AddAmbientAudioOptionRows(TOptions* options, TSituation* situation, TDataBrowser* browser, SInt32 group,
                               TOptionItem* parent);
