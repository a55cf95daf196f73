# The ML round's end: the host judges every drawing of a round in one Predict call.
scrivora_bench(NAME ai_classifier SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ai_classifier.cpp LIBS scrivora_ai)
if(TARGET bench_ai_classifier)
  add_dependencies(bench_ai_classifier scrivora_ml_models)
  target_compile_definitions(bench_ai_classifier PRIVATE SCRIVORA_ML_MODELS_DIR="${CMAKE_BINARY_DIR}/assets/ml")
endif()
