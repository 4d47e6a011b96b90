// In the sanitizer build a test program that draws runs without the leak checker: at exit it
// stops every thread to look for leaks, and Mesa's drawing threads can make that stop crash.
// Address and undefined-behaviour checks stay on. (The address sanitizer's runtime asks for this
// function; other builds never call it.)
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
