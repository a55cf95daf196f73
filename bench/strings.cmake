scrivora_bench(NAME strings SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/strings.cpp LIBS scrivora_core)
