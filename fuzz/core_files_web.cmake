# Outside input of the core's file layout, web, compression and platform helpers: word-list
# ids and file names, authentication error bodies, access-denied messages, gzip data,
# records and addresses.
scrivora_fuzz(NAME core_files_web SOURCE ${PROJECT_SOURCE_DIR}/fuzz/core_files_web.cpp LIBS scrivora_core)
