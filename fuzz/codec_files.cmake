# Outside bytes through the PNG, gzip, zip, Base64 and URL decoders.
scrivora_fuzz(NAME codec_files SOURCE ${PROJECT_SOURCE_DIR}/fuzz/codec_files.cpp LIBS scrivora_platform_codec)
