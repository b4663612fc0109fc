// Linked into every program of the sanitizer build, so that the leak check reports the client's own leaks only.

/// What a graphics driver still holds would look leaked once the driver is unloaded.
extern "C" int dlclose(void*) {
    return 0;
}

/// The sound file library forgets a decoder's state when a file turns out to be damaged, and the message bus library
/// that a real window's input methods open keeps a buffer for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:vorbis_info_init\nleak:libdbus-1.so\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

/// The graphics driver's threads leave dynamic thread-local blocks behind that the leak check would read after they are
/// gone; tracking those blocks is what makes it fail, and nothing of ours lives in them.
///
/// clang's runtime, unlike g++'s, also gives every frame a place on a heap of its own by default, to catch a use of a
/// local after its function returned. The sweep that calls every host function with wrong arguments, whose errors
/// unwind host frames by the thousand, then spends most of its time finding those places and runs three times as long.
/// The compilers' warnings already catch a returned address of a local.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0:detect_stack_use_after_return=0";
}
