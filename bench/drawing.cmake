# Drawing benchmarks: streamed strokes into the store, press-to-polygon of the fill,
# and the PNG exports side by side with Cairo (a benchmark-only dependency).
scrivora_bench(NAME drawing_store SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/drawing_store.cpp ${CMAKE_CURRENT_SOURCE_DIR}/drawing_bench_strokes.cpp LIBS scrivora_drawing)
scrivora_bench(NAME drawing_fill SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/drawing_fill.cpp ${CMAKE_CURRENT_SOURCE_DIR}/drawing_bench_strokes.cpp LIBS scrivora_drawing)
if(SCRIVORA_BENCH)
  pkg_check_modules(DRAWING_BENCH_CAIRO IMPORTED_TARGET cairo)
  if(DRAWING_BENCH_CAIRO_FOUND)
    scrivora_bench(NAME drawing_export SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/drawing_export.cpp ${CMAKE_CURRENT_SOURCE_DIR}/drawing_bench_strokes.cpp
                   LIBS scrivora_drawing PkgConfig::DRAWING_BENCH_CAIRO)
  endif()
endif()
# Spawning a received 500-stroke drawing into a new container (elements, templates,
# aspect-corrected area).
scrivora_bench(NAME drawing_spawn SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/drawing_spawn.cpp ${CMAKE_CURRENT_SOURCE_DIR}/drawing_bench_strokes.cpp LIBS scrivora_drawing)
# One canvas frame while a stroke is drawn over 1,000 strokes.
scrivora_bench(NAME drawing_canvas SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/drawing_canvas.cpp LIBS scrivora_drawing)
# The stroke tools through a real canvas: a fill on 500 own strokes, 100 falling strokes.
scrivora_bench(NAME drawing_tools SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/drawing_tools.cpp ${CMAKE_CURRENT_SOURCE_DIR}/drawing_bench_strokes.cpp LIBS scrivora_drawing)
