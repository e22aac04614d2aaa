#pragma once
// The undo step of a drag of a horizon element in the edit mode: the element's azimuth
// (degrees), elevation and distance (metres) before the drag. Undo and redo swap them with
// the present ones, mark the scenery edited and redraw the scene. An element that is gone
// (its scenery read again) is left alone.

#include <memory>

#include "document/TToggler.h"

class TScene;
class THorizonSelection;

class THorizonEditAction : public TToggler {
 public:
  static constexpr OSType kClassID = 'HoEd';

  // The element's place as the selection gives it.
  struct Place {
    double azimuth = 0.0;    // degrees
    double elevation = 0.0;  // metres
    double distance = 0.0;   // metres
    bool operator==(const Place& other) const = default;
  };
  static Place PlaceOf(const THorizonSelection& selection);

  // Keeps a copy of the selection; `before` is the place the change started from (the
  // change is already done).
  THorizonEditAction(TScene* scene, const THorizonSelection& selection, const Place& before);
  ~THorizonEditAction() override;

  OSType GetClassID() const override { return kClassID; }
  const Place& GetKeptPlace() const { return fKept; }

 protected:
  void Toggle() override;

 private:
  // Whether the selection's element is still one of its drawer's.
  bool ElementIsAlive() const;
  static void MoveTo(THorizonSelection& selection, const Place& place);

  TScene* fScene;  // not owned: the view the drag was made in, redrawn
  std::unique_ptr<THorizonSelection> fSelection;
  Place fKept;
};
