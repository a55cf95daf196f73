# The lobby with 16 placed characters and their waiting heads, through the client's views:
# one frame's update, layout and draw list (recorded, not rasterised); goal under 2 ms.
# The views' one source is built in, so the benchmark needs the characters, not the client.
scrivora_bench(NAME lobby_characters
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/lobby_characters.cpp ${PROJECT_SOURCE_DIR}/client/CatalogueCharacterViews.cpp
  LIBS scrivora_cosmetics scrivora_lobby)
