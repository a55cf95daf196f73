scrivora_bench(NAME render SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/render_strokes.cpp LIBS scrivora_platform_render)
