# Chat frames parsed into chat lines as the chat client does on its thread.
scrivora_bench(NAME chat_lines SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/chat_lines.cpp LIBS scrivora_platform_chat)
