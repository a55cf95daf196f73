# A newcomer loading a 2,000-stroke lobby canvas from the host through the local relay.
scrivora_bench(NAME lobby_canvas SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/lobby_canvas_resync.cpp
               LIBS scrivora_relay scrivora_lobby scrivora_testsupport_net)
