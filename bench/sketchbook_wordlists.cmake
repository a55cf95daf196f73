# The word-list editor's validation of a 10,000-word list against the same cleaning with a
# pairwise repeat check.
scrivora_bench(NAME sketchbook_wordlists SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sketchbook_wordlists.cpp
               LIBS scrivora_sketchbook)
