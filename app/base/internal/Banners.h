#pragma once
// The banners as XPM data, drawn by the artwork generator at build time.
extern const char* const* const kSplashBanner;
extern const char* const* const kAboutBanner;
extern const char* const* const kLogoBanner;
extern const char* const* const kDynoSheetBanner;
extern const char* const* const kDragStripLogo;
