# Outside bytes as the YouTube Data API's answers: broadcast, channel and chat-message lists
# (with their times), the token endpoint's answer, and the filter of the chat lines that reach the hub.
scrivora_fuzz(NAME youtube_answers SOURCE ${PROJECT_SOURCE_DIR}/fuzz/youtube_answers.cpp LIBS scrivora_streaming)
