scrivora_fuzz(NAME challenge_messages SOURCE ${PROJECT_SOURCE_DIR}/fuzz/challenge_messages.cpp LIBS scrivora_net)
