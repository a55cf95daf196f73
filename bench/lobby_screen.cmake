# The lobby screen: a frame of a full lobby (16 slots, the settings page open) in which
# nothing changed (goal under 100 µs), and one chat line appended to a panel holding 200
# lines, with the view's new text layout (goal under 1 ms).
scrivora_bench(NAME lobby_screen SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/lobby_screen.cpp LIBS scrivora_lobby)
