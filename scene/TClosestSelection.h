#pragma once
// One closest-object search made while a frame is drawn: the layers offer the objects they
// draw (TScene::AddCloseSelection) with their distance from the point searched for, and the
// record keeps the nearest offer whose window point lies in its search rectangle. The
// scene keeps two, cleared and given their rectangles before every frame (the spaceship's
// dashboard asks for the nearest object in the dashboard and in the whole view).
//
// Window points are FPoint (vertical, horizontal pixels); the distance is in the unit the
// offering layer uses (light years for stars and galaxies).

#include "foundation/geometry/FRect.h"

class TSelection;

struct TClosestSelection {
  static constexpr double kNoDistance = 1e40;

  TClosestSelection() = default;
  ~TClosestSelection();
  TClosestSelection(const TClosestSelection&) = delete;
  TClosestSelection& operator=(const TClosestSelection&) = delete;

  // Deletes the kept selection; nothing kept, distance 1e40. The rectangle stays.
  void Clear();
  // Keeps the offer when it is nearer than the kept one and its point lies in the
  // rectangle (top and left inclusive, bottom and right exclusive): the kept selection is
  // deleted, the offer owned from then on, and the answer is true. Otherwise false and the
  // offer stays with the caller.
  bool SetSelection(FPoint point, double distance, TSelection* selection);

  double fDistance = kNoDistance;
  FPoint fPoint;
  FRect fRect;
  TSelection* fSelection = nullptr;  // owned
};
