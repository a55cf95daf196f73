# One frame of the battle-royale scenery during a round (desktop and phone layouts).
scrivora_bench(NAME ai_royale_scenery SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ai_royale_scenery.cpp
               LIBS scrivora_ai scrivora_testsupport)
