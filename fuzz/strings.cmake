# Peers' text through the sanitisers, the tolerant comparison and the text helpers.
scrivora_fuzz(NAME strings SOURCE ${PROJECT_SOURCE_DIR}/fuzz/strings.cpp LIBS scrivora_core)

