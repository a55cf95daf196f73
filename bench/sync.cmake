# The Sync mode's state broadcast at its largest (16 players, 15 audience entries), with its
# size against the payload cap.
scrivora_bench(NAME sync_state SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sync_state.cpp LIBS scrivora_sync)
