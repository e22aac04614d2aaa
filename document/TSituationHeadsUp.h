#pragma once
// What a situation's change list says of the heads-up box a render machine shows (string
// list 10087: item 18 an object follows, 19 drop it, 21 the point of a body's surface): the
// situation hands each list it reads to this reader, which the application installs.

class TSituation;
class TValueList;

struct TSituationHeadsUp {
  static void (*sReader)(TSituation* situation, const TValueList* list);
};
