# Lobby messages from peers through the lobby controller's dispatcher and the lobby router
# (decoders, host and owner checks, admission changes, bounds).
scrivora_fuzz(NAME lobby_router SOURCE ${PROJECT_SOURCE_DIR}/fuzz/lobby_router.cpp LIBS scrivora_lobby)
