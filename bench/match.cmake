# The match framework's records: the Chain mode's state broadcast and the whole chain store
# a rejoining player receives, with their sizes against the payload cap.
scrivora_bench(NAME match_records SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/match_records.cpp LIBS scrivora_chain)
# The word loader's buckets of the Chain mode's word choice, on a short list and on a long
# list of near-duplicates.
scrivora_bench(NAME match_words SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/match_words.cpp LIBS scrivora_match)
# The chat log at its bound, and the Chain accolade evaluation at match end (16 players,
# 5 rounds, drawings of 2,000 strokes, 10,000 chat lines).
scrivora_bench(NAME match_accolades SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/match_accolades.cpp LIBS scrivora_chain)
# The ending's confetti: one frame of 120 live bursts (the audience's bombs at their most),
# stepped and turned into the canvas's quads, without drawing them.
scrivora_bench(NAME match_confetti SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/match_confetti.cpp LIBS scrivora_platform_render)
