# Frame cost of timed translate steps on many UI objects, and one call of every easing curve.
scrivora_bench(NAME coreb_steps SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/coreb_steps.cpp LIBS scrivora_core)
