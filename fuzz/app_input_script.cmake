# The game's --input-script file: lines of steps with their time-outs, names and points.
scrivora_fuzz(NAME app_input_script SOURCE ${PROJECT_SOURCE_DIR}/fuzz/app_input_script.cpp LIBS scrivora_app)
