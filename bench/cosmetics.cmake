scrivora_bench(NAME cosmetics SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/cosmetics_shadows.cpp LIBS scrivora_cosmetics)
