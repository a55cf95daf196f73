# The match settings page's per-frame check: the record hash plus the host flag, for a
# lobby of 16 players with 50 banned ids.
scrivora_bench(NAME lobby_settings_hash SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/lobby_settings_hash.cpp LIBS scrivora_lobby)
