# Outside bytes through the WAV and Ogg Vorbis header reader of audio clips.
scrivora_fuzz(NAME audio_clips SOURCE ${PROJECT_SOURCE_DIR}/fuzz/audio_clips.cpp LIBS scrivora_platform_audio)
