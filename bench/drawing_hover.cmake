# The stroke hover of a canvas frame: 1,000 strokes under a pointer that stands still, and
# under one that moves each frame.
scrivora_bench(NAME drawing_hover SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/drawing_hover.cpp LIBS scrivora_drawing)
