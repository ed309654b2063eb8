// LeakSanitizer reads these at start-up in sanitizer builds. The GUI
// toolkit's libraries (fontconfig, D-Bus, GLib) keep allocations for the life
// of the process that are reported as leaks at exit.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:libglib-2.0.so\n";
}
