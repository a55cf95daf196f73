scrivora_fuzz(NAME relay_records SOURCE ${PROJECT_SOURCE_DIR}/fuzz/relay_records.cpp LIBS scrivora_net)
