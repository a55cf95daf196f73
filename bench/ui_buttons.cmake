# The UI kit: the gradient background built at 1920 x 1080 when its screen starts.
scrivora_bench(NAME ui_buttons SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ui_gradient.cpp LIBS scrivora_ui)
