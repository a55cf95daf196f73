scrivora_fuzz(NAME drawing_palettes_archive SOURCE ${PROJECT_SOURCE_DIR}/fuzz/drawing_palettes_archive.cpp LIBS scrivora_canvas)
