/*
 * Constant tables that tie a name and a pixel size to what is drawn under that name. An archive
 * entry picks one value of Picture and one colour, so many files share a drawing and differ in
 * size or tint. The generator walks each archive table in order, hands every entry to DrawPicture
 * and stores the resulting PNG bytes under the entry's name. Banners take a separate path: they
 * carry a caption instead of a Picture and end up as XPM source text. The tables are inline
 * constexpr, so several source files can include them and share one copy.
 */
#pragma once
// Every image the program carries: the entries of the image archive and of
// the designer's archive with their sizes and pictures, and the banners that
// are compiled in as XPM data. The artwork generator draws from these tables
// and the tests check the program's archives against them.
#include <cstdint>

// Selects the drawing. DrawPicture itself handles Banner and the two CheckBox values, and
// Pictogram switches over the rest. A value added here without a case there falls through to
// Media, whose default branch draws the MediaEnd symbol, so a forgotten case gives a wrong picture
// and no error.
enum class Picture {
  Document, Folder, Disk, Car, Connect, Disconnect, FitToSize, Information,
  MediaBeginning, MediaRewind, MediaStepBack, Ball, MediaPause, MediaPlay, MediaStop,
  MediaStepForward, MediaFastForward, MediaEnd, BookmarkAdd, Export, Table, TablePreferences,
  Printer, Gauge, LineChart, Map, TablesMaps, GaugeStar, ClassicDashboard, CarWarning,
  TableSql, Environment, Checks, Alarm, Wheel, TrafficLight, PlugInfo, UserInformation, Text,
  Terminal, Calculator, ControlPanel, EditScript, Plug, Warning, MilLampOff, MilLampOn, ProductIcon,
  ProductIconOnWhite, Banner, PaintTray, CheckBoxTicked, CheckBoxEmpty,
};

// One image of an archive. The tables fill it by position, so the order of the fields matters:
// swapping width and height would still compile and would distort the pictures that are not
// square.
struct ArtworkEntry {
  // The path stored in the zip, including the "images/" prefix where there is one; it is also
  // printed when drawing fails.
  const char* name;
  // Pixels. The width also sets the unit for line widths in the pictograms that are drawn on the
  // unit square.
  int width;
  int height;
  Picture picture;
  // Map, Warning and Banner ignore it and use fixed colours. For the check boxes it also decides
  // the shape of the mark: kRed gives a cross, another colour a tick.
  uint32_t colour;  // 0xRRGGBB: the pictogram's main colour
};

// The pictograms also use several of these for fixed details such as gauge needles and dark
// outlines, so changing one value recolours more than the entries that name it. kRed is compared
// by value when a check box is drawn, so a slightly different red there would turn the cross into
// a tick.
constexpr uint32_t kBlue = 0x2f6fc0, kGreen = 0x2e9e3e, kRed = 0xd03028, kOrange = 0xf08c1e,
                   kGrey = 0x8a8f96, kDark = 0x3a3f46, kYellow = 0xf2c81a, kTeal = 0x1f9a9a,
                   kOlive = 0x808000;

