# Sketch files (".zod") through their decoder and the list's summary reader; what decodes
# encodes to a fixed point, and the summary agrees with it.
scrivora_fuzz(NAME sketchbook_sketch_files SOURCE ${PROJECT_SOURCE_DIR}/fuzz/sketchbook_sketch_files.cpp
  LIBS scrivora_sketchbook)
