# The word-list hub's answers (search hits, verdicts, lists) and ".zowl" file texts through
# the sketchbook's registry and the hub client's decoders.
scrivora_fuzz(NAME sketchbook_wordlists SOURCE ${PROJECT_SOURCE_DIR}/fuzz/sketchbook_wordlists.cpp LIBS scrivora_sketchbook)
