scrivora_bench(NAME runtime SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/RuntimeFrameBench.cpp LIBS scrivora_platform_runtime)
