# The lobby service's answers as the client decodes them: lobby lists, lobby records, relay
# lists, backend address lists, refusal bodies, times, room codes and gift history values.
scrivora_fuzz(NAME lobby_answers SOURCE ${PROJECT_SOURCE_DIR}/fuzz/lobby_answers.cpp LIBS scrivora_lobby)
