# Receive operations of the shared lobby canvas and its stream, driven by random bytes.
scrivora_fuzz(NAME drawing_lobby_canvas SOURCE ${PROJECT_SOURCE_DIR}/fuzz/drawing_lobby_canvas.cpp LIBS scrivora_lobby)
