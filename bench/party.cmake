# Party messages: the payload of a full mode-state broadcast and of a streamed stroke, and a
# received payload through the dispatcher to its handler.
scrivora_bench(NAME party SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/party.cpp LIBS scrivora_net)
