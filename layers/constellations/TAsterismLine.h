#pragma once
// One straight line of an asterism, read from a line value: a tag (not interpreted) and two
// point descriptors, separated by commas.

#include <string>

#include "layers/constellations/TAsterismPoint.h"

class LStr255;

class TAsterismLine {
 public:
  // resolvedByName is set when either end was found by star name.
  TAsterismLine(LStr255& text, unsigned char& resolvedByName);
  virtual ~TAsterismLine() = default;

  bool IsValid() const { return fFirst.IsValid() && fSecond.IsValid(); }
  const TAsterismPoint& First() const { return fFirst; }
  const TAsterismPoint& Second() const { return fSecond; }

 private:
  TAsterismPoint fFirst;
  TAsterismPoint fSecond;
  std::string fText;  // as read, Mac Roman
};
