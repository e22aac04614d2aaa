#pragma once
// What a catalogue conversion tells the person waiting for it: a total of steps, the step
// reached and a caption for the work under way. The conversion progress dialog implements
// it; a conversion without one (a command-line builder) runs silently. Cancel() answering
// true stops the conversion with the user's cancel.

class LStr255;

class TConversionProgress {
 public:
  virtual ~TConversionProgress();

  virtual void Setup(long total) = 0;
  // The window's title, naming the job; nothing where there is no window.
  virtual void SetTitle(LStr255 const& title);
  virtual void SetCaption(LStr255 const& caption) = 0;
  virtual void Advance(long steps) = 0;
  // Hidden while the output file is chosen, shown again after.
  virtual void Hide() = 0;
  virtual void Show() = 0;
  // True once the user has asked to stop.
  virtual bool Cancelled() = 0;
};
