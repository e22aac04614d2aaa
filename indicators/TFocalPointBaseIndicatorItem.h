#pragma once
// TFocalPointBaseIndicatorItem: the row of an eyepiece or camera indicator on one of the
// user's telescopes. A camera's row shows in 'Rota' a small slider of the camera's rotation
// angle, which the user turns by dragging: the farther the pointer moves above or below the
// cell, the wider the slider's span and the finer the control. The angle belongs to the
// camera, so every indicator made from it, in every chart, turns with it. 'Wher' shows the
// device's Barlow lens or focal reducer and pops up the menu that changes it (so does a
// right click anywhere on the row).

#include "indicators/TEquipmentIndicatorItem.h"

class TCCD;
class TFocalPointBase;
class TFocalPointBaseIndicator;

class TFocalPointBaseIndicatorItem : public TEquipmentIndicatorItem {
 public:
  // kind: 2 for an eyepiece, 6 for a CCD camera, 7 for a digital camera.
  TFocalPointBaseIndicatorItem(TFocalPointBaseIndicator* indicator, long kind, TScene* scene);

  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  SInt32 TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point, UInt16 modifiers) override;
  void DoRightClickItem(Point localPoint, UInt16 modifiers) override;

  // The device at the telescope's focus, and its camera when it is one (else null).
  TFocalPointBase* GetFocalPoint() const;
  TCCD* GetCamera() const;
  // The slider's value for a pointer at a point (browser image coordinates) of a drag over
  // the cell: 0 left of the span, 1 right of it; the span is the cell's width, widened on
  // both sides by the pointer's distance above or below the cell.
  static double SliderValue(const FRect& cell, Point pointer);
  // The accessory's name shown in 'Wher': the Barlow lens's, else the focal reducer's, else
  // the no-accessory text.
  LStr255 GetAccessoryText() const;

 private:
  void TrackRotation(const FRect& cell);
  void PopUpAccessories(Point where);
  // The cell of a column of this row in the browser's image (false when not shown).
  bool GetCellRect(DataBrowserPropertyID column, FRect& cell) const;

  TFocalPointBaseIndicator* fFocalPointIndicator;  // not owned; the same object as fIndicator
};
