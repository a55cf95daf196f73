# The round-end presentation: one replay step of a 2,000-stroke drawing (40 strokes into
# the presentation's container; goal under 4 ms), and the software-rendered frame of the
# presentation screen beside it.
scrivora_bench(NAME chain_replay SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/chain_replay.cpp ${CMAKE_CURRENT_SOURCE_DIR}/drawing_bench_strokes.cpp LIBS scrivora_chain)
