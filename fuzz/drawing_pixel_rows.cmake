# Pixel rows and pixels from peers decoded and applied to a pixel grid.
scrivora_fuzz(NAME drawing_pixel_rows SOURCE ${PROJECT_SOURCE_DIR}/fuzz/drawing_pixel_rows.cpp LIBS scrivora_net scrivora_drawing)
