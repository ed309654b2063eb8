// LeakSanitizer reads these at start-up in sanitizer builds. glibc keeps the
// search list of LOCPATH that the system-language tests set for the life of
// the process, and the GUI toolkit's libraries (fontconfig, D-Bus, GLib, GTK)
// keep allocations of their own; both are reported as leaks at exit.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:__argz_add_sep\n"
         "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:libglib-2.0.so\nleak:libgtk-3.so\n"
         "leak:libgdk-3.so\nleak:libgobject-2.0.so\nleak:libpango\n";
}
