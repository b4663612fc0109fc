/*
 * Reads the command line, then runs the host frame by frame until the current runtime is asked to
 * quit. The runtime is looked up anew for each frame, since the host may replace it.
 */
#include "app/host.h"
#include "base/log.h"

int main(int argc, char** argv) {
    using namespace rivod;
    app::Options options;
    if (const auto code = app::ReadCommandLine(argc, argv, "The RIVod game client.", options)) return *code;

    const bool ran = base::Guarded([&] {
        app::Host host(options, app::Host::Display::Window);
        host.FollowSystemClock();
        while (!engine::Runtime::Current().QuitRequested()) host.RunFrame();
    });
    return ran ? 0 : 1;
}
