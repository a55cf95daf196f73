scrivora_fuzz(NAME drawing_spawn SOURCE ${PROJECT_SOURCE_DIR}/fuzz/drawing_spawn.cpp LIBS scrivora_drawing)
