# Stroke points from peers' drawings through the shape tessellator and the rasteriser.
scrivora_fuzz(NAME render_shapes SOURCE ${PROJECT_SOURCE_DIR}/fuzz/render_shapes.cpp LIBS scrivora_platform_render)
