scrivora_fuzz(NAME drawing_records SOURCE ${PROJECT_SOURCE_DIR}/fuzz/drawing_records.cpp LIBS scrivora_drawing)