// Each size is drawn afresh and not scaled from another, which keeps outlines equally thin in the
// 16 and the 32 pixel version. Some names stand for identical pictures, such as
// "images/folder_small_16x16.png" and "images/folder_small.png"; both are separate entries and a
// change of look has to be made in both.
inline constexpr ArtworkEntry kImageArchiveEntries[] = {
    {"vexdral16x16.png", 16, 16, Picture::ProductIcon, kOrange},
    {"vexdral32x32.png", 32, 32, Picture::ProductIcon, kOrange},
    {"vexdral32x32_whitebg.png", 32, 32, Picture::ProductIconOnWhite, kOrange},
    {"images/qmk_logo.png", 412, 65, Picture::Banner, kOrange},
    {"images/document_plain.png", 24, 24, Picture::Document, kBlue},
    {"images/folder.png", 24, 24, Picture::Folder, kYellow},
    {"images/disk_blue.png", 24, 24, Picture::Disk, kBlue},
    {"images/car_compact_orange_24x24.png", 24, 24, Picture::Car, kOrange},
    {"images/connect_24.png", 24, 24, Picture::Connect, kGreen},
    {"images/disconnect_24.png", 24, 24, Picture::Disconnect, kRed},
    {"images/fit_to_size.png", 24, 24, Picture::FitToSize, kBlue},
    {"images/about.png", 24, 24, Picture::Information, kBlue},
    {"images/document_plain_16x16.png", 16, 16, Picture::Document, kBlue},
    {"images/folder_small_16x16.png", 16, 16, Picture::Folder, kYellow},
    {"images/disk_blue_16x16.png", 16, 16, Picture::Disk, kBlue},
    {"images/car_compact_orange_16x16.png", 16, 16, Picture::Car, kOrange},
    {"images/connect_16.png", 16, 16, Picture::Connect, kGreen},
    {"images/disconnect_16.png", 16, 16, Picture::Disconnect, kRed},
    {"images/fit_to_size_16x16.png", 16, 16, Picture::FitToSize, kBlue},
    {"images/media_beginning.png", 16, 16, Picture::MediaBeginning, kBlue},
    {"images/media_rewind.png", 16, 16, Picture::MediaRewind, kBlue},
    {"images/media_step_back.png", 16, 16, Picture::MediaStepBack, kBlue},
    {"images/bullet_ball_green.png", 16, 16, Picture::Ball, kGreen},
    {"images/bullet_ball_red.png", 16, 16, Picture::Ball, kRed},
    {"images/media_pause.png", 16, 16, Picture::MediaPause, kBlue},
    {"images/media_play_green.png", 16, 16, Picture::MediaPlay, kGreen},
    {"images/media_stop_red.png", 16, 16, Picture::MediaStop, kRed},
    {"images/media_step_forward.png", 16, 16, Picture::MediaStepForward, kBlue},
    {"images/media_fast_forward.png", 16, 16, Picture::MediaFastForward, kBlue},
    {"images/media_end.png", 16, 16, Picture::MediaEnd, kBlue},
    {"images/document_plain_green.png", 16, 16, Picture::Document, kGreen},
    {"images/folder_green.png", 16, 16, Picture::Folder, kGreen},
    {"images/disk_green.png", 16, 16, Picture::Disk, kGreen},
    {"images/bookmark_add.png", 16, 16, Picture::BookmarkAdd, kRed},
    {"images/export1.png", 16, 16, Picture::Export, kGreen},
    {"images/table_view.png", 16, 16, Picture::Table, kBlue},
    {"images/table_preferences.png", 32, 32, Picture::TablePreferences, kBlue},
    {"images/folder_small.png", 16, 16, Picture::Folder, kYellow},
    {"images/disk_blue_small.png", 16, 16, Picture::Disk, kBlue},
    {"images/printer3_16x16.png", 16, 16, Picture::Printer, kDark},
    {"images/gauge.png", 16, 16, Picture::Gauge, kOrange},
    {"images/graph.png", 16, 16, Picture::LineChart, kBlue},
    {"images/table.png", 16, 16, Picture::Table, kTeal},
    {"images/map.png", 16, 16, Picture::Map, kOrange},
    {"images/export2_16x16.png", 16, 16, Picture::Export, kBlue},
    {"images/module_16x16.png", 16, 16, Picture::ControlPanel, kBlue},
    {"images/vin_16x16.png", 16, 16, Picture::Car, kOrange},
    {"images/calid_16x16.png", 16, 16, Picture::Document, kTeal},
    {"images/cvn_16x16.png", 16, 16, Picture::Checks, kGreen},
    {"images/gauge_32x32.png", 32, 32, Picture::Gauge, kOrange},
    {"images/line-chart_32x32.png", 32, 32, Picture::LineChart, kBlue},
    {"images/tables_maps_32x32.png", 32, 32, Picture::TablesMaps, kTeal},
    {"images/gauge_star_32x32.png", 32, 32, Picture::GaugeStar, kOrange},
    {"images/classic_dashboard.png", 32, 32, Picture::ClassicDashboard, kOrange},
    {"images/sportscar_warning.png", 32, 32, Picture::CarWarning, kRed},
    {"images/table_sql_view.png", 32, 32, Picture::TableSql, kBlue},
    {"images/car_sedan_grey_warning.png", 32, 32, Picture::CarWarning, kGrey},
    {"images/environment.png", 32, 32, Picture::Environment, kGreen},
    {"images/checks.png", 32, 32, Picture::Checks, kGreen},
    {"images/alarm.png", 32, 32, Picture::Alarm, kYellow},
    {"images/wheel_new_32x32.png", 32, 32, Picture::Wheel, kDark},
    {"images/wheel.png", 32, 32, Picture::Wheel, kDark},
    {"images/trafficlight_green.png", 32, 32, Picture::TrafficLight, kGreen},
    {"images/plug_info.png", 32, 32, Picture::PlugInfo, kDark},
    {"images/car_sedan_orange.png", 32, 32, Picture::Car, kOrange},
    {"images/user1_information.png", 32, 32, Picture::UserInformation, kBlue},
    {"images/text.png", 32, 32, Picture::Text, kDark},
    {"images/obdii_terminal.png", 32, 32, Picture::Terminal, kGreen},
    {"images/calculator.png", 32, 32, Picture::Calculator, kDark},
    {"images/control_panel.png", 32, 32, Picture::ControlPanel, kBlue},
    {"images/edit_script_32.png", 32, 32, Picture::EditScript, kOrange},
    {"images/plug.png", 32, 32, Picture::Plug, kDark},
    {"images/information2_48x48.png", 48, 48, Picture::Information, kBlue},
    {"images/connect_32.png", 32, 32, Picture::Connect, kGreen},
    {"images/mil_off.png", 54, 36, Picture::MilLampOff, kOlive},
    {"images/mil_on.png", 54, 36, Picture::MilLampOn, kOlive},
    {"images/warning_48x48.png", 48, 48, Picture::Warning, kYellow},
    // A check box and a mark: a green tick for a supported PID, a red cross
    // for one the vehicle does not support.
    {"images/pid_checked_supported.png", 32, 15, Picture::CheckBoxTicked, kGreen},
    {"images/pid_unchecked_supported.png", 32, 15, Picture::CheckBoxEmpty, kGreen},
    {"images/pid_checked_unsupported.png", 32, 15, Picture::CheckBoxTicked, kRed},
    {"images/pid_unchecked_unsupported.png", 32, 15, Picture::CheckBoxEmpty, kRed},
};

