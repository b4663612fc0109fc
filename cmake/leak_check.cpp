// Linked into every program of the sanitizer build, so that the leak check reports the client's own leaks only.

/// What a graphics driver still holds would look leaked once the driver is unloaded.
extern "C" int dlclose(void*) {
    return 0;
}

/// The sound file library forgets a decoder's state when a file turns out to be damaged.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:vorbis_info_init\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
