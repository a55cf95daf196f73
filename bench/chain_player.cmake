# The Chain player's sends: bytes of one streamed stroke against its points, the largest
# stroke that still arrives whole, the fit of a too large stroke, and the pixel-art
# snapshot's encode per change on the match's grid sizes (goal: under 2 ms).
scrivora_bench(NAME chain_player SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/chain_player.cpp LIBS scrivora_chain)
