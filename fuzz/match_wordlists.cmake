# Word lists from outside through the record's JSON and hub forms, and the host's list id
# through the word loader.
scrivora_fuzz(NAME match_wordlists SOURCE ${PROJECT_SOURCE_DIR}/fuzz/match_wordlists.cpp LIBS scrivora_match)
