# The battle-royale practice canvas: the classifier's guess after each finished stroke.
scrivora_bench(NAME ai_royale_practice SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ai_royale_practice.cpp LIBS scrivora_ai)
if(TARGET bench_ai_royale_practice)
  add_dependencies(bench_ai_royale_practice scrivora_ml_models)
  target_compile_definitions(bench_ai_royale_practice PRIVATE SCRIVORA_ML_MODELS_DIR="${CMAKE_BINARY_DIR}/assets/ml")
endif()
