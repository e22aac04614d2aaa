#pragma once
#include "platform/Image.h"                // RGBAImage
#include "foundation/strings/LString.h"    // LStr255
namespace sky_image_downloads {
// Fetch a picture of the field centred on (raJ2000, decJ2000), both in radians, widthRad by
// heightRad wide. True with `picture` filled when a usable picture came back; false otherwise
// (the editor then alerts and changes nothing). Null: the service is not offered.
using SurveyFetch = bool (*)(int colourBand, double raJ2000, double decJ2000, double widthRad,
                             double heightRad, RGBAImage& picture);
using SkyViewFetch = bool (*)(const LStr255& survey, double raJ2000, double decJ2000,
                              double widthRad, double heightRad, RGBAImage& picture);
extern SurveyFetch sDownloadImage;        // the sky-survey image service (DirectLoadDSS)
extern SkyViewFetch sDownloadSkyViewImage; // the second image service (DirectLoadSkyView)
}  // namespace sky_image_downloads
