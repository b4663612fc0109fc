rivod_use(rivod_engine openal sndfile)
