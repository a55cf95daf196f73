# One flood of audience guesses through the Sync adapter, against LiberalEqual's own figure.
scrivora_bench(NAME streaming_guesses SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/streaming_guesses.cpp LIBS scrivora_streaming)
