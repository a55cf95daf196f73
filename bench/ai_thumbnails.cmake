# One own-ship thumbnail poll's answer on the client: decode, decency check, seats.
scrivora_bench(NAME ai_thumbnails SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ai_thumbnails.cpp LIBS scrivora_ai)
if(TARGET bench_ai_thumbnails)
  add_dependencies(bench_ai_thumbnails scrivora_ml_models)
  target_compile_definitions(bench_ai_thumbnails PRIVATE SCRIVORA_ML_MODELS_DIR="${CMAKE_BINARY_DIR}/assets/ml")
endif()
