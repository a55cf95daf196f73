# The match archive: start-up with 500 archived 16-player matches (agreeing table against
# the rebuild), the round-end rewrite of a late-round Chain file, and a 34-frame chain GIF.
scrivora_bench(NAME sketchbook_archive SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sketchbook_archive.cpp LIBS scrivora_sketchbook)
