# The match framework's records: the Chain mode's state broadcast and the whole chain store
# a rejoining player receives, with their sizes against the payload cap.
scrivora_bench(NAME match_records SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/match_records.cpp LIBS scrivora_chain)
