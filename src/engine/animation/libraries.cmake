rivod_use(rivod_engine tinygltf)
