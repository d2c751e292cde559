// Sanitizer defaults for every fuzz target. AddressSanitizer keeps freed
// blocks in a quarantine (256 MB by default) to catch late uses; while it
// fills, the process's memory grows with every input although nothing leaks.
// A smaller quarantine keeps a long campaign's memory flat on a shared
// machine. ASAN_OPTIONS still overrides this.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}
