// Hands tests/Support/lsan.supp to LeakSanitizer, so that a test program that links this file
// runs clean without LSAN_OPTIONS (a program run as a subprocess gets the same file through
// LSAN_OPTIONS). The
// suppressions name third-party functions, which only show in a leak's stack when allocations
// are unwound the slow way: system libraries keep no frame pointers.
#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#define MIXSTAGE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MIXSTAGE_ASAN 1
#endif
#endif

#ifdef MIXSTAGE_ASAN
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

extern "C" const char* __lsan_default_suppressions() {
    // Plain static storage: LeakSanitizer asks at exit, after the program's own statics are gone.
    static char text[4096];
    if (std::FILE* file = std::fopen(MIXSTAGE_SOURCE_DIR "/tests/Support/lsan.supp", "r")) {
        const std::size_t read = std::fread(text, 1, sizeof text - 1, file);
        text[read] = '\0';
        std::fclose(file);
    }
    return text;
}
#endif
