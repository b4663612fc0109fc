rivod_use(rivod_engine freetype2 libunibreak)
