# The dialog manager's frame in which a new box is revealed while 20 boxes are open
# (goal: under 8 ms).
scrivora_bench(NAME dialogs SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dialogs_reveal.cpp LIBS scrivora_app)
if(TARGET bench_dialogs)
  target_compile_definitions(bench_dialogs PRIVATE SCRIVORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
