// LeakSanitizer reads these at start-up in sanitizer builds. fontconfig,
// which cairo's text labels of the contact sheet load, keeps allocations for
// the life of the process that are reported as leaks at exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
