// LeakSanitizer reads these at start-up in sanitizer builds. glibc keeps the
// search list of LOCPATH that the system-language tests set for the life of
// the process; it is reported as a leak at exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }
