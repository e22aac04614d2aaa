#include "layers/images/editor/USkyImageDownloads.h"

namespace sky_image_downloads {
// The application fills both in at start-up; until then neither service is offered.
SurveyFetch sDownloadImage = nullptr;
SkyViewFetch sDownloadSkyViewImage = nullptr;
}  // namespace sky_image_downloads
