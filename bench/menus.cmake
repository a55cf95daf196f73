# The lobby browser: from the lobby service's answer of 300 lobbies to the rows shown
# (drops, filters, rows reused by identity, one frame), against rebuilding every row
# (goal: under one frame, 16 ms).
scrivora_bench(NAME menus_lobby_browser SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/menus_lobby_browser.cpp LIBS scrivora_menus)
