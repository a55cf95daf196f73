scrivora_fuzz(NAME relay_sessions SOURCE ${PROJECT_SOURCE_DIR}/fuzz/relay_sessions.cpp LIBS scrivora_relay)
