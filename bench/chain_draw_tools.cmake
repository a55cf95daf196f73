# A frame of the Chain drawing turn with the tool bar shown (toggles, brush slider, colour
# picker, palette, undo/redo/clear) and a dozen strokes on the canvas: update, layout and
# the draw list, recorded without pixels (goal under 2 ms).
scrivora_bench(NAME chain_draw_tools SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/chain_draw_tools.cpp LIBS scrivora_chain)
