# The Sync watcher's cost per received stroke with image moderation on: 500 strokes, one
# per frame, the cover fed once per frame (goal: constant per stroke) against the
# reference that hands it the whole picture at each stroke; and the live cost of the one
# frame in which stroke n arrives on a canvas of n - 1.
scrivora_bench(NAME sync_watcher SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sync_watcher.cpp LIBS scrivora_sync)
