#pragma once
// What drawing code reads of a sky view's scene about printing: whether the scene is
// drawing for a printout (also while it prints a panel), and the print scale, the printer's
// resolution divided by 72 (1 on screen). The sky view's scene implements it.

class TScenePrintInfo {
 public:
  virtual ~TScenePrintInfo();

  virtual bool IsPrinting() const = 0;
  virtual double GetPrintScale() const = 0;
  // Whether the printout is in colour; a black-and-white one draws figure lines in black.
  virtual bool IsPrintingInColour() const { return true; }
};
