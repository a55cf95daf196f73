# The bot's stroke file: lines of "x,y" points.
scrivora_fuzz(NAME bot_strokes SOURCE ${PROJECT_SOURCE_DIR}/fuzz/bot_strokes.cpp LIBS scrivora_bot)
