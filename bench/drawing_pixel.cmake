# Frames of the pixel grid while the pointer paints across the largest grid (77 x 38).
scrivora_bench(NAME drawing_pixel SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/drawing_pixel.cpp LIBS scrivora_drawing)
