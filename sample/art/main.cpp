/*
 * Runs each group of generators on a thread of its own, all writing to one shared Output, and
 * writes the import settings after the last has finished.
 */
#include <cstdio>
#include <future>
#include <vector>

#include "models/models.h"
#include "pictures/pictures.h"
#include "sound/sounds.h"

int main(int argc, char** argv) {
    using namespace rivod::art;
    if (argc != 2) {
        std::fputs("usage: rivod-art OUT\n", stderr);
        return 2;
    }

    try {
        Output output(argv[1]);
        std::vector<std::future<void>> jobs;
        for (const auto add :
             {AddInterfaceSprites, AddGlyphs, AddLettering, AddIcons, AddEmoji, AddEffectTextures, AddPortraits,
              AddBackdrops, AddActors, AddWorldModels, AddEffectModels, AddSoundEffects, AddVoices, AddMusic}) {
            jobs.push_back(std::async(std::launch::async, add, std::ref(output)));
        }
        // get rethrows what a job threw, which skips the import settings. As jobs is declared
        // after output, its futures still wait for the remaining threads before output is
        // destroyed.
        for (std::future<void>& job : jobs) job.get();
        output.WriteImportSettings();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "rivod-art: %s\n", error.what());
        return 1;
    }
    return 0;
}
