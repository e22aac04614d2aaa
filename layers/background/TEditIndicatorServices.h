#pragma once
// What the edit-indicator dialog needs of the application shell: the size given to new
// user indicators (a width and a height in radians; a circle takes the width as its
// diameter), which a confirmed edit sets to the edited indicator's field. The application
// installs its own, kept with the preferences; the defaults keep the factory size of 5 by
// 3 degrees for a program without one.

class TEditIndicatorServices {
 public:
  virtual ~TEditIndicatorServices();

  virtual void GetNewIndicatorSize(double& width, double& height);
  virtual void SetNewIndicatorSize(double width, double height);

  static TEditIndicatorServices& Get();
  static void Set(TEditIndicatorServices* services);  // not owned; null restores the defaults

 private:
  double fWidth = 0.08726646259971647;   // 5 degrees
  double fHeight = 0.05235987755982989;  // 3 degrees
};
