# Outside bytes as a WebSocket frame of the chat service: split into IRC lines, parsed, and
# turned into chat lines.
scrivora_fuzz(NAME chat_lines SOURCE ${PROJECT_SOURCE_DIR}/fuzz/chat_lines.cpp LIBS scrivora_platform_chat)