// Written to an archive of its own. The gauges here are blue while those of the image archive are
// orange, and their names lack the underscore before the size.
inline constexpr ArtworkEntry kDesignerArchiveEntries[] = {
    {"images/gauge16x16.png", 16, 16, Picture::Gauge, kBlue},
    {"images/gauge32x32.png", 32, 32, Picture::Gauge, kBlue},
    {"images/paint_tray_16x16.png", 16, 16, Picture::PaintTray, kOrange},
    {"images/paint_tray_32x32.png", 32, 32, Picture::PaintTray, kOrange},
};

// The banners: XPM file and variable name, size and caption under the
// product title.
struct BannerEntry {
  // Used twice: with ".xpm" added as the file name and with "_xpm" added as the variable name, so
  // it must be a valid C identifier.
  const char* name;
  int width;
  // The layout is derived from the height: icon, stripe, margins and font sizes are all fractions
  // of it. The width only stretches the background and moves the text at the right.
  int height;
  // Drawn on a single line, without wrapping or shrinking, so a long caption can run into the
  // right edge.
  const char* caption;
};

// The PNG "images/qmk_logo.png" is drawn by the same code but is not listed here; its caption is
// written in DrawPicture and equals that of logo_banner, so a new wording needs both places.
inline constexpr BannerEntry kBanners[] = {
    {"splash_banner", 412, 65, "Vehicle diagnostics and monitoring"},
    {"about_banner", 412, 65, "Vehicle diagnostics and monitoring"},
    {"logo_banner", 412, 65, "OBD-II diagnostics"},
    {"dyno_sheet_banner", 412, 65, "Dyno sheet"},
    {"drag_strip_logo", 301, 50, "Drag strip time slip"},
};
