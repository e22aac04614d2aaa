#pragma once
// The details sheet of the image editor ('ImDe'): the edited image's catalogue name (also the
// name of its picture file), common name, other name, kind, magnitude, distance and
// transparency. Kind, transparency and magnitude reach the image as their controls change;
// the names and the distance with OK, which refuses a catalogue name another image of the
// handler bears (letter case aside) and then leaves the sheet open. Cancel closes the sheet
// and undoes nothing (the editor's own Cancel brings the whole image back).
//
// Texts, string list 10275: item 3 stands for "no distance" (-1), item 8 for "no magnitude"
// (1000), items 1 and 2 are the taken-name alert. Numbers that do not read give the middle of
// their range: magnitude 15, distance 1.5e10 light years.

#include "foundation/strings/LString.h"
#include "framework/LDialogBox.h"

class TImageEditor;
class TImageLH;
class TImageObject;

class TImageDetailsDialog : public LDialogBox {
 public:
  static constexpr OSType class_ID = 'ImDe';
  static constexpr SInt16 kStrings = 10275;
  static constexpr SInt16 kTakenTitleItem = 1, kTakenMessageItem = 2, kNoDistanceItem = 3, kNoMagnitudeItem = 8;
  enum : PaneIDT {
    kTransparency = 'BakG', kKind = 'Kind', kCatalogName = 'Nam1', kCommonName = 'Nam2', kOtherName = 'Nam3',
    kMagnitude = 'Magn', kDistance = 'Dist',
  };

  explicit TImageDetailsDialog(LStream* stream);
  ~TImageDetailsDialog() override;

  void FinishCreateSelf() override;
  void InitWithObject(TImageEditor* editor, TImageObject* image, TImageLH* handler);
  void AssignValues();
  void ListenToMessage(const TMessage* message) override;
  void ReadMagnitude();
  // Names, magnitude and distance into the image; false when the catalogue name is taken.
  bool ReadTextFields();

  // The texts as they stand (for the tests).
  const LStr255& GetCatalogNameText() const { return fCatalogNameText; }
  const LStr255& GetDistanceText() const { return fDistanceText; }

 private:
  void TakeText(PaneIDT pane, LStr255& text);
  void SetText(PaneIDT pane, const LStr255& text);

  TImageObject* fImage = nullptr;
  TImageEditor* fEditor = nullptr;
  TImageLH* fImageHandler = nullptr;
  LStr255 fCatalogNameText;
  LStr255 fCommonNameText;
  LStr255 fOtherNameText;
  LStr255 fDistanceText;
};
