# The trust service's answers and rating bodies: the rank text the client parses and the
# TrustRatingTransfer the local service decodes.
scrivora_fuzz(NAME lobby_trust SOURCE ${PROJECT_SOURCE_DIR}/fuzz/lobby_trust.cpp LIBS scrivora_lobby)
