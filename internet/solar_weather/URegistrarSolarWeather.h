#pragma once
// Registers the solar-weather panel's classes with the class library's registrar, for the
// layouts of the panel (917) and of the image viewer windows (2200).

class URegistrarSolarWeather {
 public:
  static void RegisterSolarWeatherClasses();
};
