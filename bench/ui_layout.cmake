# The UI kit's layout loops: the frame in which LayoutScaleDown shrinks a 16-child row
# needing 130 % of its width (up to 100 immediate rebuilds, goal under 4 ms), and the
# frame of a language change over 500 labels with text-changed listeners (goal under one
# 60 Hz frame).
scrivora_bench(NAME ui_layout SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ui_layout.cpp LIBS scrivora_ui)
