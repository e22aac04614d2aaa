#pragma once
// What the event searches tell whoever shows their events while they run: a progress text
// to show (often; the display paces itself), and that the run ended, so that the display
// draws itself again over the progress. The events browser fills it in.

class LStr255;

class TEventSearchProgress {
 public:
  virtual ~TEventSearchProgress() = default;
  virtual void SpinChasingArrows(const LStr255& text) = 0;
  virtual void SearchesEnded() = 0;
};
