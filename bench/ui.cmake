scrivora_bench(NAME ui SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ui_lobby_list.cpp LIBS scrivora_platform_ui)
