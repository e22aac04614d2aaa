/*
 * Ties each class of the panel and of the image viewer windows to its class_ID, so that the
 * registrar can create the objects a layout names; it must therefore run before the first of those
 * layouts is built.
 */
#include "internet/solar_weather/URegistrarSolarWeather.h"

#include "framework/URegistrar.h"
#include "internet/solar_weather/TCentreView.h"
#include "internet/solar_weather/TImageViewerWindow.h"
#include "internet/solar_weather/TSolarBrowser.h"
#include "internet/solar_weather/TSolarWeatherImagePane.h"
#include "internet/solar_weather/TSolarWeatherPanel.h"
#include "internet/solar_weather/TSolarWeatherStatusPane.h"

void URegistrarSolarWeather::RegisterSolarWeatherClasses() {
  URegistrar::RegisterClass<TSolarWeatherPanel>(TSolarWeatherPanel::class_ID);
  URegistrar::RegisterClass<TSolarBrowser>(TSolarBrowser::class_ID);
  URegistrar::RegisterClass<TSolarWeatherImagePane>(TSolarWeatherImagePane::class_ID);
  URegistrar::RegisterClass<TSolarWeatherStatusPane>(TSolarWeatherStatusPane::class_ID);
  URegistrar::RegisterClass<TImageViewerWindow>(TImageViewerWindow::class_ID);
  URegistrar::RegisterClass<TCentreView>(TCentreView::class_ID);
}
