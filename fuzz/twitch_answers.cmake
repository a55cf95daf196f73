# Outside bytes as the Twitch identity service's answers: the token check's JSON reply and
# the sign-in callback's query (the redirect's fragment as the browser sends it).
scrivora_fuzz(NAME twitch_answers SOURCE ${PROJECT_SOURCE_DIR}/fuzz/twitch_answers.cpp LIBS scrivora_streaming)
