// Leak suppressions of tools/lsan.supp, built into the sanitized test binaries.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libQt6\nleak:libglib\nleak:libdbus\nleak:libxkbcommon\n";
}
