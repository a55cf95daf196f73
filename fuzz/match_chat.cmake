# Peers' chat lines through the chat log's acceptance and cleaning.
scrivora_fuzz(NAME match_chat SOURCE ${PROJECT_SOURCE_DIR}/fuzz/match_chat.cpp LIBS scrivora_match)
