# Outside bytes through the record codec (Protocol Buffers form) and the JSON helpers.
scrivora_fuzz(NAME codec SOURCE ${PROJECT_SOURCE_DIR}/fuzz/codec.cpp LIBS scrivora_platform_codec)
