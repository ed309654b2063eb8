/*
 * Points five constants at the picture arrays of the included XPM files, so other code can use the
 * pictures without including that data itself.
 */
#include "app/base/internal/Banners.h"

#include "about_banner.xpm"
#include "drag_strip_logo.xpm"
#include "dyno_sheet_banner.xpm"
#include "logo_banner.xpm"
#include "splash_banner.xpm"

const char* const* const kSplashBanner = splash_banner_xpm;
const char* const* const kAboutBanner = about_banner_xpm;
const char* const* const kLogoBanner = logo_banner_xpm;
const char* const* const kDynoSheetBanner = dyno_sheet_banner_xpm;
const char* const* const kDragStripLogo = drag_strip_logo_xpm;
